/*
 * Pins the rules that turn experience into levels and that move the star balance. The table tests
 * call static lookups without the fixture, while the others load a save through it, make a few
 * calls on the record and read back level, balance, goals and recorded analytics. Some also
 * deserialise the stored text, which shows that a change reached the save and not just the record
 * in memory. Both halves meet in a level-up, whose table row can pay out stars that move the same
 * balance, goal and event as a direct grant.
 */
#include "ProgressionTestEnvironment.h"

#include "engine/core/Log.h"

#include <cmath>
#include <limits>

namespace {

using LevelTest = ProgressionTest;

// The text names just these two fields, so stars, gifts and goals keep a new record's defaults
// whatever the level.
std::string SaveAtLevel(int level, int experience)
{
    return R"({"_playerProgressData":{"_level":)" + std::to_string(level) + R"(,"_experience":)" + std::to_string(experience) + "}}";
}

TEST(LevelTable, ExperienceIsLookedUpWithTheLevelLimitedToTheTable)
{
    struct Case {
        int level;
        int experience;
    };
    // Levels outside 1 to 20 borrow the nearest row: -3 and 0 read row 1's value of 1, and 21
    // reads row 20's 7000.
    for (Case c : { Case { -3, 1 }, Case { 0, 1 }, Case { 1, 1 }, Case { 2, 50 }, Case { 3, 112 }, Case { 10, 1196 }, Case { 19, 5488 },
             Case { 20, 7000 }, Case { 21, 7000 } })
        EXPECT_EQ(PlayerProgressData::GetExperienceNeededForLevel(c.level), c.experience) << "level " << c.level;
}

TEST(LevelTable, RowsGrantTheirRewardsAndEveryRowAfterTheFirstEndsWithAGift)
{
    using R = ItemReceipt;
    EXPECT_EQ(PlayerProgressData::GetItemReceiptsForLevel(1), std::vector<R> { R::DeviceSlot() });
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(PlayerProgressData::GetItemReceiptsForLevel(2),
        (std::vector<R> { R::DeviceSlot(), R::Egg(EggID::Spotted), R::Stars(10), R::Gifts(1) }));
    EXPECT_EQ(PlayerProgressData::GetItemReceiptsForLevel(3),
        (std::vector<R> { R::Consumable(ConsumableItemID::Double, 3), R::Stars(10), R::Gifts(1) }));
    EXPECT_EQ(PlayerProgressData::GetItemReceiptsForLevel(20), (std::vector<R> { R::Stars(20), R::Gifts(1) }));
    for (int level = 2; level <= 20; ++level) {
        const auto& receipts = PlayerProgressData::GetItemReceiptsForLevel(level);
        // Calling back() on an empty vector is undefined, so an empty row has to end the test
        // here.
        ASSERT_FALSE(receipts.empty()) << level;
        EXPECT_EQ(receipts.back(), R::Gifts(1)) << level;
        EXPECT_EQ(std::count(receipts.begin(), receipts.end(), R::Gifts(1)), 1) << level;
    }
    // Rewards, unlike experience, don't fall back to the nearest row: a level outside the table
    // yields an empty list.
    EXPECT_TRUE(PlayerProgressData::GetItemReceiptsForLevel(0).empty());
    EXPECT_TRUE(PlayerProgressData::GetItemReceiptsForLevel(21).empty());
}

TEST(LevelTable, SlotsOpenWithTheLevel)
{
    // Entry level - 1 belongs to the level, so level 6 reads expected[5], which is 3.
    const int expected[] = { 1, 2, 2, 3, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10 };
    for (int level = 1; level <= 20; ++level)
        EXPECT_EQ(PlayerCurrentDevicesData::SlotsVisible(level), expected[level - 1]) << "level " << level;
    EXPECT_EQ(PlayerCurrentDevicesData::SlotsVisible(0), 1);
    EXPECT_EQ(PlayerCurrentDevicesData::SlotsVisible(99), 10);
}

TEST_F(LevelTest, VisibleSlotsAndFocusFollowTheSavedLevel)
{
    struct Case {
        int level;
        int visible;
    };
    for (Case c : { Case { 3, 2 }, Case { 9, 5 }, Case { 20, 10 } }) {
        // The saved focus of 7 is cut to the last visible slot: level 3 shows 2 slots and focuses
        // 1, level 9 shows 5 and focuses 4, and level 20 shows 10 and keeps 7.
        PlayerData& data = LoadSave(
            R"({"_playerProgressData":{"_level":)" + std::to_string(c.level) + R"(},"_currentDevicesData":{"_currentDeviceIndex":7}})");
        EXPECT_EQ(data.GetDeviceSlotsVisibleCount(), c.visible) << "level " << c.level;
        EXPECT_EQ(data.GetFocusedDeviceIndex(), std::min(7, c.visible - 1)) << "level " << c.level;
    }
}

TEST_F(LevelTest, ALevelUpGrantsItsRowAndCountsTheGoal)
{
    engine::LogCapture log;
    PlayerData& data = Data();
    ASSERT_EQ(data.GetDeviceSlotsVisibleCount(), 1);
    // Reaching level 2 costs the 50 of row 2, so 60 leaves 10 towards level 3.
    data.AddExperience(60);

    EXPECT_EQ(data.PlayerLevel(), 2);
    EXPECT_EQ(data.PlayerLevelExperience(), 10);
    EXPECT_TRUE(log.ContainsExactly(engine::LogLevel::Info, "New EXP: 60"));
    EXPECT_EQ(data.GetDeviceSlotsVisibleCount(), 2);
    EXPECT_TRUE(data.IsEggUnlocked(EggID::Spotted));
    EXPECT_EQ(data.Currency(), 10);
    EXPECT_EQ(data.GiftsOwned(), 1);
    EXPECT_EQ(data.GetGoalValue(GoalType::Player_Level_Reached), 2);
    EXPECT_EQ(data.GetGoalValue(GoalType::Player_Stars_Obtained), 10);
    EXPECT_EQ(data.GetGoalValue(GoalType::Gifts_Received), 1);
    // The order matters here: the row's stars are granted before the new level is reported.
    EXPECT_EQ(analytics.events, (std::vector<std::string> { "StarsEarned:10", "PlayerLevelReached:2" }));

    auto stored = JsonSerialize::Json::Deserialize<PlayerData>(StoredSave());
    EXPECT_EQ(stored.PlayerLevel(), 2);
    EXPECT_EQ(stored.PlayerLevelExperience(), 10);
    EXPECT_EQ(stored.Currency(), 10);
}

TEST_F(LevelTest, OneCallRaisesTheLevelByOneAndTheRestWaitsForTheNext)
{
    PlayerData& data = Data();
    // Level 2 takes 50 and leaves 450, and although level 3 needs just 112 the call stops there,
    // so progress reads 450 / 112, about 4.
    data.AddExperience(500);
    EXPECT_EQ(data.PlayerLevel(), 2);
    EXPECT_EQ(data.PlayerLevelExperience(), 450);
    EXPECT_GT(data.PlayerLevelProgress(), 1.f) << "the bar reads past full while a level-up waits";

    // Adding 0 still runs the level check and takes the waiting step: 450 - 112 = 338. Row 3
    // brings 10 stars and a gift on top of row 2's, hence 20 and 2.
    data.AddExperience(0);
    EXPECT_EQ(data.PlayerLevel(), 3);
    EXPECT_EQ(data.PlayerLevelExperience(), 338);
    EXPECT_EQ(data.GetConsumableItemCount(ConsumableItemID::Double), 3);
    EXPECT_EQ(data.Currency(), 20);
    EXPECT_EQ(data.GiftsOwned(), 2);
    EXPECT_EQ(data.GetGoalValue(GoalType::Player_Level_Reached), 3);
}

TEST_F(LevelTest, TheTopLevelIsPinnedAtTheExperienceOfTheLevelBelow)
{
    PlayerData& data = LoadSave(SaveAtLevel(20, 7000));
    engine::LogCapture log;
    data.AddExperience(100);
    EXPECT_EQ(data.PlayerLevel(), 20);
    EXPECT_EQ(data.PlayerLevelNext(), 20);
    EXPECT_EQ(data.PlayerLevelExperience(), 5488);
    EXPECT_NEAR(data.PlayerLevelProgress(), 5488.f / 7000.f, 1e-6f);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "New EXP"));
    // The goal follows level-ups, not the level a save was loaded with, so it reads 1 even at
    // level 20.
    EXPECT_EQ(data.GetGoalValue(GoalType::Player_Level_Reached), 1);
    EXPECT_EQ(data.GiftsOwned(), 0);
}

