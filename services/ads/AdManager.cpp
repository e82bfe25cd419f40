/*
 * Decides when ads may appear and pays out gift ads. OnFrame checks at intervals whether to show a
 * banner in the main scene, while the gift and doubler calls go through IsAdReady and WatchAd to
 * VantryAds. Banner timing counts from the scene's start, gift timing from real time and the last
 * gift received.
 */
#include "services/ads/AdManager.h"

#include "data/save/PlayerData.h"
#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "foundation/messaging/Messenger.h"
#include "foundation/scenes/SceneUtility.h"
#include "pet/device/Device.h"
#include "pet/device/DeviceManager.h"
#include "services/analytics/GameAnalyticsManager.h"
#include "services/vantry/VantryAds.h"

namespace {

engine::Ref<AdManager>& Registered()
{
    static engine::RunLocal<engine::Ref<AdManager>> instance;
    return *instance;
}

double Now() { return engine::Time::RealTimeSinceStart(); }

} // namespace

AdManager* AdManager::Instance() { return Registered().Get(); }

void AdManager::OnCreated()
{
    AbstractBehaviour::OnCreated();
    // The first manager created stays the registered one; later ones do not replace it.
    if (!Registered())
        Registered() = engine::Ref<AdManager>(*this);
}

void AdManager::OnDestroyed()
{
    AbstractBehaviour::OnDestroyed();
    // Only the registered manager clears the entry, so destroying a spare one leaves Instance()
    // intact.
    if (Registered().Get() == this)
        Registered() = nullptr;
}

// A new scene is noticed by its changed handle, and its time counts from that moment.
// _previousCheckTime is relative to the same start, so it has to be reset along with it.
double AdManager::SecondsSinceSceneLoad()
{
    engine::Scene& scene = engine::SceneManager::Instance().GetActiveScene();
    if (scene.handle() != _sceneHandle) {
        _sceneHandle = scene.handle();
        _sceneLoadTime = engine::Time::TimeSinceStart();
        _previousCheckTime = 0;
    }
    return engine::Time::TimeSinceStart() - _sceneLoadTime;
}

void AdManager::OnFrame()
{
    if (_isBannerShowing)
        return;
    double sinceLoad = SecondsSinceSceneLoad();
    if (sinceLoad <= _previousCheckTime + BANNER_AD_DELAY)
        return;
    if (engine::SceneManager::Instance().GetActiveScene().buildIndex() == SceneUtility::GetIndex(Scenes::scene_main)
        && ShouldShowMandatoryAds()) {
        Vantry::VantryAds::Instance().ShowBannerAd();
        _isBannerShowing = true;
    }
    // Also reached when no banner was shown, so the next try waits another full BANNER_AD_DELAY.
    _previousCheckTime = sinceLoad;
}

bool AdManager::ShouldShowMandatoryAds() const
{
    const PlayerData& player = PlayerData::Data();
    // For whole numbers the second test means at least BANNER_AD_MAX_SKIP_COUNT skips.
    return player.SessionCount() >= BANNER_AD_MIN_SESSIONS && player.OptionalAdSkipCount() > BANNER_AD_MAX_SKIP_COUNT - 1;
}

// The ad id is ignored: one rewarded ad serves every placement.
bool AdManager::IsAdReady(const std::string&) const { return Vantry::VantryAds::Instance().IsRewardedAdAvailable(); }

void AdManager::WatchAd(const std::string&, AdResultHandler resultCallback)
{
    Vantry::VantryAds::Instance().ShowRewardedAd(std::move(resultCallback));
}

void AdManager::WatchDoublerAd(AdResultHandler adResultCallback)
{
    if (IsDoublerAdReady()) {
        WatchAd(AD_ID_DOUBLER, std::move(adResultCallback));
        return;
    }
    engine::Log::Warning("[AdManager] WatchDoublerAd() : Doubler Ad not yet ready! Aborting");
    // The caller still gets an answer, false, unless the callback's owner is gone.
    if (adResultCallback && adResultCallback.IsOwnerAlive())
        adResultCallback(false);
}

bool AdManager::IsGiftCooldownOver() const { return Now() - _previousGiftTime > GIFT_WAIT_TIME; }

// Asks the ad service at most once per GIFT_READY_CHECK_PERIOD and repeats the stored answer in
// between, so it may be called every frame.
bool AdManager::IsGiftAdReady()
{
    double now = Now();
    if (now >= _nextGiftCheckTime) {
        engine::Log::Info("[AdManager] Update Gift Ad ready");
        _nextGiftCheckTime = now + GIFT_READY_CHECK_PERIOD;
        _previousGiftAdReady = IsAdReady(AD_ID_GIFT);
    }
    return _previousGiftAdReady;
}

bool AdManager::IsGiftButtonShowing()
{
    double sinceGift = Now() - _previousGiftTime;
    if (sinceGift < GIFT_BUTTON_HIDE_DELAY)
        return false;
    if (!PlayerData::Data().HasProgressFlag(ProgressFlag::Ready_For_Gifts))
        return false;
    if (DeviceManager* devices = DeviceManager::Instance())
        if (Device* device = devices->CurrentDevice(); device && device->IsPlayingGame())
            return false;
    // The readiness test comes last, so the ad service is asked only when nothing else hides the
    // button.
    return sinceGift > GIFT_WAIT_TIME && IsGiftAdReady();
}

void AdManager::WatchGiftAd()
{
    if (!IsGiftAdReady()) {
        engine::Log::Warning("[AdManager] WatchGiftAd() : Gift Ad not yet ready! Aborting");
        return;
    }
    // Drops the stored answer, since this ad is about to be used; the next IsGiftAdReady asks
    // afresh.
    _nextGiftCheckTime = 0;
    _previousGiftAdReady = false;
    // The gift is paid by this manager, which outlives the button that asked.
    WatchAd(AD_ID_GIFT, AdResultHandler::Bound(*this, [this](bool success) { HandleGiftAdResult(success); }));
}

void AdManager::HandleGiftAdResult(bool success)
{
    // A failed ad leaves _previousGiftTime alone, so the player does not have to wait out the
    // cooldown for nothing.
    if (!success)
        return;
    PlayerData::Data().AddGifts(1);
    Messenger::UI_ShowGiftReceived.Raise();
    _previousGiftTime = Now();
    if (GameAnalyticsManager* analytics = GameAnalyticsManager::Registered())
        analytics->GiftAdWatched();
}
