/*
 * Tests when ads are due and what watching one pays, with half-second frames in place of real
 * waiting. The fixture installs a fake network, adds an AdManager and counts a log line to see how
 * often readiness is looked up. Tests set sessions, skips and progress in the player data, let
 * time pass, then play the network's part by calling its listener: an ended or rewarded report
 * followed by a close is a paid ad, a close alone is a failed one.
 */
#include "ServicesTestEnvironment.h"
#include "engine/core/Log.h"
#include "engine/platform/FakeAdMediation.h"
#include "engine/scene/SceneManager.h"
#include "foundation/messaging/Messenger.h"
#include "services/ads/AdManager.h"
#include "services/analytics/GameAnalyticsManager.h"
#include "services/vantry/VantryAnalytics.h"

namespace {

// The ad policy on the runtime's clock (each frame a fixed step of unscaled time) over a fake network.
class AdPolicyTest : public ServicesTestEnvironment {
protected:
    void SetUp() override
    {
        ServicesTestEnvironment::SetUp();
        auto network = std::make_unique<engine::FakeAdMediation>();
        // Ownership moves to AdMediation on the next line, so this raw pointer is kept for setting
        // availability and reading calls.
        _network = network.get();
        engine::AdMediation::Use(std::move(network));
        PlayerData::Data();
        _manager = &engine::GameObject::Create("AdManager").AddComponent<AdManager>();
        _sink = engine::Log::AddSink([this](const engine::LogEntry& entry) {
            if (entry.message == "[AdManager] Update Gift Ad ready")
                ++_readyChecks;
        });
    }
    void TearDown() override
    {
        // The sink's lambda captures this, so it must be gone before the fixture is.
        engine::Log::RemoveSink(_sink);
        ServicesTestEnvironment::TearDown();
    }
    // Runs half-second frames until the time is covered: Seconds(239) is 478 frames. Steps of 0.5
    // add up exactly in a double, so no frame is gained or lost to rounding.
    void Seconds(double seconds)
    {
        for (double t = 0; t < seconds; t += 0.5)
            Frame(0.5f);
    }
    void Player(int sessions, int skips)
    {
        PlayerData& player = PlayerData::Data();
        for (int i = 0; i < sessions; ++i)
            player.IncrementSessionCount();
        for (int i = 0; i < skips; ++i)
            player.UpdateOptionalAdSkipCount();
    }
    int Banners() const { return static_cast<int>(std::count(_network->calls.begin(), _network->calls.end(), "LoadBanner")); }

