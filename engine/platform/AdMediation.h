#pragma once

#include <memory>
#include <string>

namespace engine {

// An ad-mediation SDK as the game's ad wrapper uses it: rewarded videos, interstitials, a bottom
// banner, a consent flag, and the SDK's callbacks (to one listener, on the frame loop).
class AdMediation {
public:
    struct Error {
        int code = 0;
        std::string description;
    };

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void RewardedVideoAdOpened() = 0;
        virtual void RewardedVideoAdClosed() = 0;
        virtual void RewardedVideoAvailabilityChanged(bool available) = 0;
        virtual void RewardedVideoAdStarted() = 0;
        virtual void RewardedVideoAdEnded() = 0;
        virtual void RewardedVideoAdRewarded(const std::string& placement) = 0;
        virtual void RewardedVideoAdShowFailed(const Error& error) = 0;
        virtual void InterstitialAdReady() = 0;
        virtual void InterstitialAdLoadFailed(const Error& error) = 0;
        virtual void InterstitialAdShowSucceeded() = 0;
        virtual void InterstitialAdShowFailed(const Error& error) = 0;
        virtual void InterstitialAdClicked() = 0;
        virtual void InterstitialAdOpened() = 0;
        virtual void InterstitialAdClosed() = 0;
    };

    virtual ~AdMediation() = default;
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void SetConsent(bool consent) = 0;
    virtual void Init(const std::string& appKey) = 0;
    virtual void LoadBanner() = 0; // the standard size, at the bottom of the screen
    virtual void ShowRewardedVideo() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void OnApplicationPause(bool paused) = 0;
    // Null: no listener.
    virtual void SetListener(Listener* listener) = 0;

    // The current run's SDK: the null one (no ad is ever available) unless replaced.
    static AdMediation& Current();
    static void Use(std::unique_ptr<AdMediation> mediation);
};

// A desktop has no ad network: nothing is ever available, and nothing calls back.
class NullAdMediation final : public AdMediation {
public:
    bool IsRewardedVideoAvailable() override { return false; }
    bool IsInterstitialReady() override { return false; }
    void SetConsent(bool) override { }
    void Init(const std::string&) override { }
    void LoadBanner() override { }
    void ShowRewardedVideo() override { }
    void ShowInterstitial() override { }
    void LoadInterstitial() override { }
    void OnApplicationPause(bool) override { }
    void SetListener(Listener*) override { }
};

} // namespace engine
