/*
 * Tests what opening and receiving gifts does to the player's record, with a scripted random
 * source. A test loads a save made from text, queues the answers, opens a gift, then compares the
 * receipts and the log of draws. The order of draws is part of what is tested: shuffle the avatar
 * items, shuffle the skins, roll the stars, then pick from the first and second pool. Answers are
 * used up in that order, so adding or moving a draw shifts all the later ones.
 */
#include "ProgressionTestEnvironment.h"

#include "foundation/messaging/Messenger.h"

#include <chrono>
#include <type_traits>

namespace {

using R = ItemReceipt;
using Draws = std::vector<std::string>;

static_assert(std::is_same_v<decltype(Messenger::UI_ShowGiftOpened), engine::RunEvent<const PlayerGiftData::GiftResult&>>,
    "the gift-opened event carries the gift record's result");

// The items are pasted as they are between the array brackets, so they must be comma-separated
// JSON objects or an empty string.
std::string SaveWith(const std::string& items, int giftsOwned, int giftsOpened, int level = 1)
{
    return R"({"_playerProgressData":{"_level":)" + std::to_string(level) + R"(},"_itemData":{"_items":[)" + items
        + R"(]},"_giftData":{"_giftsOwned":)" + std::to_string(giftsOwned) + R"(,"_giftsOpened":)" + std::to_string(giftsOpened) + "}}";
}

// Two of every consumable: none is low, so the first pool holds only set-A cosmetics.
const std::string FULL_STOCK = R"({"id":1000,"count":2},{"id":2000,"count":2},{"id":3000,"count":2})";

// The test catalogues offer nothing at level 1: their one giftable avatar item and three giftable skins
// all need a higher level. The skins are still shuffled (two draws) before the walk skips them.
class GiftTest : public ProgressionTest { };

// The upper bound is exclusive. Three skins are shuffled from the end, so the first draw picks
// among 0 to 2 and the second among 0 and 1; a single remaining entry needs no draw.
const Draws SKIN_SHUFFLE { "Range(0,3)", "Range(0,2)" };
// Answers that leave the shuffled skins in catalogue order.
const std::deque<int> KEEP_SKIN_ORDER { 2, 1 };

// The first list is taken by value, so the shared constants above are not changed by appending.
Draws Then(Draws first, const Draws& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

std::deque<int> Then(std::deque<int> first, std::initializer_list<int> second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST_F(GiftTest, WithoutAGiftNothingIsDrawnButTheSaveIsWritten)
{
    PlayerData& data = Data();
    // Counted from here, so that only the writes made by OpenGift are compared.
    int writes = Writes();
    PlayerGiftData::GiftResult result = data.OpenGift();
    EXPECT_FALSE(result.success);
    EXPECT_TRUE(result.itemReceipts.empty());
    EXPECT_EQ(data.GiftsOwned(), 0);
    EXPECT_EQ(data.GiftsOpened(), 0);
    EXPECT_EQ(data.GetGoalValue(GoalType::Gifts_Opened), 0);
    EXPECT_TRUE(random->draws.empty());
    EXPECT_EQ(Writes(), writes + 1);
}

TEST_F(GiftTest, AGiftOffersTheConsumablesThatRunLowAndAlwaysStars)
{
    // Two Double and five Revive are enough, and Health is missing, which counts as zero. The pool
    // therefore holds Health alone.
    PlayerData& data = LoadSave(SaveWith(R"({"id":1000,"count":2},{"id":2000,"count":5})", 1, 3));
    // After the two shuffle answers, 3 is the star roll and 0 the pick from the one-entry pool.
    random->integers = Then(KEEP_SKIN_ORDER, { 3, 0 });
    random->fractions = { 0.5f };

    PlayerGiftData::GiftResult result = data.OpenGift();
    EXPECT_TRUE(result.success);
    EXPECT_EQ(result.itemReceipts, (std::vector<R> { R::Consumable(ConsumableItemID::Health, 1), R::Stars(3) }));
    EXPECT_EQ(random->draws, Then(SKIN_SHUFFLE, { "Range(2,4)", "Value", "Range(0,1)" }));
    EXPECT_EQ(data.GiftsOwned(), 0);
    EXPECT_EQ(data.GiftsOpened(), 4);
    EXPECT_EQ(data.GetGoalValue(GoalType::Gifts_Opened), 1);
    EXPECT_FALSE(data.IsEggUnlocked(EggID::Present));

    // What was drawn is granted and stored.
    EXPECT_EQ(data.GetConsumableItemCount(ConsumableItemID::Health), 1);
    EXPECT_EQ(data.Currency(), 3);
    // Read back from the stored text, which shows that opening the gift also wrote the result.
    auto stored = JsonSerialize::Json::Deserialize<PlayerData>(StoredSave());
    EXPECT_EQ(stored.GiftsOpened(), 4);
    EXPECT_EQ(stored.GetConsumableItemCount(ConsumableItemID::Health), 1);
    EXPECT_EQ(stored.Currency(), 3);
}

TEST_F(GiftTest, TheStarsAreTwoOrThreeAndNowAndThenFour)
{
    struct Case {
        int range;
        float fraction;
        int stars;
        Draws draws;
    };
    // The second roll decides on the bonus: 0.9 still leaves the first roll standing, while 0.95
    // replaces it with four stars. The extra Range(4,5) can only give 4, as its upper bound is
    // exclusive.
    const Case cases[] = {
        { 2, 0.1f, 2, { "Range(2,4)", "Value" } },
        { 3, 0.9f, 3, { "Range(2,4)", "Value" } },
        { 2, 0.95f, 4, { "Range(2,4)", "Value", "Range(4,5)" } },
        { 3, 1.0f, 4, { "Range(2,4)", "Value", "Range(4,5)" } },
    };
    for (const Case& c : cases) {
        PlayerData& data = LoadSave(SaveWith(FULL_STOCK, 1, 0));
        // The random source lives through the whole loop, so the draws of the previous case have
        // to be cleared.
        random->draws.clear();
        random->integers = Then(KEEP_SKIN_ORDER, { c.range });
        random->fractions = { c.fraction };
        PlayerGiftData::GiftResult result = data.OpenGift();
        EXPECT_EQ(result.itemReceipts, std::vector<R> { R::Stars(c.stars) }) << c.range << " " << c.fraction;
        EXPECT_EQ(random->draws, Then(SKIN_SHUFFLE, c.draws)) << c.range << " " << c.fraction;
    }
}

TEST_F(GiftTest, FromTheFifthGiftOnThePresentEggComesUntilItIsOwned)
{
    // Three gifts were opened before, so the next three are the fourth, fifth and sixth. With full
    // stock and nothing giftable at level 1, the fourth holds stars alone.
    PlayerData& data = LoadSave(SaveWith(FULL_STOCK, 3, 3));
    PlayerGiftData::GiftResult fourth = data.OpenGift();
    EXPECT_EQ(fourth.itemReceipts.size(), 1u);

    PlayerGiftData::GiftResult fifth = data.OpenGift();
    ASSERT_FALSE(fifth.itemReceipts.empty());
    EXPECT_EQ(fifth.itemReceipts.front(), R::Egg(EggID::Present));
    EXPECT_EQ(fifth.itemReceipts.back().ItemType(), R::Type::Stars);
    EXPECT_TRUE(data.IsEggUnlocked(EggID::Present));

    PlayerGiftData::GiftResult sixth = data.OpenGift();
    EXPECT_EQ(std::count(sixth.itemReceipts.begin(), sixth.itemReceipts.end(), R::Egg(EggID::Present)), 0);
}

TEST_F(GiftTest, AddedGiftsAreCountedStampedAndCoolDownForAMinute)
{
    PlayerData& data = Data();
    EXPECT_FALSE(data.IsGiftOnCooldown());
    data.AddGifts(3);
    EXPECT_EQ(data.GiftsOwned(), 3);
    EXPECT_EQ(data.GetGoalValue(GoalType::Gifts_Received), 3);
    EXPECT_EQ(data.GiftData().PreviousGiftReceivedDate(), DateTime::Now());
    EXPECT_TRUE(data.IsGiftOnCooldown());
    // The cooldown ends at exactly 60 seconds: it still holds at 59 and is over one second later.
    clock().Advance(std::chrono::seconds(59));
    EXPECT_TRUE(data.IsGiftOnCooldown());
    clock().Advance(std::chrono::seconds(1));
    EXPECT_FALSE(data.IsGiftOnCooldown());

    auto stored = JsonSerialize::Json::Deserialize<PlayerData>(StoredSave());
    EXPECT_EQ(stored.GiftsOwned(), 3);
    EXPECT_EQ(stored.GetGoalValue(GoalType::Gifts_Received), 3);
}

TEST_F(GiftTest, TheGiftCountStopsAtTheTopOfItsRange)
{
    // Only 47 below the 32-bit maximum of 2147483647, so adding 1000 would overflow; the count
    // must stop at the maximum instead.
    PlayerData& data = LoadSave(SaveWith("", 2147483600, 0));
    data.AddGifts(1000);
    EXPECT_EQ(data.GiftsOwned(), std::numeric_limits<std::int32_t>::max());
}

TEST(GiftPick, OneGroupIsTakenOutUniformly)
{
    std::vector<std::vector<R>> none;
    // This test has no fixture to script the random source, so it installs one itself. That is
    // also what makes the cast below valid.
    engine::RunContext::Current().UseRandom(std::make_unique<ScriptedRandom>());
    EXPECT_FALSE(PlayerGiftData::PickRandomAndRemove(none));

    auto& random = static_cast<ScriptedRandom&>(engine::Services::Rng());
    // Answer 1 takes the second of three groups; the other two keep their order.
    random.integers = { 1 };
    std::vector<std::vector<R>> groups { { R::Stars(1) }, { R::Stars(2) }, { R::Stars(3) } };
    auto picked = PlayerGiftData::PickRandomAndRemove(groups);
    ASSERT_TRUE(picked);
    EXPECT_EQ(*picked, std::vector<R> { R::Stars(2) });
    EXPECT_EQ(groups, (std::vector<std::vector<R>> { { R::Stars(1) }, { R::Stars(3) } }));
    EXPECT_EQ(random.draws, Draws { "Range(0,3)" });
}

// Giftable, in catalogue order: avatar items hair_long (A), shirt_star (A, level 5), eyes_wide (B),
// mouth_grin (B), shirt_color_red (neither set); skins zof-cream (A), zof-sorbet (B), zof-midnight (A,
// level 6), zof-plain (neither).
class GiftLotteryTest : public ProgressionTest {
protected:
    GiftLotteryTest()
        : ProgressionTest(Catalogues::Gift)
    {
    }
};

TEST_F(GiftLotteryTest, SetAPicksWeighThreeTimesAndSetBPicksDrawFromTheSecondPool)
{
    PlayerData& data = LoadSave(SaveWith(FULL_STOCK, 1, 0, 5));
    // Both shuffles keep catalogue order (answers max - 1); the stars; then the pools.
    random->integers = { 4, 3, 2, 1, 3, 2, 1, 2, 1, 0 };
    random->fractions = { 0.f };

    PlayerGiftData::GiftResult result = data.OpenGift();
    EXPECT_EQ(random->draws,
        (Draws { "Range(0,5)", "Range(0,4)", "Range(0,3)", "Range(0,2)", "Range(0,4)", "Range(0,3)", "Range(0,2)", "Range(2,4)", "Value",
            "Range(0,6)", "Range(0,2)" }));
    // Receipts run first pool, second pool, stars, although the stars are rolled before either
    // pool is drawn from.
    EXPECT_EQ(result.itemReceipts, (std::vector<R> { R::Device("zof-cream"), R::Avatar("eyes_wide"), R::Stars(2) }));
    EXPECT_TRUE(data.IsDeviceSkinUnlocked("zof-cream"));
    EXPECT_TRUE(data.IsAvatarItemUnlocked("eyes_wide"));
    EXPECT_EQ(data.GetGoalValue(GoalType::Devices_Unlocked), 1);
    EXPECT_EQ(data.GetGoalValue(GoalType::Avatar_Items_Unlocked), 1);
}

TEST_F(GiftLotteryTest, ThePoolAlternatesTheAvatarAndSkinPicksThreeTimes)
{
    // Each position of the six-entry first pool, drawn in turn from a fresh save.
    const R expected[] = { R::Avatar("hair_long"), R::Device("zof-cream"), R::Avatar("hair_long"), R::Device("zof-cream"),
        R::Avatar("hair_long"), R::Device("zof-cream") };
    for (int position = 0; position < 6; ++position) {
        PlayerData& data = LoadSave(SaveWith(FULL_STOCK, 1, 0, 5));
        random->draws.clear();
        // Same script as above except for the ninth answer, which walks through the first pool.
        random->integers = { 4, 3, 2, 1, 3, 2, 1, 2, position, 0 };
        PlayerGiftData::GiftResult result = data.OpenGift();
        ASSERT_EQ(result.itemReceipts.size(), 3u);
        EXPECT_EQ(result.itemReceipts[0], expected[position]) << position;
    }
}

TEST_F(GiftLotteryTest, LowConsumablesShareTheFirstPoolWithTheCosmetics)
{
    PlayerData& data = LoadSave(SaveWith(R"({"id":1000,"count":1},{"id":2000,"count":0},{"id":3000,"count":9})", 1, 0, 5));
    // Pool: Double, Revive, then (hair_long, zof-cream) three times: eight entries; take the Revive.
    random->integers = { 4, 3, 2, 1, 3, 2, 1, 2, 1, 0 };
    PlayerGiftData::GiftResult result = data.OpenGift();
    ASSERT_EQ(random->draws.size(), 11u);
    // Seven shuffle draws and two star draws come first, so index 9 is the pick from the first
    // pool. Its bound of 8 is two low consumables plus six cosmetic entries.
    EXPECT_EQ(random->draws[9], "Range(0,8)");
    EXPECT_EQ(result.itemReceipts.front(), R::Consumable(ConsumableItemID::Revive, 1));
    EXPECT_EQ(data.GetConsumableItemCount(ConsumableItemID::Revive), 1);
}

TEST_F(GiftLotteryTest, TheShuffleDecidesWhichItemOfASetIsPicked)
{
    PlayerData& data = LoadSave(SaveWith(FULL_STOCK, 1, 0, 5));
    // Shuffled from the end, the last swap exchanges positions 0 and 1: shirt_star comes first.
    random->integers = { 4, 3, 2, 0, 3, 2, 1, 2, 0, 0 };
    PlayerGiftData::GiftResult result = data.OpenGift();
    EXPECT_EQ(result.itemReceipts[0], R::Avatar("shirt_star"));
    EXPECT_EQ(result.itemReceipts[1], R::Avatar("eyes_wide"));
}

TEST_F(GiftLotteryTest, ItemsAboveThePlayersLevelAreNeverDrawn)
{
    // At level 4 shirt_star (level 5) and zof-midnight (level 6) are skipped wherever the shuffle puts them.
    for (int first = 0; first < 5; ++first) {
        PlayerData& data = LoadSave(SaveWith(FULL_STOCK, 1, 0, 4));
        random->draws.clear();
        // The first swap of each shuffle brings a chosen item to the end, where the walk meets it last.
        random->integers = { first, 3, 2, 1, std::min(first, 3), 2, 1, 2 };
        PlayerGiftData::GiftResult result = data.OpenGift();
        for (const R& receipt : result.itemReceipts) {
            EXPECT_NE(receipt, R::Avatar("shirt_star")) << first;
            EXPECT_NE(receipt, R::Device("zof-midnight")) << first;
            EXPECT_NE(receipt, R::Avatar("shirt_color_red")) << first;
            EXPECT_NE(receipt, R::Device("zof-plain")) << first;
        }
    }
    PlayerData& data = LoadSave(SaveWith(FULL_STOCK, 1, 0, 5));
    // The control: at level 5 the same item is drawn, so it is the level that kept it out above.
    random->integers = { 4, 3, 2, 0, 3, 2, 1, 2, 0, 0 };
    EXPECT_EQ(data.OpenGift().itemReceipts.front(), R::Avatar("shirt_star")) << "drawn once the level is reached";
}

TEST_F(GiftLotteryTest, OwnedCosmeticsAreNotGiftedAgain)
{
    // Unscripted answers keep every list in order and take the last entry of each pool.
    PlayerData& data = LoadSave(SaveWith(FULL_STOCK, 4, 0, 5));
    // Each gift uses up one set-A and one set-B cosmetic until none is left. The last entry of a
    // pool is a skin while one can still be given, then an avatar item. zof-midnight needs level 6
    // and stays out at level 5, so the fourth gift has stars alone. Four gifts also stay short of
    // the fifth, which would bring the Present egg.
    const std::vector<R> expected[] = {
        { R::Device("zof-cream"), R::Device("zof-sorbet"), R::Stars(3) },
        { R::Avatar("hair_long"), R::Avatar("eyes_wide"), R::Stars(3) },
        { R::Avatar("shirt_star"), R::Avatar("mouth_grin"), R::Stars(3) },
        { R::Stars(3) },
    };
    for (const auto& receipts : expected)
        EXPECT_EQ(data.OpenGift().itemReceipts, receipts);
    EXPECT_EQ(data.GetGoalValue(GoalType::Avatar_Items_Unlocked), 4);
    EXPECT_EQ(data.GetGoalValue(GoalType::Devices_Unlocked), 2);
}

} // namespace
