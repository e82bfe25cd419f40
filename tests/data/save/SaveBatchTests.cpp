#include "SaveTestEnvironment.h"

#include "tests/support/SaveWrites.h"

#include <functional>
#include <stdexcept>
#include <vector>

namespace {

class SaveBatchTest : public SaveTestEnvironment {
protected:
    void SetUp() override
    {
        SaveTestEnvironment::SetUp();
        writes.emplace();
    }

    // A first write, so that the store holds a record to go back to.
    void StoreFirst()
    {
        PlayerData::Data().SetPlayerName("KEPT");
        writes->Clear();
    }

    void TearDown() override
    {
        writes.reset();
        SaveTestEnvironment::TearDown();
    }

    static PlayerData Stored(const std::string& text) { return SaveWrites::Read(text); }

    std::optional<SaveWrites> writes;
};

TEST_F(SaveBatchTest, NestedBatchesWriteOnceWhenTheOutermostEnds)
{
    StoreFirst();
    PlayerData& data = PlayerData::Data();
    {
        PlayerData::SaveBatch outer;
        data.AddCurrency(5);
        {
            PlayerData::SaveBatch inner;
            data.UnlockEgg(EggID::Cool);
            data.AddGifts(2);
        }
        EXPECT_TRUE(writes->Writes().empty()) << "an inner batch's end writes nothing";
        data.SetPlayerName("AFTER");
        EXPECT_TRUE(writes->Writes().empty());
    }
    ASSERT_EQ(writes->Writes().size(), 1u);
    PlayerData stored = Stored(writes->Writes()[0]);
    EXPECT_EQ(stored.Currency(), 5);
    EXPECT_TRUE(stored.IsEggUnlocked(EggID::Cool));
    EXPECT_EQ(stored.GiftsOwned(), 2);
    EXPECT_EQ(stored.GetGoalValue(GoalType::Gifts_Received), 2);
    EXPECT_EQ(stored.PlayerName(), "AFTER");
    EXPECT_FALSE(PlayerData::SaveBatch::IsOpen());

    // A batch in which nothing asked to be written writes nothing.
    {
        PlayerData::SaveBatch idle;
    }
    EXPECT_EQ(writes->Writes().size(), 1u);
}

// An operation whose record counts goals and flags as it changes writes it once, whole, with no batch
// of the caller's around it.
TEST_F(SaveBatchTest, EachRecordOperationIsOneWholeWriteWithoutABatch)
{
    struct Row {
        const char* name;
        std::function<void(PlayerData&)> step;
        // What the step must change, read from a stored record (a copy, as the readers are not const).
        std::function<std::vector<long long>(PlayerData&)> parts;
    };
    auto goal = [](PlayerData& record, GoalType type) -> long long { return record.GetGoalValue(type); };
    const Row rows[] = {
        { "using an item", [](PlayerData& data) { ASSERT_TRUE(data.TryUseItem(ConsumableItemID::Double)); },
            [goal](PlayerData& record) -> std::vector<long long> {
                return { record.GetConsumableItemCount(ConsumableItemID::Double), record.HasProgressFlag(ProgressFlag::Item_Double_Used),
                    goal(record, GoalType::Item_Double_Used) };
            } },
        { "unlocking an avatar item", [](PlayerData& data) { data.UnlockAvatarItem("hair_long"); },
            [goal](PlayerData& record) -> std::vector<long long> {
                return { record.IsAvatarItemUnlocked("hair_long"), goal(record, GoalType::Avatar_Items_Unlocked) };
            } },
        { "unlocking a background", [](PlayerData& data) { data.UnlockBackground("lodge"); },
            [goal](PlayerData& record) -> std::vector<long long> {
                return { record.IsBackgroundUnlocked("lodge"), goal(record, GoalType::Backgrounds_Unlocked) };
            } },
        { "unlocking an egg", [](PlayerData& data) { data.UnlockEgg(EggID::Cool); },
            [goal](PlayerData& record) -> std::vector<long long> {
                return { record.IsEggUnlocked(EggID::Cool), goal(record, GoalType::Eggs_Found_Total) };
            } },
        { "unlocking a device skin", [](PlayerData& data) { data.UnlockDeviceSkin("badge-cream"); },
            [goal](PlayerData& record) -> std::vector<long long> {
                return { record.IsDeviceSkinUnlocked("badge-cream"), goal(record, GoalType::Devices_Unlocked) };
            } },
        { "recording a hatch", [](PlayerData& data) { data.RecordCreatureHatched(CreatureID::Shadow); },
            [goal](PlayerData& record) -> std::vector<long long> {
                return { record.GetCreatureHatchCount(CreatureID::Shadow), goal(record, GoalType::Zofs_Hatched_Total),
                    goal(record, GoalType::Zofs_Hatched_Unique) };
            } },
        { "recording a trade-in", [](PlayerData& data) { data.RecordCreatureTradedIn(CreatureID::Shadow); },
            [goal](PlayerData& record) -> std::vector<long long> {
                return { record.GetCreatureTradedInCount(CreatureID::Shadow), goal(record, GoalType::Zofs_Traded_Total),
                    goal(record, GoalType::Zofs_Traded_Unique) };
            } },
    };
    StoreFirst();
    PlayerData::Data().ItemData().AddConsumable(ConsumableItemID::Double, 2);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_FALSE(PlayerData::SaveBatch::IsOpen());
        writes->ExpectWholeOrNone(
            row.name,
            [&row](const PlayerData& record) {
                PlayerData copy = record;
                return row.parts(copy);
            },
            [&row] { row.step(PlayerData::Data()); });
        EXPECT_EQ(writes->Writes().size(), 1u);
    }
}

