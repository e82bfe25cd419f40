#pragma once

#include "engine/platform/AdMediation.h"

#include <string>
#include <vector>

namespace engine {

// An ad network for tests: availability is set by the test, every call is recorded ("Init:key",
// "SetConsent:True", "ShowRewardedVideo", ...), and the test plays the SDK's callbacks through
// listener().
class FakeAdMediation final : public AdMediation {
public:
    bool rewardedAvailable = false;
    bool interstitialReady = false;
    std::vector<std::string> calls;

    bool IsRewardedVideoAvailable() override { return rewardedAvailable; }
    bool IsInterstitialReady() override { return interstitialReady; }
    void SetConsent(bool consent) override { calls.push_back(std::string("SetConsent:") + (consent ? "True" : "False")); }
    void Init(const std::string& appKey) override { calls.push_back("Init:" + appKey); }
    void LoadBanner() override { calls.emplace_back("LoadBanner"); }
    void ShowRewardedVideo() override { calls.emplace_back("ShowRewardedVideo"); }
    void ShowInterstitial() override { calls.emplace_back("ShowInterstitial"); }
    void LoadInterstitial() override { calls.emplace_back("LoadInterstitial"); }
    void OnApplicationPause(bool paused) override { calls.push_back(std::string("OnApplicationPause:") + (paused ? "True" : "False")); }
    void SetListener(Listener* listener) override { _listener = listener; }

    Listener* listener() const { return _listener; }

private:
    Listener* _listener = nullptr;
};

} // namespace engine
