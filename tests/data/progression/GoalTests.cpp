/*
 * Drives goal counters through GoalManager and checks what collecting a reward does to stars,
 * stock, the stored save, the HUD, analytics and achievements. A goal has a value and a reward
 * index; the index selects the target on the goal's ladder, and a collect pays that target and
 * moves the index on by one. Tests load a prepared save or increment a goal, collect, then read
 * the result back through PlayerData and the recorders of the fixture. The first fixture also
 * listens for HUD messages, while GameLadderTest runs on the game's own catalogues and checks the
 * shape of the ladders themselves.
 */
#include "ProgressionTestEnvironment.h"

#include "data/progression/GoalManager.h"
#include "data/vocabulary/AchievementIDs.h"
#include "engine/core/Log.h"
#include "foundation/messaging/Messenger.h"

namespace {

using R = ItemReceipt;

// Builds a save holding a single goal, with the type written as its enum number. The rewardIndex
// is the target to collect next, so value 30 with index 0 means that several targets may be passed
// but none is collected yet.
std::string SaveWithGoal(GoalType type, int value, int rewardIndex)
{
    return R"({"_playerProgressData":{"_goals":[{"type":)" + std::to_string(static_cast<int>(type)) + R"(,"value":)" + std::to_string(value)
        + R"(,"rewardIndex":)" + std::to_string(rewardIndex) + "}]}}";
}

class GoalTest : public ProgressionTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, because the handler joined below reads PlayerData as soon as
        // a message arrives.
        ProgressionTest::SetUp();
        _hud = decltype(Messenger::UI_ShowItemInHUD)::HandlerType([this](const ItemReceipt& receipt) {
            // The HUD is told before the grant: the receipt's stars have not arrived yet.
            shownInHUD.push_back({ receipt, PlayerData::Data().Currency() });
        });
        Messenger::UI_ShowItemInHUD.Join(_hud);
    }

    // Pairs each announced receipt with the star balance at that moment, so a test can check the
    // order of message and grant and not just the final sum.
    struct Shown {
        R receipt;
        int starsWhenShown;
    };
    std::vector<Shown> shownInHUD;

private:
    // The handler captures this and writes to shownInHUD. As it is declared after that vector, it
    // is destroyed before it.
    decltype(Messenger::UI_ShowItemInHUD)::HandlerType _hud;
};

TEST_F(GoalTest, ANewSaveCountsItsFirstEggAndLevelAndNothingIsReady)
{
    for (GoalType type : EnumUtils<GoalType>::GetValues()) {
        // Two goals start at 1 instead of 0. Neither is ready, so their first targets must lie
        // above 1.
        int expected = type == GoalType::Eggs_Found_Total || type == GoalType::Player_Level_Reached ? 1 : 0;
        EXPECT_EQ(GoalManager::GetGoalValue(type), expected) << EnumName(type);
        EXPECT_FALSE(GoalManager::IsGoalReadyToCollect(type)) << EnumName(type);
    }
    EXPECT_EQ(GoalManager::GetReadyCount(), 0);
}

TEST_F(GoalTest, TheFirstHatchPaysThreeStarsThenWaitsForTen)
{
    GoalManager::IncrementGoal(GoalType::Zofs_Hatched_Total);
    // Stops the test here if the goal is not ready, since the collect below would then pay nothing
    // and the later checks would mislead.
    ASSERT_TRUE(GoalManager::IsGoalReadyToCollect(GoalType::Zofs_Hatched_Total));
    GoalManager::CollectReward(GoalType::Zofs_Hatched_Total);

    EXPECT_EQ(Data().Currency(), 3);
    EXPECT_EQ(GoalManager::GetGoalRewardIndex(GoalType::Zofs_Hatched_Total), 1);
    EXPECT_FALSE(GoalManager::IsGoalReadyToCollect(GoalType::Zofs_Hatched_Total));
    // The size is asserted before element 0 is read; an empty vector would make that access
    // undefined.
    ASSERT_EQ(shownInHUD.size(), 1u);
    EXPECT_EQ(shownInHUD[0].receipt, R::Stars(3));
    EXPECT_EQ(shownInHUD[0].starsWhenShown, 0);
    // The event carries index 0, the target just collected, although the stored index is already 1
    // by now.
    EXPECT_EQ(analytics.events, (std::vector<std::string> { "StarsEarned:3", "GoalRewardCollected:Zofs_Hatched_Total:0" }));
    // Parses the stored text again, so the new index is shown to have reached the save and not
    // just the object in memory.
    EXPECT_EQ(JsonSerialize::Json::Deserialize<PlayerData>(StoredSave()).GetGoalRewardIndex(GoalType::Zofs_Hatched_Total), 1);

    // The hatch above left the value at 1, so eight more bring it to 9, one short of the second
    // target. Collecting does not reset the counter.
    for (int i = 1; i < 9; ++i)
        GoalManager::IncrementGoal(GoalType::Zofs_Hatched_Total);
    EXPECT_FALSE(GoalManager::IsGoalReadyToCollect(GoalType::Zofs_Hatched_Total));
    GoalManager::IncrementGoal(GoalType::Zofs_Hatched_Total);
    EXPECT_TRUE(GoalManager::IsGoalReadyToCollect(GoalType::Zofs_Hatched_Total));
}

