/*
 * Drives the ad and analytics singletons against a fake ad network and a recording analytics SDK,
 * then tests the JSON-lines writer on real files. SdkTest installs both fakes before a test
 * touches a singleton; the tests call the public operations, play the network's callbacks through
 * its listener and compare the recorded calls and events. Analytics events are dropped until
 * InitializeAnalytics() has run, so tests that expect events call it first. The rewarded-ad tests
 * depend on callback order, because the answer is given at the close.
 */
#include "ServicesTestEnvironment.h"
#include "engine/core/Log.h"
#include "engine/platform/FakeAdMediation.h"
#include "services/analytics/GameAnalyticsManager.h"
#include "services/vantry/VantryAds.h"
#include "services/vantry/VantryAnalytics.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace {

using Vantry::VantryAds;
using Vantry::VantryAnalytics;

// Collects log messages for as long as it lives. The sink's lambda captures this, so an instance
// must stay where it was built and must not be copied.
class LogLines {
public:
    LogLines()
        : _sink(engine::Log::AddSink([this](const engine::LogEntry& entry) { lines.push_back(entry.message); }))
    {
    }
    ~LogLines() { engine::Log::RemoveSink(_sink); }
    // Matches whole messages, so a line with extra text before or after is not counted.
    std::size_t Count(std::string_view line) const { return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line)); }
    // Must stay declared before _sink: members are built in declaration order, and the sink
    // registered while building _sink writes into this vector.
    std::vector<std::string> lines;

private:
    int _sink;
};

// The publisher SDK's objects over a fake ad network and a recording analytics SDK.
class SdkTest : public ServicesTestEnvironment {
protected:
    void SetUp() override
    {
        ServicesTestEnvironment::SetUp();
        auto ads = std::make_unique<engine::FakeAdMediation>();
        _network = ads.get();
        engine::AdMediation::Use(std::move(ads));
        auto analytics = std::make_unique<engine::FakeAnalyticsSdk>();
        _analytics = analytics.get();
        engine::AnalyticsSdk::Use(std::move(analytics));
        PlayerData::Data();
    }
    // Returns the names in the order the events were sent, so tests can check both content and
    // sequence.
    std::vector<std::string> EventNames() const
    {
        std::vector<std::string> names;
        for (const auto& event : _analytics->events)
            names.push_back(event.name);
        return names;
    }

    // Neither pointer owns its object: SetUp hands both fakes to the engine, and they are valid
    // while those stay installed.
    engine::FakeAdMediation* _network = nullptr;
    engine::FakeAnalyticsSdk* _analytics = nullptr;
};

TEST_F(SdkTest, InstanceMakesOneObjectNamedByTheFullTypeAndDuplicatesRemoveThemselves)
{
    LogLines log;
    VantryAds& ads = VantryAds::Instance();
    EXPECT_EQ(&VantryAds::Instance(), &ads);
    // Counted after two calls to Instance(), so a count of one shows that the second call reused
    // the object. The log line uses the short type name, while the object itself carries the name
    // with its namespace.
    EXPECT_EQ(log.Count("[VantrySingleton<VantryAds>] Call To Instance() creating a new GameObject"), 1u);
    EXPECT_EQ(ads.gameObject().Name(), "Vantry.VantryAds");
    EXPECT_TRUE(ads.IsValidSingleton());

    engine::GameObject& second = engine::GameObject::Create("Second");
    VantryAds& duplicate = second.AddComponent<VantryAds>();
    EXPECT_EQ(log.Count("[VantrySingleton] Vantry.VantryAds was a duplicate singleton!"), 1u);
    // The duplicate is marked invalid at once but removed later, so it may still be read here.
    // After the next frame its whole GameObject is gone, not just the component, and the first
    // instance is unaffected.
    EXPECT_FALSE(duplicate.IsValidSingleton());
    Frame();
    EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);
    EXPECT_EQ(&VantryAds::Instance(), &ads);
}