TEST_F(LevelTest, ReachingTheTopLevelGrantsItsRowOnce)
{
    PlayerData& data = LoadSave(SaveAtLevel(19, 6990));
    // 6990 + 20 is 7010, and level 20 takes 7000, which leaves 10. The pin doesn't act in the call
    // that reaches the top.
    data.AddExperience(20);
    EXPECT_EQ(data.PlayerLevel(), 20);
    EXPECT_EQ(data.PlayerLevelExperience(), 10);
    EXPECT_EQ(data.Currency(), 20);
    // The sum would be 5010, below 5488, yet 5488 is read back: the pin sets the value and isn't
    // just a ceiling.
    data.AddExperience(5000);
    EXPECT_EQ(data.PlayerLevelExperience(), 5488);
    EXPECT_EQ(data.Currency(), 20);
}

TEST_F(LevelTest, ExperienceNeverShrinksNorWrapsAround)
{
    PlayerData& data = LoadSave(SaveAtLevel(5, 100));
    data.AddExperience(-60);
    EXPECT_EQ(data.PlayerLevelExperience(), 100);
    EXPECT_EQ(data.PlayerLevel(), 5);

    PlayerData& nearTheTop = LoadSave(SaveAtLevel(5, std::numeric_limits<std::int32_t>::max() - 5));
    // The sum stops at the 32-bit maximum before the level-up takes its 485. Had it wrapped, the
    // negative balance would have bought no level.
    nearTheTop.AddExperience(1000);
    EXPECT_EQ(nearTheTop.PlayerLevel(), 6) << "a level-up, not a wrapped negative balance";
    EXPECT_EQ(nearTheTop.PlayerLevelExperience(), std::numeric_limits<std::int32_t>::max() - 485);
}

