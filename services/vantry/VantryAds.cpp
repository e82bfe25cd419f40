/*
 * Shows rewarded, interstitial and banner ads through the engine's ad mediation and reports their
 * course to callers, shared events and analytics. While enabled, the component is the mediation's
 * listener, so its results arrive in the methods at the end. For a rewarded ad, ShowRewardedAd
 * stores the callback, the reward notice sets a flag, and the close notice answers the callback
 * from that flag and resets it. Interstitials are loaded ahead: once some time after
 * InitializeAds, then again after each close.
 */
#include "services/vantry/VantryAds.h"

#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "services/permissions/VantryPermissionGranter.h"
#include "services/vantry/VantryAnalytics.h"

namespace Vantry {

namespace {

// Kept outside the component, so listeners can subscribe without having an instance.
struct Events {
    engine::Event<bool> rewardedClosed;
    engine::Event<> closed;
    engine::Event<> opened;
};

Events& Current()
{
    static engine::RunLocal<Events> events;
    return *events;
}

const char* BoolText(bool value) { return value ? "True" : "False"; }

// Waits in real time, frame by frame, so a change in the speed of game time doesn't shift the
// load. The component may be destroyed meanwhile, hence the Ref and its test after the wait.
engine::Routine LoadInterstitialLater(engine::Ref<VantryAds> ads, double seconds)
{
    double due = engine::Time::RealTimeSinceStart() + seconds;
    while (engine::Time::RealTimeSinceStart() < due)
        co_await engine::WaitFrame {};
    if (ads)
        ads->LoadInterstialAd();
}

} // namespace

engine::Event<bool>& VantryAds::VantryEventRewardedVideoAdClosed() { return Current().rewardedClosed; }
engine::Event<>& VantryAds::VantryEventAdClosed() { return Current().closed; }
engine::Event<>& VantryAds::VantryEventAdOpened() { return Current().opened; }

void VantryAds::Fields(engine::FieldVisitor& visitor)
{
    Component::Fields(visitor);
    visitor.Field("m_iOSKey", m_iOSKey);
    visitor.Field("m_AndroidKey", m_AndroidKey);
}

void VantryAds::Track(const char* event) { VantryAnalytics::Instance().SubmitVantryEvent(event); }

void VantryAds::OnEnable() { engine::AdMediation::Current().SetListener(this); }

// The mediation holds a plain pointer to its listener, so it is cleared before the component can
// go away.
void VantryAds::OnDisable() { engine::AdMediation::Current().SetListener(nullptr); }

void VantryAds::OnApplicationPause(bool paused) { engine::AdMediation::Current().OnApplicationPause(paused); }

// Asks the mediation on each call; the member only records the latest answer.
bool VantryAds::IsRewardedAdAvailable()
{
    m_IsRewaredVideoAdAvailable = engine::AdMediation::Current().IsRewardedVideoAvailable();
    return m_IsRewaredVideoAdAvailable;
}

bool VantryAds::IsInterstitialAdAvailable()
{
    m_IsInterstitialAdAvailable = engine::AdMediation::Current().IsInterstitialReady();
    return m_IsInterstitialAdAvailable;
}

void VantryAds::InitializeAds(bool isTrackingAllowed)
{
    engine::AdMediation& sdk = engine::AdMediation::Current();
    // Consent is set before Init, so that the SDK starts with the player's choice already known.
    sdk.SetConsent(isTrackingAllowed);
    sdk.Init(m_AndroidKey);
    StartRoutine(LoadInterstitialLater(engine::Ref<VantryAds>(*this), INTERSTITIAL_LOAD_DELAY_SECONDS));
}

void VantryAds::ShowBannerAd() { engine::AdMediation::Current().LoadBanner(); }

void VantryAds::ShowRewardedAd(RewardedCallback callback)
{
    // With no ad to show, the caller gets false at once instead of waiting for a close that won't
    // come. Callbacks are bound to an owner, which may have been destroyed, so that is checked
    // before each call.
    if (!IsRewardedAdAvailable()) {
        if (callback && callback.IsOwnerAlive())
            callback(false);
        return;
    }
    // The caller waiting for the ad being replaced learns that it did not pay.
    RewardedCallback previous = std::exchange(m_RewardedCallback, std::move(callback));
    if (previous && previous.IsOwnerAlive())
        previous(false);
    // Comes after the callback is stored, so that even a close reported straight away finds the
    // caller to answer.
    engine::AdMediation::Current().ShowRewardedVideo();
}

void VantryAds::ShowInterstitialAd()
{
    // When no interstitial is ready nothing happens, and the caller is not told.
    if (IsInterstitialAdAvailable())
        engine::AdMediation::Current().ShowInterstitial();
}

void VantryAds::LoadInterstialAd() { engine::AdMediation::Current().LoadInterstitial(); }

void VantryAds::TestRewardedAdsCallback()
{
    engine::Log::Info("[VantryAds] Testing rewarded ads, and callback.");
    ShowRewardedAd(RewardedCallback(this, &VantryAds::TestCallback));
}

void VantryAds::TestCallback(bool wasSucckessful)
{
    engine::Log::Info(std::string("[VantryAds] Rewarded ad callback text method. Was successful: ") + BoolText(wasSucckessful));
}

void VantryAds::TestMicrophonePermision()
{
    engine::Log::Info("[VantryPermissions] Asking for microphone permissions");
    VantryPermissionGranter::GrantPermission(VantryPermissionGranter::VantryAndroidPermission::USE_MICROPHONE);
}

void VantryAds::RewardedVideoAdOpened()
{
    VantryEventAdOpened().Raise();
    Track("rewarded_video_opened");
}

void VantryAds::RewardedVideoAdClosed()
{
    // Read once, so the callback and the event report the same outcome whatever the callback does
    // in between.
    bool success = m_RewardedAdSuccess;
    // The callback is taken out of the member before it runs. One that asks for another ad stores
    // its successor there, and clearing the member afterwards would lose it. It also means that
    // each callback is answered once.
    if (RewardedCallback callback = std::exchange(m_RewardedCallback, {})) {
        if (callback.IsOwnerAlive())
            callback(success);
        // The view date counts even if the callback's owner is gone, since the player did watch
        // the ad.
        if (success)
            PlayerData::Data().UpdatePreviousOptionalAdViewDate();
    }
    VantryEventRewardedVideoAdClosed().Raise(success);
    // Reset so that the next ad starts unrewarded; otherwise one closed early would still pay.
    m_RewardedAdSuccess = false;
    // A rewarded close raises both events, the one with the result first. An interstitial close
    // raises only this one.
    VantryEventAdClosed().Raise();
    Track("rewarded_video_closed");
}

void VantryAds::RewardedVideoAvailabilityChanged(bool available)
{
    // Only the change to available is tracked; losing availability is ignored.
    if (available)
        Track("rewarded_video_available");
}

void VantryAds::RewardedVideoAdRewarded(const std::string&)
{
    // Nothing is paid yet: the flag waits for RewardedVideoAdClosed, which passes it to the
    // caller.
    m_RewardedAdSuccess = true;
    Track("rewarded_video_completed");
}

void VantryAds::RewardedVideoAdShowFailed(const engine::AdMediation::Error& error)
{
    engine::Log::Info("[VantryAds] Rewared FAILED to show, error: " + std::to_string(error.code) + "\n" + error.description);
    // Makes sure that an ad that was never shown cannot count as rewarded.
    m_RewardedAdSuccess = false;
    Track("rewarded_video_failed_to_show");
}

void VantryAds::InterstitialAdReady() { Track("interstitial_ready"); }

void VantryAds::InterstitialAdLoadFailed(const engine::AdMediation::Error& error)
{
    engine::Log::Info("[VantryAds] Interstitial ad FAILED to load, error: " + std::to_string(error.code) + "\n" + error.description);
    Track("interstitial_failed_to_load");
}

void VantryAds::InterstitialAdShowSucceeded() { Track("interstitial_show_success"); }

void VantryAds::InterstitialAdShowFailed(const engine::AdMediation::Error& error)
{
    engine::Log::Info("[VantryAds] Interstitial ad FAILED to show, error: " + std::to_string(error.code) + "\n" + error.description);
    Track("interstitial_show_failed");
}

void VantryAds::InterstitialAdClicked() { Track("interstitial_clicked"); }

void VantryAds::InterstitialAdClosed()
{
    // Listeners hear of the close first. The shown ad is used up, so the next one is then loaded
    // for a later ShowInterstitialAd.
    VantryEventAdClosed().Raise();
    LoadInterstialAd();
}

} // namespace Vantry