TEST_F(SdkTest, InitialisingPassesTheConsentAndLoadsAnInterstitialThreeSecondsLater)
{
    VantryAds& ads = VantryAds::Instance();
    ads.InitializeAds(false);
    // The consent must reach the network before the initialisation, and the refusal is passed on
    // as the text False.
    EXPECT_EQ(_network->calls, (std::vector<std::string> { "SetConsent:False", "Init:" + ads.m_AndroidKey }));
    // 80 frames of 1/30 s are about 2.67 s, so the interstitial must not be asked for yet. The 20
    // frames further down bring it to about 3.33 s, past the three-second delay.
    for (int i = 0; i < 80; ++i)
        Frame(1.0f / 30);
    EXPECT_EQ(_network->calls.size(), 2u);
    for (int i = 0; i < 20; ++i)
        Frame(1.0f / 30);
    EXPECT_EQ(_network->calls.back(), "LoadInterstitial");
}

// One sequence of reports between the show and the close, with the answer the waiting caller must
// then get.
struct RewardedCase {
    const char* name;
    std::vector<std::string> callbacks; // what the SDK reports after the show, in order
    bool answer;
};

class RewardedAdTest : public SdkTest, public ::testing::WithParamInterface<RewardedCase> { };

// The rewarded ad's answer comes with the close: true when ended or rewarded came before it and no
// show failure after.
TEST_P(RewardedAdTest, AnswersWithTheClose)
{
    // Without this the close would send no event, and the check for rewarded_video_closed would
    // have nothing to look at.
    VantryAnalytics::Instance().InitializeAnalytics();
    VantryAds& ads = VantryAds::Instance();
    _network->rewardedAvailable = true;
    std::vector<bool> answers;
    std::vector<bool> closedEvents;
    int adClosed = 0;
    VantryAds::VantryEventRewardedVideoAdClosed() += [&](bool success) { closedEvents.push_back(success); };
    VantryAds::VantryEventAdClosed() += [&] { ++adClosed; };
    // Raises the skip count to 1, so the end of the test can tell a reset to 0 after a paid ad
    // from a count left alone after a failed one.
    PlayerData::Data().UpdateOptionalAdSkipCount();
    ads.ShowRewardedAd([&](bool success) { answers.push_back(success); });
    ASSERT_EQ(_network->calls.back(), "ShowRewardedVideo");
    auto* sdk = _network->listener();
    ASSERT_NE(sdk, nullptr);
    for (const std::string& callback : GetParam().callbacks) {
        // Checked before each report, so an answer given by an earlier one, ahead of the close,
        // fails here.
        EXPECT_TRUE(answers.empty());
        if (callback == "ended")
            sdk->RewardedVideoAdEnded();
        else if (callback == "rewarded")
            sdk->RewardedVideoAdRewarded("placement");
        else if (callback == "failed")
            sdk->RewardedVideoAdShowFailed({ 520, "no fill" });
    }
    sdk->RewardedVideoAdClosed();
    // Comparing the whole vector checks the value and also that the caller was answered exactly
    // once.
    EXPECT_EQ(answers, std::vector<bool> { GetParam().answer });
    EXPECT_EQ(closedEvents, std::vector<bool> { GetParam().answer });
    EXPECT_EQ(adClosed, 1);
    EXPECT_EQ(EventNames().back(), "rewarded_video_closed");
    // A paid ad starts the optional-ad count again.
    EXPECT_EQ(PlayerData::Data().OptionalAdSkipCount(), GetParam().answer ? 0 : 1);
    // The next close, without a show, answers nobody.
    sdk->RewardedVideoAdClosed();
    EXPECT_EQ(answers.size(), 1u);
}

// The last report before the close decides. Rewarded then failed goes true, then false, and
// answers false; failed then ended goes false, then true, and answers true. With no report at all
// the answer stays false.
INSTANTIATE_TEST_SUITE_P(Ads, RewardedAdTest,
    ::testing::Values(RewardedCase { "EndedThenClosed", { "ended" }, true }, RewardedCase { "RewardedThenClosed", { "rewarded" }, true },
        RewardedCase { "ClosedAtOnce", {}, false }, RewardedCase { "RewardedThenFailed", { "rewarded", "failed" }, false },
        RewardedCase { "FailedThenEnded", { "failed", "ended" }, true }),
    [](const ::testing::TestParamInfo<RewardedCase>& info) { return std::string(info.param.name); });