using StarsTest = ProgressionTest;

TEST_F(StarsTest, APurchaseBeyondTheBalanceChangesAndWritesNothing)
{
    PlayerData& data = LoadSave(R"({"_currency":9})");
    // Counted after the load, so that a difference can come from the refused purchase alone.
    int writes = Writes();
    EXPECT_FALSE(data.CanPurchaseBeMade(10));
    EXPECT_FALSE(data.TryPurchase(10));
    EXPECT_EQ(data.Currency(), 9);
    EXPECT_EQ(Writes(), writes);

    data.AddCurrency(1);
    EXPECT_TRUE(data.CanPurchaseBeMade(10));
    // Drops the event of the one star just added, leaving the purchase's event to stand alone.
    analytics.events.clear();
    EXPECT_TRUE(data.TryPurchase(10));
    EXPECT_EQ(data.Currency(), 0);
    EXPECT_EQ(analytics.events, std::vector<std::string> { "StarsSpent:10" });
    EXPECT_EQ(JsonSerialize::Json::Deserialize<PlayerData>(StoredSave()).Currency(), 0);
}

TEST_F(StarsTest, ANegativePriceIsRefused)
{
    PlayerData& data = LoadSave(R"({"_currency":5})");
    // Subtracting -20 would raise the balance from 5 to 25. A price of 0 is still a valid
    // purchase.
    EXPECT_FALSE(data.TryPurchase(-20));
    EXPECT_EQ(data.Currency(), 5);
    EXPECT_TRUE(data.TryPurchase(0));
    EXPECT_EQ(data.Currency(), 5);
}

TEST_F(StarsTest, EarnedStarsRaiseTheBalanceAndTheGoalTogether)
{
    PlayerData& data = Data();
    data.AddCurrency(5);
    EXPECT_EQ(data.Currency(), 5);
    EXPECT_EQ(data.GetGoalValue(GoalType::Player_Stars_Obtained), 5);
    EXPECT_EQ(JsonSerialize::Json::Deserialize<PlayerData>(StoredSave()).GetGoalValue(GoalType::Player_Stars_Obtained), 5);
}

TEST_F(StarsTest, GrantsOfNoStarsOrFewerAreIgnored)
{
    PlayerData& data = LoadSave(R"({"_currency":7})");
    engine::LogCapture log;
    // Both ways of granting stars are tried, and the lowest 32-bit value is included because it
    // can't be negated without overflow.
    for (int amount : { 0, -1, std::numeric_limits<std::int32_t>::min() }) {
        data.AddCurrency(amount);
        data.ProcessItemReceipt(ItemReceipt::Stars(amount));
    }
    EXPECT_EQ(data.Currency(), 7);
    EXPECT_EQ(data.GetGoalValue(GoalType::Player_Stars_Obtained), 0);
    EXPECT_TRUE(analytics.events.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[PlayerData] Ignored a grant of -1 stars"));
}

TEST_F(StarsTest, TheBalanceAndItsGoalStopAtTheTopOfTheirRange)
{
    constexpr std::int32_t MAX = std::numeric_limits<std::int32_t>::max();
    // The balance starts 47 below the maximum and the goal, saved as type 901, 647 below it, so
    // one grant of 1000 takes both past the top.
    PlayerData& data = LoadSave(R"({"_currency":2147483600,"_playerProgressData":{"_goals":[{"type":901,"value":2147483000}]}})");
    data.AddCurrency(1000);
    EXPECT_EQ(data.Currency(), MAX);
    EXPECT_EQ(data.GetGoalValue(GoalType::Player_Stars_Obtained), MAX);
    data.AddCurrency(MAX);
    EXPECT_EQ(data.Currency(), MAX);
    EXPECT_TRUE(data.TryPurchase(MAX));
    EXPECT_EQ(data.Currency(), 0);
}

} // namespace