// A step that throws half-way: whether the throw leaves from inside a nested batch or only from
// the outermost, and whether or not the step had asked for a write yet, nothing is written and the
// loaded record is back to the stored one, so that the next write carries no part of the step.
TEST_F(SaveBatchTest, AStepEndedByAnExceptionIsNotWrittenAndIsTakenBack)
{
    struct Case {
        const char* name;
        bool nested;
        bool writtenBeforeTheThrow;
    };
    StoreFirst();
    const Case cases[] = {
        { "outermost, after writes", false, true },
        { "from an inner batch", true, true },
        { "before any write", false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData& data = PlayerData::Data();
        const int stars = data.Currency();
        data.IncrementTotalPlayTime(3);
        const double playTime = data.TotalPlayTime();
        // What points into the record (a device's creature) must still point at the record's parts.
        PlayerDeviceSlotData& slot = data.CurrentDevicesData().GetSlot(0);
        const std::string skin = slot.deviceSkinID;
        writes->Clear();
        try {
            PlayerData::SaveBatch step;
            if (c.writtenBeforeTheThrow) {
                data.AddCurrency(30);
                data.UnlockBackground("lodge");
            } else {
                data.ItemData().AddConsumable(ConsumableItemID::Double, 3);
            }
            std::optional<PlayerData::SaveBatch> inner;
            if (c.nested)
                inner.emplace();
            slot.deviceSkinID = "half";
            data.SetPlayerName("HALF");
            throw std::runtime_error("cut short");
        } catch (const std::runtime_error&) {
        }
        EXPECT_TRUE(writes->Writes().empty());
        EXPECT_FALSE(PlayerData::SaveBatch::IsOpen());
        EXPECT_EQ(&PlayerData::Data(), &data) << "taken back in place";
        ASSERT_EQ(&data.CurrentDevicesData().GetSlot(0), &slot) << "taken back in place";
        EXPECT_EQ(slot.deviceSkinID, skin);
        EXPECT_EQ(data.Currency(), stars);
        EXPECT_FALSE(data.IsBackgroundUnlocked("lodge"));
        EXPECT_EQ(data.GetConsumableItemCount(ConsumableItemID::Double), 0);
        EXPECT_EQ(data.PlayerName(), "KEPT");
        EXPECT_EQ(data.TotalPlayTime(), playTime) << "play time is no part of a step";

        // The next step is written without the one cut short.
        data.AddGifts(1);
        ASSERT_EQ(writes->Writes().size(), 1u);
        PlayerData stored = Stored(writes->Writes()[0]);
        EXPECT_EQ(stored.Currency(), stars);
        EXPECT_EQ(stored.PlayerName(), "KEPT");
        EXPECT_EQ(stored.GetConsumableItemCount(ConsumableItemID::Double), 0);
    }
}

// An exception caught inside the batch is the catcher's: the step goes on and is written whole.
TEST_F(SaveBatchTest, AnExceptionCaughtInsideTheBatchLetsTheStepBeWritten)
{
    StoreFirst();
    PlayerData& data = PlayerData::Data();
    {
        PlayerData::SaveBatch step;
        data.AddCurrency(4);
        try {
            PlayerData::SaveBatch inner;
            data.AddGifts(1);
            throw std::runtime_error("mended");
        } catch (const std::runtime_error&) {
        }
        EXPECT_TRUE(writes->Writes().empty());
        data.SetPlayerName("DONE");
    }
    ASSERT_EQ(writes->Writes().size(), 1u);
    PlayerData stored = Stored(writes->Writes()[0]);
    EXPECT_EQ(stored.Currency(), 4);
    EXPECT_EQ(stored.GiftsOwned(), 1);
    EXPECT_EQ(stored.PlayerName(), "DONE");
}

// Before anything was ever written there is no stored record: a step cut short goes back to a new one.
TEST_F(SaveBatchTest, WithNothingStoredAStepCutShortGoesBackToANewRecord)
{
    PlayerData& data = PlayerData::Data();
    ASSERT_EQ(writes->Stored(), "");
    try {
        PlayerData::SaveBatch step;
        data.AddCurrency(9);
        throw std::runtime_error("cut short");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(writes->Writes().empty());
    EXPECT_EQ(data.Currency(), 0);
    EXPECT_EQ(data.PlayerName(), "PLAYER NAME");
}

} // namespace