TEST_F(GoalTest, ATargetWithRewardsOfItsOwnPaysThoseInsteadOfStars)
{
    // Index 4 is the last target of this ladder. Its own receipts replace the default stars, which
    // is why the balance stays at 0.
    LoadSave(SaveWithGoal(GoalType::Zofs_Failed, 99, 4));
    GoalManager::CollectReward(GoalType::Zofs_Failed);
    EXPECT_EQ(Data().GetConsumableItemCount(ConsumableItemID::Revive), 3);
    EXPECT_EQ(Data().Currency(), 0);
    // The HUD gets one message per receipt, not one per collect.
    EXPECT_EQ(shownInHUD.size(), 3u);
    EXPECT_EQ(GoalManager::GetGoalRewardIndex(GoalType::Zofs_Failed), 5);
    // Index 5 is past the end and must count as finished. Falling back to the last target here
    // would let its reward be collected again and again.
    EXPECT_FALSE(GoalManager::IsGoalReadyToCollect(GoalType::Zofs_Failed)) << "every target is collected";
    EXPECT_EQ(JsonSerialize::Json::Deserialize<PlayerData>(StoredSave()).GetConsumableItemCount(ConsumableItemID::Revive), 3);
}

TEST_F(GoalTest, TheTopLevelTargetPaysAHundredStarsAndUnlocksItsAchievement)
{
    LoadSave(SaveWithGoal(GoalType::Player_Level_Reached, 20, 4));
    // The capture has to exist before the collect, or the log line would be missed.
    engine::LogCapture log;
    GoalManager::CollectReward(GoalType::Player_Level_Reached);
    EXPECT_EQ(Data().Currency(), 100);
    EXPECT_TRUE(log.ContainsExactly(engine::LogLevel::Info, "[GoalManager] Unlocking Achievement 'level_reached_20'"));
    EXPECT_EQ(achievements->requests, std::vector<std::string> { "level_reached_20" });
}

TEST_F(GoalTest, ACounterPastSeveralTargetsIsCollectedOneTargetAtATime)
{
    LoadSave(SaveWithGoal(GoalType::Gifts_Received, 30, 0));
    int collects = 0;
    // The limit of 10 ends the loop if a collect fails to advance the index; without it such an
    // error would hang the test.
    while (GoalManager::IsGoalReadyToCollect(GoalType::Gifts_Received) && collects < 10) {
        GoalManager::CollectReward(GoalType::Gifts_Received);
        ++collects;
    }
    // A value of 30 passes 5, 10 and 25 but not the fourth target, so three collects pay 3 stars
    // each, 9 in all.
    EXPECT_EQ(collects, 3) << "targets 5, 10 and 25";
    EXPECT_EQ(Data().Currency(), 9);
    EXPECT_EQ(GoalManager::GetGoalRewardIndex(GoalType::Gifts_Received), 3);
}

TEST_F(GoalTest, CollectingWhatIsNotReachedPaysNothing)
{
    LoadSave(SaveWithGoal(GoalType::Gifts_Received, 4, 0));
    // Taken after the load, so that writes made while loading do not count against the two refused
    // collects.
    int writes = Writes();
    GoalManager::CollectReward(GoalType::Gifts_Received);
    GoalManager::CollectReward(GoalType::None);
    EXPECT_EQ(Data().Currency(), 0);
    EXPECT_EQ(GoalManager::GetGoalRewardIndex(GoalType::Gifts_Received), 0);
    EXPECT_TRUE(shownInHUD.empty());
    EXPECT_EQ(Writes(), writes);
}