TEST_F(SdkTest, NoRewardedAdAnswersFalseAtOnceAndAReplacedWaiterHearsFalse)
{
    VantryAds& ads = VantryAds::Instance();
    int opened = 0;
    VantryAds::VantryEventAdOpened() += [&] { ++opened; };
    std::vector<std::string> answers;
    // With no ad available the callback runs inside the call itself, and the opened event is not
    // raised.
    ads.ShowRewardedAd([&](bool success) { answers.push_back(std::string("none:") + (success ? "true" : "false")); });
    EXPECT_EQ(answers, std::vector<std::string> { "none:false" });
    EXPECT_EQ(opened, 0);

    _network->rewardedAvailable = true;
    ads.ShowRewardedAd([&](bool success) { answers.push_back(std::string("first:") + (success ? "true" : "false")); });
    // There is room for one waiter. The second show takes the place, and the first caller hears
    // false right away instead of waiting for a close that now belongs to the second.
    ads.ShowRewardedAd([&](bool success) { answers.push_back(std::string("second:") + (success ? "true" : "false")); });
    EXPECT_EQ(answers, (std::vector<std::string> { "none:false", "first:false" }));
    _network->listener()->RewardedVideoAdEnded();
    _network->listener()->RewardedVideoAdClosed();
    EXPECT_EQ(answers, (std::vector<std::string> { "none:false", "first:false", "second:true" }));
}

TEST_F(SdkTest, ARewardedCallbackBoundToAGoneObjectIsDropped)
{
    VantryAds& ads = VantryAds::Instance();
    _network->rewardedAvailable = true;
    int answers = 0;
    engine::GameObject& panel = engine::GameObject::Create("Panel");
    ads.ShowRewardedAd(VantryAds::RewardedCallback::Bound(panel, [&](bool) { ++answers; }));
    // The panel has to be gone before the network reports, so it is destroyed immediately. The
    // callback is bound to it and must then be skipped, although the ad was watched to its end.
    engine::DestroyImmediate(panel);
    _network->listener()->RewardedVideoAdEnded();
    _network->listener()->RewardedVideoAdClosed();
    EXPECT_EQ(answers, 0);
}

TEST_F(SdkTest, AnInterstitialClosingRaisesTheCloseAndLoadsTheNext)
{
    VantryAds& ads = VantryAds::Instance();
    int closed = 0;
    VantryAds::VantryEventAdClosed() += [&] { ++closed; };
    // Played without a show before it: the close event and the load of the next interstitial
    // follow from the callback alone.
    _network->listener()->InterstitialAdClosed();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(_network->calls.back(), "LoadInterstitial");
    ads.ShowInterstitialAd();
    // The interstitial is not ready yet, so the request must not reach the network; once
    // interstitialReady is set, the same call does.
    EXPECT_NE(_network->calls.back(), "ShowInterstitial");
    _network->interstitialReady = true;
    ads.ShowInterstitialAd();
    EXPECT_EQ(_network->calls.back(), "ShowInterstitial");
}

TEST_F(SdkTest, NoAdEventReachesAnalyticsWhileTrackingIsRefused)
{
    VantryAds::Instance();
    auto* sdk = _network->listener();
    // Plays thirteen callbacks, rewarded and interstitial, so the same sequence can be run before
    // and after analytics is initialised.
    auto playAll = [sdk] {
        sdk->RewardedVideoAdOpened();
        sdk->RewardedVideoAvailabilityChanged(true);
        sdk->RewardedVideoAvailabilityChanged(false);
        sdk->RewardedVideoAdRewarded("p");
        sdk->RewardedVideoAdShowFailed({ 1, "x" });
        sdk->RewardedVideoAdClosed();
        sdk->InterstitialAdReady();
        sdk->InterstitialAdLoadFailed({ 2, "y" });
        sdk->InterstitialAdShowSucceeded();
        sdk->InterstitialAdShowFailed({ 3, "z" });
        sdk->InterstitialAdClicked();
        sdk->InterstitialAdOpened();
        sdk->InterstitialAdClosed();
    };
    playAll();
    EXPECT_TRUE(_analytics->events.empty());
    EXPECT_TRUE(_analytics->sessions.empty());
    VantryAnalytics::Instance().InitializeAnalytics();
    playAll();
    // Ten events come from thirteen callbacks: availability turning false and the interstitial's
    // opening and closing send none. Each name appears once, so nothing from the first, refused
    // run was kept and sent later.
    EXPECT_EQ(EventNames(),
        (std::vector<std::string> { "rewarded_video_opened", "rewarded_video_available", "rewarded_video_completed",
            "rewarded_video_failed_to_show", "rewarded_video_closed", "interstitial_ready", "interstitial_failed_to_load",
            "interstitial_show_success", "interstitial_show_failed", "interstitial_clicked" }));
}

