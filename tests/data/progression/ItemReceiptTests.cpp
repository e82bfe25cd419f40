/*
 * Checks item receipts from their JSON form to their effect on the player's data. A receipt has a
 * kind plus the fields that kind needs; ProcessItemReceipt turns it into stock, gifts, unlocks or
 * stars and counts the matching goal. The tests compare live data with the stored save parsed
 * again, and count writes to see when saving happens. The later ones spend items through
 * TryUseItem, which lowers the stock and sets the item's flag and goal. Most rules here concern
 * limits: the stock range, counts of zero or less, and ids or kinds without a configuration.
 */
#include "ProgressionTestEnvironment.h"

#include "engine/core/Log.h"
#include "foundation/messaging/Messenger.h"

#include <functional>
#include <limits>

namespace {

using ReceiptTest = ProgressionTest;

TEST(ItemReceiptFormat, FactoriesSetOnlyTheFieldsOfTheirKindInTheSavedOrder)
{
    struct Case {
        ItemReceipt receipt;
        const char* json;
    };
    // The strings fix both the field order and the numbers of the kinds, so reordering members or
    // renumbering an enum breaks the comparison. Device and DeviceSkinFamily both use
    // _deviceSkinID and differ just in _type, 100 against 500.
    const Case cases[] = {
        { ItemReceipt::Consumable(ConsumableItemID::Revive, 2),
            R"({"_type":0,"_consumableItemID":2000,"_avatarSkinID":"","_backgroundID":"","_deviceSkinID":"","_eggID":0,"_count":2})" },
        { ItemReceipt::Gifts(3),
            R"({"_type":10,"_consumableItemID":0,"_avatarSkinID":"","_backgroundID":"","_deviceSkinID":"","_eggID":0,"_count":3})" },
        { ItemReceipt::Device("zof-cream"),
            R"({"_type":100,"_consumableItemID":0,"_avatarSkinID":"","_backgroundID":"","_deviceSkinID":"zof-cream","_eggID":0,"_count":0})" },
        { ItemReceipt::Avatar("hair_long"),
            R"({"_type":110,"_consumableItemID":0,"_avatarSkinID":"hair_long","_backgroundID":"","_deviceSkinID":"","_eggID":0,"_count":0})" },
        { ItemReceipt::Background("lodge"),
            R"({"_type":120,"_consumableItemID":0,"_avatarSkinID":"","_backgroundID":"lodge","_deviceSkinID":"","_eggID":0,"_count":0})" },
        { ItemReceipt::Egg(EggID::Cool),
            R"({"_type":200,"_consumableItemID":0,"_avatarSkinID":"","_backgroundID":"","_deviceSkinID":"","_eggID":100,"_count":0})" },
        { ItemReceipt::DeviceSlot(),
            R"({"_type":300,"_consumableItemID":0,"_avatarSkinID":"","_backgroundID":"","_deviceSkinID":"","_eggID":0,"_count":0})" },
        { ItemReceipt::Stars(4),
            R"({"_type":400,"_consumableItemID":0,"_avatarSkinID":"","_backgroundID":"","_deviceSkinID":"","_eggID":0,"_count":4})" },
        { ItemReceipt::DeviceSkinFamily("badge"),
            R"({"_type":500,"_consumableItemID":0,"_avatarSkinID":"","_backgroundID":"","_deviceSkinID":"badge","_eggID":0,"_count":0})" },
    };
    for (const Case& c : cases) {
        // The table is const, so serialization gets a mutable copy.
        ItemReceipt receipt = c.receipt;
        EXPECT_EQ(JsonSerialize::Json::Serialize(receipt), c.json);
        // The way back matters as well: reading the text must give a receipt equal to the one the
        // factory made.
        EXPECT_EQ(JsonSerialize::Json::Deserialize<ItemReceipt>(c.json), c.receipt) << c.json;
    }
}

TEST(ItemReceiptFormat, AnAuthoredReceiptMayNameOnlyItsOwnFields)
{
    // Fields left out of the text keep their defaults, so a kind and a count are enough to equal
    // Stars(15).
    auto receipt = JsonSerialize::Json::Deserialize<ItemReceipt>(R"({"_type":400,"_count":15})");
    EXPECT_EQ(receipt, ItemReceipt::Stars(15));
}

TEST(ItemKeys, TextsAndIconComeFromTheLowerCaseName)
{
    EXPECT_EQ(PlayerItemData::GetItemNameLocKey(ConsumableItemID::Double), "items/double/name");
    // The plural key ends in "name plural", with a space and not a slash or underscore.
    EXPECT_EQ(PlayerItemData::GetItemNamePluralLocKey(ConsumableItemID::Revive), "items/revive/name plural");
    EXPECT_EQ(PlayerItemData::GetItemDescriptionLocKey(ConsumableItemID::Health), "items/health/description");
    EXPECT_EQ(PlayerItemData::GetItemIconPath(ConsumableItemID::Double), "Items/img_item_double");
}

TEST_F(ReceiptTest, EveryKindGrantsWhatItNames)
{
    struct Case {
        const char* name;
        ItemReceipt receipt;
        // Takes the data as a parameter so that the same check can run twice, on the live object
        // and on the one parsed from the save.
        std::function<void(PlayerData&)> check;
    };
    const Case cases[] = {
        { "consumable", ItemReceipt::Consumable(ConsumableItemID::Health, 2),
            [](PlayerData& data) { EXPECT_EQ(data.GetConsumableItemCount(ConsumableItemID::Health), 2); } },
        { "gifts", ItemReceipt::Gifts(2),
            [](PlayerData& data) {
                EXPECT_EQ(data.GiftsOwned(), 2);
                // A gift receipt raises two numbers, the gifts owned and the goal of gifts
                // received. They are separate: loading owned gifts does not raise the goal.
                EXPECT_EQ(data.GetGoalValue(GoalType::Gifts_Received), 2);
            } },
        { "device skin", ItemReceipt::Device("zof-midnight"),
            [](PlayerData& data) {
                EXPECT_TRUE(data.IsDeviceSkinUnlocked("zof-midnight"));
                EXPECT_EQ(data.GetGoalValue(GoalType::Devices_Unlocked), 1);
            } },
        { "avatar item", ItemReceipt::Avatar("hair_long"),
            [](PlayerData& data) {
                EXPECT_TRUE(data.IsAvatarItemUnlocked("hair_long"));
                EXPECT_EQ(data.GetGoalValue(GoalType::Avatar_Items_Unlocked), 1);
            } },
        { "background", ItemReceipt::Background("lodge"),
            [](PlayerData& data) {
                EXPECT_TRUE(data.IsBackgroundUnlocked("lodge"));
                EXPECT_EQ(data.GetGoalValue(GoalType::Backgrounds_Unlocked), 1);
            } },
        { "egg", ItemReceipt::Egg(EggID::Cool),
            [](PlayerData& data) {
                EXPECT_TRUE(data.IsEggUnlocked(EggID::Cool));
                // The value is 2 because a new save already counts its first egg.
                EXPECT_EQ(data.GetGoalValue(GoalType::Eggs_Found_Total), 2);
            } },
        { "stars", ItemReceipt::Stars(4),
            [](PlayerData& data) {
                EXPECT_EQ(data.Currency(), 4);
                EXPECT_EQ(data.GetGoalValue(GoalType::Player_Stars_Obtained), 4);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the loaded data before each case, so the reference has to be fetched anew from
        // Data() and none is carried over from the case before.
        PlayerData::Unload();
        PlayerData& data = Data();
        data.ProcessItemReceipt(c.receipt);
        c.check(data);
        // What the grant changed is in the stored save.
        auto stored = JsonSerialize::Json::Deserialize<PlayerData>(StoredSave());
        c.check(stored);
    }
}

TEST_F(ReceiptTest, KindsThatGrantNothingLeaveTheSaveAsItWas)
{
    PlayerData& data = Data();
    // A real grant comes first, so that there is a stored save to compare with afterwards.
    data.ProcessItemReceipt(ItemReceipt::Stars(1));
    std::string before = StoredSave();
    int visibleSlots = data.GetDeviceSlotsVisibleCount();

    engine::LogCapture log;
    // Both kinds leave the save untouched, but they differ in the log: a device slot passes
    // silently, while a skin family reports an error.
    data.ProcessItemReceipt(ItemReceipt::DeviceSlot());
    data.ProcessItemReceipt(ItemReceipt::DeviceSkinFamily("badge"));
    EXPECT_EQ(StoredSave(), before);
    EXPECT_EQ(data.GetDeviceSlotsVisibleCount(), visibleSlots) << "slots follow from the level alone";
    EXPECT_TRUE(log.ContainsExactly(
        engine::LogLevel::Error, "[PlayerItemData] ItemTransactionObject.Type.DeviceSkinFamily has not been configured!"));
    // Exactly one error, so the device slot receipt above must not have logged one.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(ReceiptTest, EachGrantWritesOnceAndABatchOfGrantsOnceAtItsEnd)
{
    PlayerData& data = Data();
    data.ProcessItemReceipt(ItemReceipt::Stars(1));
    // The baseline follows a first grant, so that the counts below cover just the grants under
    // test.
    int writes = Writes();
    // Stars count their goal, gifts theirs: still one write each.
    data.ProcessItemReceipt(ItemReceipt::Stars(2));
    data.ProcessItemReceipt(ItemReceipt::Gifts(1));
    // Each grant changes a balance and a goal, yet the two together add 2 writes and not 4.
    EXPECT_EQ(Writes(), writes + 2);
    writes = Writes();
    {
        // Holds back writes while it is in scope. The inner braces matter: the batch ends at the
        // closing one, and the single write happens there.
        PlayerData::SaveBatch batch;
        data.ProcessItemReceipt(ItemReceipt::Consumable(ConsumableItemID::Double, 1));
        // A receipt that grants nothing sits between two real ones to show that it does not end
        // the batch early.
        data.ProcessItemReceipt(ItemReceipt::DeviceSlot());
        data.ProcessItemReceipt(ItemReceipt::Consumable(ConsumableItemID::Double, 1));
        EXPECT_EQ(Writes(), writes);
    }
    EXPECT_EQ(Writes(), writes + 1);
    // Both grants made inside the batch are in that one write, so the stored stock is 2.
    EXPECT_EQ(JsonSerialize::Json::Deserialize<PlayerData>(StoredSave()).GetConsumableItemCount(ConsumableItemID::Double), 2);
}

TEST_F(ReceiptTest, StockStaysWithinItsRange)
{
    PlayerData& data = Data();
    data.ProcessItemReceipt(ItemReceipt::Consumable(ConsumableItemID::Double, 20000));
    // 20000 is cut to the upper limit of 9999 rather than refused.
    EXPECT_EQ(data.GetConsumableItemCount(ConsumableItemID::Double), 9999);
    // Adding the largest 32-bit value to 9999 would overflow a plain 32-bit sum, so this checks
    // that the limit holds without wrapping to a negative stock.
    data.ProcessItemReceipt(ItemReceipt::Consumable(ConsumableItemID::Double, std::numeric_limits<std::int32_t>::max()));
    EXPECT_EQ(data.GetConsumableItemCount(ConsumableItemID::Double), 9999);

    // Taking 5 from an empty stock stops at 0 instead of going negative.
    data.ItemData().AddConsumable(ConsumableItemID::Revive, -5);
    EXPECT_EQ(data.GetConsumableItemCount(ConsumableItemID::Revive), 0);
    // None must not become an entry in the stock, even with a positive count.
    data.ItemData().AddConsumable(ConsumableItemID::None, 5);
    EXPECT_FALSE(data.ItemData().ContainsKey(ConsumableItemID::None));
    EXPECT_EQ(data.GetConsumableItemCount(ConsumableItemID::None), 0);
}

TEST_F(ReceiptTest, CountedGrantsOfNothingOrLessAreIgnored)
{
    // Starts with 4 items and 2 gifts, so a negative count that was wrongly applied would show as
    // a loss; from an empty stock the lower limit of 0 could hide it.
    PlayerData& data = LoadSave(R"({"_itemData":{"_items":[{"id":1000,"count":4}]},"_giftData":{"_giftsOwned":2}})");
    for (int count : { 0, -3 }) {
        data.ProcessItemReceipt(ItemReceipt::Consumable(ConsumableItemID::Double, count));
        data.ProcessItemReceipt(ItemReceipt::Gifts(count));
        // Calls the gift method directly too, so the rule is checked with and without a receipt in
        // between.
        data.AddGifts(count);
    }
    EXPECT_EQ(data.GetConsumableItemCount(ConsumableItemID::Double), 4);
    EXPECT_EQ(data.GiftsOwned(), 2);
    EXPECT_EQ(data.GetGoalValue(GoalType::Gifts_Received), 0);
}

TEST_F(ReceiptTest, UsingAnItemSetsItsFlagCountsItsGoalAndLowersTheStock)
{
    // A single item, so the first use empties the stock and the second has to be refused.
    PlayerData& data = LoadSave(R"({"_itemData":{"_items":[{"id":2000,"count":1}]}})");
    EXPECT_TRUE(data.CanUseItem(ConsumableItemID::Revive));
    int writes = Writes();
    EXPECT_TRUE(data.TryUseItem(ConsumableItemID::Revive));
    EXPECT_EQ(data.GetConsumableItemCount(ConsumableItemID::Revive), 0);
    EXPECT_TRUE(data.HasProgressFlag(ProgressFlag::Item_Revive_Used));
    EXPECT_EQ(data.GetGoalValue(GoalType::Item_Revive_Used), 1);
    EXPECT_FALSE(data.CanUseItem(ConsumableItemID::Revive));

    int afterUse = Writes();
    // Asks for at least one write without fixing how many a successful use makes. The refused use
    // below is held to exactly one.
    EXPECT_GT(afterUse, writes);
    EXPECT_FALSE(data.TryUseItem(ConsumableItemID::Revive));
    EXPECT_EQ(Writes(), afterUse + 1) << "a refused use still writes";
    // The refusal leaves the goal at 1, and the analytics list likewise keeps a single event after
    // two attempts.
    EXPECT_EQ(data.GetGoalValue(GoalType::Item_Revive_Used), 1);
    EXPECT_EQ(analytics.events, std::vector<std::string> { "ItemUsed:Revive" });

    auto stored = JsonSerialize::Json::Deserialize<PlayerData>(StoredSave());
    EXPECT_EQ(stored.GetConsumableItemCount(ConsumableItemID::Revive), 0);
    EXPECT_TRUE(stored.HasProgressFlag(ProgressFlag::Item_Revive_Used));
}

TEST_F(ReceiptTest, EachItemHasItsOwnFlagAndGoal)
{
    struct Case {
        ConsumableItemID id;
        ProgressFlag flag;
        GoalType goal;
    };
    PlayerData& data = LoadSave(R"({"_itemData":{"_items":[{"id":1000,"count":1},{"id":2000,"count":1},{"id":3000,"count":1}]}})");
    for (Case c : { Case { ConsumableItemID::Double, ProgressFlag::Item_Double_Used, GoalType::Item_Double_Used },
             Case { ConsumableItemID::Revive, ProgressFlag::Item_Revive_Used, GoalType::Item_Revive_Used },
             Case { ConsumableItemID::Health, ProgressFlag::Item_Health_Used, GoalType::Item_Health_Used } }) {
        // Checked before each use, so the test fails if an earlier item in the loop has set this
        // item's flag.
        EXPECT_FALSE(data.HasProgressFlag(c.flag)) << EnumName(c.id);
        EXPECT_TRUE(data.TryUseItem(c.id)) << EnumName(c.id);
        EXPECT_TRUE(data.HasProgressFlag(c.flag)) << EnumName(c.id);
        EXPECT_EQ(data.GetGoalValue(c.goal), 1) << EnumName(c.id);
    }
}

TEST_F(ReceiptTest, NothingIsUsedWithoutStockOrItem)
{
    PlayerData& data = Data();
    EXPECT_FALSE(data.CanUseItem(ConsumableItemID::None));
    EXPECT_FALSE(data.TryUseItem(ConsumableItemID::None));
    // Health is a real item with no stock, whereas None is no item at all; both are refused, and
    // no flag is set.
    EXPECT_FALSE(data.TryUseItem(ConsumableItemID::Health));
    EXPECT_FALSE(data.ItemData().ContainsKey(ConsumableItemID::Health)) << "a refused use creates no entry";
    EXPECT_FALSE(data.HasProgressFlag(ProgressFlag::Item_Health_Used));
}

TEST_F(ReceiptTest, AnItemTheGameDoesNotKnowIsUsedWithoutAFlag)
{
    // The save holds an id without a configuration. Loading keeps the entry and its count instead
    // of dropping it.
    PlayerData& data = LoadSave(R"({"_itemData":{"_items":[{"id":4000,"count":2}]}})");
    engine::LogCapture log;
    EXPECT_TRUE(data.TryUseItem(static_cast<ConsumableItemID>(4000)));
    // The use still succeeds and lowers the stock from 2 to 1; what is left out is the flag.
    EXPECT_EQ(data.GetConsumableItemCount(static_cast<ConsumableItemID>(4000)), 1);
    // The id has no name to print, so the warning shows its number.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[PlayerItemData] ConsumableItemID.4000 has not been configured"));
    // None of the known flags may be set in place of the missing one.
    for (ProgressFlag flag : { ProgressFlag::Item_Double_Used, ProgressFlag::Item_Revive_Used, ProgressFlag::Item_Health_Used })
        EXPECT_FALSE(data.HasProgressFlag(flag));
}

} // namespace