TEST_F(GoalTest, TheReadyCountCountsEachGoalOnce)
{
    LoadSave(SaveWithGoal(GoalType::Gifts_Received, 30, 0));
    // Three targets are passed at 30, yet the goal adds just one to the count.
    EXPECT_EQ(GoalManager::GetReadyCount(), 1);
    // One feeding is enough for the first target of this goal, so a second goal becomes ready.
    GoalManager::IncrementGoal(GoalType::Zofs_Fed);
    EXPECT_EQ(GoalManager::GetReadyCount(), 2);
    GoalManager::CollectReward(GoalType::Zofs_Fed);
    EXPECT_EQ(GoalManager::GetReadyCount(), 1);
}

TEST_F(GoalTest, ReachedAtIndexLimitsTheIndexToTheLadder)
{
    LoadSave(SaveWithGoal(GoalType::Gifts_Received, 99, 0));
    // An index beyond the ladder is pulled back to the last target and a negative one to the
    // first: 10 is tested against 99, and -4 against 5.
    EXPECT_TRUE(GoalManager::IsGoalReachedAtIndex(GoalType::Gifts_Received, 10)) << "the last target, 99";
    EXPECT_TRUE(GoalManager::IsGoalReachedAtIndex(GoalType::Gifts_Received, -4));
    LoadSave(SaveWithGoal(GoalType::Gifts_Received, 98, 0));
    // One below the last target: index 10 still means 99 and fails, while index 3 has a target
    // that 98 does reach. Together they show that index 3 is not the end of the ladder.
    EXPECT_FALSE(GoalManager::IsGoalReachedAtIndex(GoalType::Gifts_Received, 10));
    EXPECT_TRUE(GoalManager::IsGoalReachedAtIndex(GoalType::Gifts_Received, 3));
    EXPECT_FALSE(GoalManager::IsGoalReachedAtIndex(GoalType::None, 0));
}

TEST_F(GoalTest, ReadingTheRewardIndexCreatesTheCounterButReadingTheValueDoesNot)
{
    PlayerData& data = Data();
    EXPECT_EQ(GoalManager::GetGoalValue(GoalType::Games_Won), 0);
    // The result is dropped on purpose; the call is made to show that asking for readiness adds no
    // counter to the save.
    GoalManager::IsGoalReadyToCollect(GoalType::Games_Won);
    EXPECT_FALSE(data.ProgressData().DoesGoalExist(GoalType::Games_Won));
    // This getter returns 0 for a missing goal but also inserts it, so a call that looks like a
    // plain read changes the player's data.
    EXPECT_EQ(GoalManager::GetGoalRewardIndex(GoalType::Games_Won), 0);
    EXPECT_TRUE(data.ProgressData().DoesGoalExist(GoalType::Games_Won));
}

TEST(GoalTimelineKeys, TheDefaultDescriptionIsTheLowerCaseNameWithSpaces)
{
    struct Case {
        GoalType type;
        const char* key;
    };
    // Underscores become spaces and the prefix is put in front, so Zofs_Fed gives "goal/zofs fed".
    for (Case c : { Case { GoalType::Tutorial_Map_Screen_Visited, "goal/tutorial map screen visited" },
             Case { GoalType::Zofs_Fed, "goal/zofs fed" }, Case { GoalType::Player_Stars_Obtained, "goal/player stars obtained" } })
        EXPECT_EQ(GoalTimeline(c.type, {}).DefaultLocalizationKey(), c.key);
    // A timeline built without rewards gets a single default stars receipt.
    EXPECT_EQ(GoalTimeline(GoalType::Zofs_Fed, {}).rewards, std::vector<R> { R::Stars(GoalManager::DEFAULT_STARS_REWARD) });
}

// The ladders as the game's own catalogues make them.
class GameLadderTest : public ProgressionTest {
protected:
    GameLadderTest()
        : ProgressionTest(Catalogues::Game)
    {
    }
};