enum class UnnamedTestEnum : int { Named = 1 };

TEST_F(SdkTest, EveryOperationSendsItsEventWithFormattedParameters)
{
    // Clears the registration so that the manager created next becomes the registered one.
    AnalyticsManager::SetInstance(nullptr);
    auto& manager = engine::GameObject::Create("AnalyticsManager").AddComponent<GameAnalyticsManager>();
    // A second one leaves the registration to the first.
    auto& second = engine::GameObject::Create("Second").AddComponent<GameAnalyticsManager>();
    // Destroying the unregistered second manager must not clear the registration held by the
    // first.
    engine::DestroyImmediate(second.gameObject());
    ASSERT_EQ(AnalyticsManager::Instance(), static_cast<AnalyticsManager*>(&manager));
    // Refused: nothing is sent, and nothing is kept for later.
    manager.GameOpened();
    manager.ZofPutToBed(true);
    EXPECT_TRUE(_analytics->events.empty());
    // Starts the single session checked below. Events are accepted from here on, and the two calls
    // made above must not turn up afterwards.
    VantryAnalytics::Instance().InitializeAnalytics();
    EXPECT_EQ(_analytics->sessions.size(), 1u);

    using P = engine::AnalyticsSdk::Parameters;
    // One operation, the event name it must send and the exact parameters, all of them as text.
    struct Case {
        std::function<void()> call;
        std::string event;
        P parameters;
    };
    // Numbers are sent in decimal with their sign, as in -3, and booleans as True or False. Enum
    // values go by their names, but a value without a name goes as its number: EggID 4242 becomes
    // "4242". Operations without arguments must send an empty parameter set.
    const std::vector<Case> cases {
        { [&] { manager.GameOpened(); }, "game_opened", {} },
        { [&] { manager.PlayerIntroSceneCompleted(); }, "player_intro_scene_completed", {} },
        { [&] { manager.TrainingChecklistCompleted(); }, "training_checklist_completed", {} },
        { [&] { manager.PlayerLevelReached(-3); }, "player_level_reached", { { "level", "-3" } } },
        { [&] { manager.MinigamePlayed(CreatureGame::Arcade_Maze, 0); }, "minigame_played",
            { { "game_id", "Arcade_Maze" }, { "wins", "0" } } },
        { [&] { manager.GoalRewardCollected(GoalType::Games_Won, 2); }, "goal_reward_collected",
            { { "goal_id", "Games_Won" }, { "index", "2" } } },
        { [&] { manager.DeviceSkinUnlocked("blue"); }, "device_skin_unlocked", { { "device_skin_id", "blue" } } },
        { [&] { manager.AvatarItemUnlocked("hat"); }, "avatar_item_unlocked", { { "avatar_item_id", "hat" } } },
        { [&] { manager.BackgroundUnlocked("office"); }, "background_unlocked", { { "background_id", "office" } } },
        { [&] { manager.EggUnlocked(EggID::Fire); }, "egg_unlocked", { { "egg_id", "Fire" } } },
        { [&] { manager.EggHatched(static_cast<EggID>(4242)); }, "egg_hatched", { { "egg_id", "4242" } } },
        { [&] { manager.ZofFed(CreatureFood::Fruit_Apple, CreaturePreference::Like); }, "zof_fed",
            { { "food_id", "Fruit_Apple" }, { "preference", "Like" } } },
        { [&] { manager.ZofCaredFor(CreatureCareAction::Hug, CreaturePreference::Dislike); }, "zof_cared_for",
            { { "care_action_id", "Hug" }, { "preference", "Dislike" } } },
        { [&] { manager.ZofPutToBed(true); }, "zof_put_to_bed", { { "doubled", "True" } } },
        { [&] { manager.ZofPutToBed(false); }, "zof_put_to_bed", { { "doubled", "False" } } },
        { [&] { manager.ZofFailed(CreatureCauseOfDeath::Neglect); }, "zof_failed", { { "cause", "Neglect" } } },
        { [&] { manager.ZofPoopedGood(); }, "zof_pooped_good", {} },
        { [&] { manager.ZofPoopedBad(); }, "zof_pooped_bad", {} },
        { [&] { manager.ZofBathed(); }, "zof_bathed", {} },
        { [&] { manager.ZofSicknessCured(); }, "zof_sickness_cured", {} },
        { [&] { manager.GiftAdWatched(); }, "gift_ad_watched", {} },
        { [&] { manager.ItemUsed(ConsumableItemID::Revive); }, "item_used", { { "item_id", "Revive" } } },
        { [&] { manager.StarsSpent(12); }, "stars_spent", { { "count", "12" } } },
        { [&] { manager.StarsEarned(7); }, "stars_earned", { { "count", "7" } } },
        { [&] { manager.RewardCodeRedeemed("standin"); }, "reward_code_redeemed", { { "code", "standin" } } },
        { [&] { manager.PhotoSharedForNothing(); }, "photo_shared_for_nothing", {} },
        { [&] { manager.TwitterLinked(); }, "twitter_linked", {} },
        { [&] { manager.TwitterUserFollowed(); }, "twitter_followed", {} },
        { [&] { manager.AchievementsButtonClicked(); }, "achievements_button_clicked", {} },
        { [&] { manager.Doubler(ConsumableItemID::Double, CreaturePreference::None); }, "doubler",
            { { "context", "Double" }, { "action", "None" } } },
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.event);
        // Emptied before each call, so the size check below counts what this one operation sent.
        _analytics->events.clear();
        entry.call();
        // Has to stop the test on failure, since the lines below read the first event.
        ASSERT_EQ(_analytics->events.size(), 1u);
        EXPECT_EQ(_analytics->events[0].name, entry.event);
        EXPECT_EQ(_analytics->events[0].parameters, entry.parameters);
    }
    // Destroying the registered manager does clear the registration, unlike the destruction of the
    // second one above.
    engine::DestroyImmediate(manager.gameObject());
    EXPECT_EQ(AnalyticsManager::Instance(), nullptr);
}