    engine::FakeAdMediation* _network = nullptr;
    AdManager* _manager = nullptr;
    int _sink = 0;
    int _readyChecks = 0;
};

TEST_F(AdPolicyTest, MandatoryAdsNeedThreeSessionsAndMoreThanThreeSkips)
{
    // Ten skips are plenty, but two sessions are one short. The skip count is then reset, so the
    // next step has three sessions and exactly three skips, still not enough; the fourth skip tips
    // it.
    Player(2, 10);
    EXPECT_FALSE(_manager->ShouldShowMandatoryAds());
    PlayerData::Data().UpdatePreviousOptionalAdViewDate();
    Player(1, 3);
    EXPECT_FALSE(_manager->ShouldShowMandatoryAds());
    Player(0, 1);
    EXPECT_TRUE(_manager->ShouldShowMandatoryAds());
    // A paid rewarded ad starts the count again.
    PlayerData::Data().UpdatePreviousOptionalAdViewDate();
    EXPECT_FALSE(_manager->ShouldShowMandatoryAds());
}

TEST_F(AdPolicyTest, OutsideTheMainSceneNoBannerIsAsked)
{
    // Sessions and skips already satisfy the mandatory-ad rule, so the scene is what holds the
    // banner back.
    Player(3, 4);
    Seconds(100);
    EXPECT_EQ(Banners(), 0);
}

TEST_F(AdPolicyTest, ADoublerAdThatIsNotReadyAnswersFalseAtOnce)
{
    std::optional<bool> answer;
    _manager->WatchDoublerAd([&answer](bool success) { answer = success; });
    // An empty optional does not equal false, so this passes just when the callback has really
    // run.
    EXPECT_EQ(answer, false);
    _network->rewardedAvailable = true;
    answer.reset();
    _manager->WatchDoublerAd([&answer](bool success) { answer = success; });
    // This tests whether the optional is empty, not what it holds: nothing may be answered until
    // the ad closes.
    EXPECT_FALSE(answer);
    _network->listener()->RewardedVideoAdRewarded("doublerVideo");
    _network->listener()->RewardedVideoAdClosed();
    EXPECT_EQ(answer, true);
}

TEST_F(AdPolicyTest, TheGiftOfferWaitsItsTimeAndPaysOneGiftPerAd)
{
    _network->rewardedAvailable = true;
    PlayerData::Data().SetProgressFlag(ProgressFlag::Ready_For_Gifts);
    Seconds(239);
    EXPECT_FALSE(_manager->IsGiftButtonShowing());
    // The total is now 241 s, which puts the start of the offer between 239 s and 241 s.
    Seconds(2);
    EXPECT_TRUE(_manager->IsGiftButtonShowing());
    // Read every frame, the network is asked at most every 20 s.
    int checks = _readyChecks;
    for (int i = 0; i < 60; ++i) {
        Frame(0.5f);
        _manager->IsGiftButtonShowing();
    }
    // Sixty half-second frames are 30 s, enough for one 20 s interval to run out but not two.
    EXPECT_EQ(_readyChecks - checks, 1);

    // A manager does not take over an existing registration, so it is cleared to let the one
    // created next register.
    AnalyticsManager::SetInstance(nullptr);
    auto& analytics = engine::GameObject::Create("Analytics").AddComponent<GameAnalyticsManager>();
    Vantry::VantryAnalytics::Instance().InitializeAnalytics();
    auto sdk = std::make_unique<engine::FakeAnalyticsSdk>();
    auto* events = sdk.get();
    engine::AnalyticsSdk::Use(std::move(sdk));
    int received = 0;
    Messenger::UI_ShowGiftReceived.Join([&received] { ++received; });
    _manager->WatchGiftAd();
    _network->listener()->RewardedVideoAdEnded();
    _network->listener()->RewardedVideoAdClosed();
    EXPECT_EQ(PlayerData::Data().GiftsOwned(), 1);
    EXPECT_EQ(received, 1);
    ASSERT_FALSE(events->events.empty());
    EXPECT_EQ(events->events.front().name, "gift_ad_watched");
    EXPECT_FALSE(_manager->IsGiftButtonShowing());
    Seconds(239);
    EXPECT_FALSE(_manager->IsGiftButtonShowing());
    // Brings the new wait to 261 s, which leaves room for a full 20 s readiness interval on top of
    // the 241 s that sufficed before.
    Seconds(22);
    EXPECT_TRUE(_manager->IsGiftButtonShowing());
    (void)analytics;
}

TEST_F(AdPolicyTest, WithoutTheGiftStageOrAReadyAdTheOfferStaysHidden)
{
    _network->rewardedAvailable = true;
    Seconds(300);
    EXPECT_FALSE(_manager->IsGiftButtonShowing());
    PlayerData::Data().SetProgressFlag(ProgressFlag::Ready_For_Gifts);
    // The offer appears without another wait, so the time before the flag was set counts.
    EXPECT_TRUE(_manager->IsGiftButtonShowing());
    // A failed ad changes nothing in the save.
    _manager->WatchGiftAd();
    _network->listener()->RewardedVideoAdClosed();
    EXPECT_EQ(PlayerData::Data().GiftsOwned(), 0);
    _network->rewardedAvailable = false;
    _manager->WatchGiftAd();
    EXPECT_EQ(PlayerData::Data().GiftsOwned(), 0);
}

} // namespace