TEST_F(GameLadderTest, EveryGoalButNoneHasOneRisingLadder)
{
    for (GoalType type : EnumUtils<GoalType>::GetValues()) {
        int ladders = static_cast<int>(std::count_if(GoalManager::Timelines().begin(), GoalManager::Timelines().end(),
            [type](const GoalTimeline& timeline) { return timeline.type == type; }));
        EXPECT_EQ(ladders, type == GoalType::None ? 0 : 1) << EnumName(type);
    }
    for (const GoalTimeline& timeline : GoalManager::Timelines()) {
        // An assertion rather than an expectation, because front() on an empty vector is
        // undefined.
        ASSERT_FALSE(timeline.targets.empty()) << EnumName(timeline.type);
        // A first target of 0 would be reached before the player had done anything.
        EXPECT_GT(timeline.targets.front().targetValue, 0) << EnumName(timeline.type);
        // Starts at 1 to compare each target with the one before. Equal neighbours fail too, as
        // one value would then reach both at once.
        for (std::size_t i = 1; i < timeline.targets.size(); ++i)
            EXPECT_GT(timeline.targets[i].targetValue, timeline.targets[i - 1].targetValue) << EnumName(timeline.type) << " target " << i;
        EXPECT_FALSE(timeline.rewards.empty()) << EnumName(timeline.type);
    }
}

TEST_F(GameLadderTest, EveryAchievementOfTheLaddersHasAPlatformIdAndIsUnlockedThroughIt)
{
    std::vector<std::string> named;
    for (const GoalTimeline& timeline : GoalManager::Timelines()) {
        for (const GoalTarget& target : timeline.targets) {
            // The achievement is optional, so it is tested before it is dereferenced.
            if (target.achievementID)
                named.push_back(*target.achievementID);
        }
    }
    EXPECT_EQ(named.size(), 11u);
    for (const std::string& id : named) {
        EXPECT_TRUE(AchievementIDs::ToPlatformID(id)) << id;
        GoalManager::UnlockAchievement(id);
    }
    EXPECT_EQ(achievements->requests.size(), 11u);

    engine::LogCapture log;
    // An unknown id must leave the request count at 11 and produce a warning that names it.
    GoalManager::UnlockAchievement("no_such_achievement");
    EXPECT_EQ(achievements->requests.size(), 11u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no_such_achievement"));
}

TEST_F(GameLadderTest, EveryBackgroundTargetCanBeReachedByUnlockingTheRooms)
{
    PlayerData& data = Data();
    const BackgroundDatabase& backgrounds = *BackgroundDatabase::Instance();
    for (int i = 0; i < backgrounds.Count(); ++i)
        data.UnlockBackground(backgrounds.GetBackgroundFromIndex(i)->ID());
    const GoalTimeline& ladder = *GoalManager::GetGoalTimeline(GoalType::Backgrounds_Unlocked);
    // Equality matters in both directions: a higher last target could not be reached, and a lower
    // one would close the ladder before the last room.
    EXPECT_EQ(GoalManager::GetGoalValue(GoalType::Backgrounds_Unlocked), ladder.targets.back().targetValue);
    for (std::size_t i = 0; i < ladder.targets.size(); ++i) {
        // Collecting advances the index but leaves the value alone, so the full count must make
        // each target ready in turn.
        ASSERT_TRUE(GoalManager::IsGoalReadyToCollect(GoalType::Backgrounds_Unlocked)) << "target " << i;
        GoalManager::CollectReward(GoalType::Backgrounds_Unlocked);
    }
    EXPECT_EQ(Data().Currency(), 3 + 3 + 10) << "two default rewards and the last target's own";
}

TEST_F(GameLadderTest, CatalogueCountsCloseTheirLadders)
{
    // Dereferences the timeline and takes its last target, so it may be used just for goals that
    // have a non-empty ladder.
    const auto last = [](GoalType type) { return GoalManager::GetGoalTimeline(type)->targets.back().targetValue; };
    EXPECT_EQ(last(GoalType::Zofs_Hatched_Unique), CreatureDatabase::Instance()->AvailableCount());
    EXPECT_EQ(last(GoalType::Zofs_Traded_Unique), CreatureDatabase::Instance()->AvailableCount());
    EXPECT_EQ(last(GoalType::Eggs_Found_Total), EggDatabase::Instance()->AvailableCount());
    // Here the second target, not the last, is tied to a catalogue value: the experience the
    // default creature needs to be complete.
    EXPECT_EQ(GoalManager::GetGoalTimeline(GoalType::Zofs_Experience_Gained)->targets[1].targetValue,
        CreatureDatabase::Instance()->GetCreature(CreatureID::Default)->ExperienceRequiredToComplete());
}

} // namespace
