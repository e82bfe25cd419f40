#pragma once

#include "engine/core/Event.h"
#include "foundation/time/AbstractBehaviour.h"

#include <string>

// When the game asks the ad wrapper for an ad: a bottom banner in the main scene once the player
// qualifies for mandatory ads, a rewarded ad that doubles a reward, and a rewarded ad that earns a
// gift (offered only after a wait, once the gift stage of the tutorial is reached, never during a
// minigame). A scene singleton.
class AdManager final : public AbstractBehaviour {
public:
    using AdResultHandler = engine::Handler<bool>;

    static constexpr int BANNER_AD_MIN_SESSIONS = 3;
    static constexpr int BANNER_AD_MAX_SKIP_COUNT = 4;
    static constexpr const char* AD_ID_DOUBLER = "doublerVideo";
    static constexpr double GIFT_BUTTON_HIDE_DELAY = 0.2;
    static constexpr const char* AD_ID_GIFT = "giftVideo";
    static constexpr double GIFT_WAIT_TIME = 240;
    static constexpr double BANNER_AD_DELAY = 30;
    static constexpr double GIFT_READY_CHECK_PERIOD = 20;

    static AdManager* Instance();

    bool ShouldShowMandatoryAds() const;
    bool IsAdReady(const std::string& adVideoID) const;
    void WatchAd(const std::string& adVideoID, AdResultHandler resultCallback);
    bool IsDoublerAdReady() const { return IsAdReady(AD_ID_DOUBLER); }
    void WatchDoublerAd(AdResultHandler adResultCallback);
    bool IsGiftCooldownOver() const;
    bool IsGiftAdReady();
    bool IsGiftButtonShowing();
    void WatchGiftAd();
    void HandleGiftAdResult(bool success);

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnFrame() override;

private:
    double SecondsSinceSceneLoad();

    double _previousGiftTime = 0;
    bool _previousGiftAdReady = false;
    double _nextGiftCheckTime = 0;
    bool _isBannerShowing = false;
    double _previousCheckTime = 0;
    // Which scene the banner clock measures from, and when it loaded.
    int _sceneHandle = -1;
    double _sceneLoadTime = 0;
};