// Covers the file writer alone, without the fixture: nothing is written before a session starts,
// and older lines are given up to keep the two files within their limit.
TEST(JsonLinesAnalyticsTest, WritesStartedSessionsOnlyAndKeepsTwoBoundedFiles)
{
    // The random part keeps runs at the same time from sharing a folder and upsetting the file
    // count below.
    auto folder = std::filesystem::temp_directory_path() / ("zofzof-analytics-" + std::to_string(std::random_device {}()));
    {
        engine::JsonLinesAnalytics sdk(folder, 400);
        sdk.LogEvent("before_session", {});
        // An event before the session is not just left out; the file must not even be created.
        EXPECT_FALSE(std::filesystem::exists(sdk.CurrentFile()));
        sdk.StartSession("app", false);
        // A line takes at least 50 bytes, so 30 of them need about 1500, more than two files of
        // 400 can hold. The writer must therefore change files more than once and discard the
        // oldest lines.
        for (int i = 0; i < 30; ++i)
            sdk.LogEvent("stars_earned", { { "count", std::to_string(i) } });
        ASSERT_TRUE(std::filesystem::exists(sdk.OlderFile()));
        EXPECT_LE(std::filesystem::file_size(sdk.CurrentFile()), 400u);
        EXPECT_LE(std::filesystem::file_size(sdk.OlderFile()), 400u);
        // Counts the folder's entries: the current and the older file, with no third one left from
        // an earlier change.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator {}), 2);
        std::ifstream in(sdk.CurrentFile());
        std::string line, last;
        // Keeps the last line, which must be the newest event, i = 29: the discarded lines come
        // from the old end.
        while (std::getline(in, line))
            last = line;
        nlohmann::json json = nlohmann::json::parse(last);
        EXPECT_EQ(json["event"], "stars_earned");
        EXPECT_EQ(json["parameters"]["count"], "29");
    }
    // Runs after the inner scope has closed both the writer and the reading stream, because
    // Windows refuses to delete a file that is still open.
    std::filesystem::remove_all(folder);
}

} // namespace
