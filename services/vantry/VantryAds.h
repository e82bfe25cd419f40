#pragma once

#include "engine/core/Event.h"
#include "engine/platform/AdMediation.h"
#include "services/vantry/VantrySingleton.h"

#include <string>

namespace Vantry {

// The thin wrapper over the ad-mediation SDK: initialises it with the consent answer, shows banner,
// interstitial and rewarded ads, turns the SDK's callbacks into one success flag per rewarded ad,
// raises the ad events on which the sound goes quiet and back, and reports each ad happening to
// analytics.
class VantryAds final : public VantrySingleton<VantryAds>, private engine::AdMediation::Listener {
public:
    static constexpr const char* TypeName = "VantryAds";
    static constexpr const char* FullTypeName = "Vantry.VantryAds";
    static constexpr float INTERSTITIAL_LOAD_DELAY_SECONDS = 3;

    using RewardedCallback = engine::Handler<bool>;

    std::string m_iOSKey;
    std::string m_AndroidKey = "zofzof-desktop";

    void Fields(engine::FieldVisitor& visitor) override;

    static engine::Event<bool>& VantryEventRewardedVideoAdClosed();
    static engine::Event<>& VantryEventAdClosed();
    static engine::Event<>& VantryEventAdOpened();

    bool IsRewardedAdAvailable();
    bool IsInterstitialAdAvailable();
    bool IsBannerAdAvailable() const { return true; }

    void InitializeAds(bool isTrackingAllowed);
    void ShowBannerAd();
    // Answers false at once when no rewarded ad is available, else when the ad closes. A callback
    // still waiting is answered false before it is replaced; one bound to a gone object is dropped.
    void ShowRewardedAd(RewardedCallback callback);
    void ShowInterstitialAd();
    static std::string GetErrorCodeMessage(const engine::AdMediation::Error& error) { return error.description; }
    void LoadInterstialAd();

    void TestRewardedAdsCallback();
    void TestCallback(bool wasSucckessful);
    void TestMicrophonePermision();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    void RewardedVideoAdOpened() override;
    void RewardedVideoAdClosed() override;
    void RewardedVideoAvailabilityChanged(bool available) override;
    void RewardedVideoAdStarted() override { }
    void RewardedVideoAdEnded() override { m_RewardedAdSuccess = true; }
    void RewardedVideoAdRewarded(const std::string& placement) override;
    void RewardedVideoAdShowFailed(const engine::AdMediation::Error& error) override;
    void InterstitialAdReady() override;
    void InterstitialAdLoadFailed(const engine::AdMediation::Error& error) override;
    void InterstitialAdShowSucceeded() override;
    void InterstitialAdShowFailed(const engine::AdMediation::Error& error) override;
    void InterstitialAdClicked() override;
    void InterstitialAdOpened() override { VantryEventAdOpened().Raise(); }
    void InterstitialAdClosed() override;

    static void Track(const char* event);

    bool m_RewardedAdSuccess = false;
    RewardedCallback m_RewardedCallback;
    bool m_IsRewaredVideoAdAvailable = false;
    bool m_IsInterstitialAdAvailable = false;
};

} // namespace Vantry
