/*
 * Follows a creature's record through egg choice, death and trade-in, then through starts that
 * find a trade-in written or left open, and ends with the model shown for an empty slot. The tests
 * compare the live device with what Saved() reads back, and count writes through
 * prefs().SaveCount() to show that changes which belong together are stored together. Slot data is
 * prepared before MakeScene, since the recovery under test happens as the scene starts. Screen
 * changes and message requests are recorded, so their order and number can be checked as well.
 */
#include "tests/pet/DeviceSceneTest.h"

#include "data/catalogues/DeviceDatabase.h"
#include "engine/core/Log.h"
#include "engine/ui/widgets/Button.h"
#include "pet/device/NoneDevice.h"

namespace {

using HistoryState = PlayerCreatureHistoryData::HistoryState;

// The manager pointer stays null until a test assigns the result of MakeScene, so Focused() may be
// called only after that.
class DeviceLifeCycleTest : public DeviceSceneTest {
protected:
    void SetUp() override
    {
        DeviceSceneTest::SetUp();
        *DeviceServices::PlayMessageOnce = [this](TextMessageID id) {
            // Each request adds an entry, repeats included, so comparing the whole list also shows
            // that a message was asked for just once.
            messages.push_back(id);
            return true;
        };
    }

    // Slot 0 with the default device and a hatched creature with some experience, before the scene.
    static void HatchedInSlot0(int familyLineage = 0)
    {
        PlayerCurrentDevicesData::DeviceData& slot = Slot(0);
        slot.deviceSkinID = DeviceDatabase::DeviceDefault;
        slot.creatureData.familyLineageLength = familyLineage;
        // The container works directly on the slot's record, so Init and Hatch change the slot
        // itself and the experience can be set on it afterwards.
        CreatureDataContainer creature(slot.creatureData);
        creature.Init(EggID::Plain);
        creature.Hatch(CreatureID::Default);
        slot.creatureData.experience = 250;
        PlayerData::Save();
    }

    Device& Focused() { return *manager->CurrentDevice(); }

    DeviceManager* manager = nullptr;
    std::vector<TextMessageID> messages;
};

} // namespace

TEST_F(DeviceLifeCycleTest, ChoosingAnEggInitialisesTheSlotOnceInOneWrite)
{
    manager = &MakeScene();
    DeviceDataContainer& data = *Focused().Data();
    PlayerData::Data().UnlockEgg(EggID::Spotted);
    // Counted after UnlockEgg, so that a write made by the unlocking would not be taken for one
    // made by the selection.
    int writes = prefs().SaveCount();
    data.HandleCreatureEggSelected(EggID::Spotted);
    EXPECT_EQ(prefs().SaveCount(), writes + 1);
    PlayerData stored = Saved();
    EXPECT_TRUE(stored.CurrentDevicesData().GetSlot(0).creatureData.isInitialized);
    EXPECT_EQ(stored.CurrentDevicesData().GetSlot(0).creatureData.eggID, EggID::Spotted);

    engine::LogCapture log;
    // The slot already holds an egg, so this choice must be refused with a warning and leave
    // Spotted in place.
    data.HandleCreatureEggSelected(EggID::Plain);
    EXPECT_EQ(data.CreatureRecord().EggID(), EggID::Spotted);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "already been initialized"));
}

TEST_F(DeviceLifeCycleTest, ADeathWritesOneHistoryEntryAndLosesTheDeviceAfterTheScreenLeft)
{
    HatchedInSlot0();
    manager = &MakeScene();
    Device& device = Focused();
    // Made visible first, so that finding it hidden after the death proves that the device hid it.
    device.CreatureDisplay()->SetVisible(true);
    device.HandleMurderFromGraveyard();
    ASSERT_EQ(device.Data()->CreatureRecord().FailState(), CreatureFailState::Dead);

    // The count is taken after the murder, so the single write expected below belongs to the
    // burial alone.
    int writes = prefs().SaveCount();
    device.HandleCreatureDeath("/data/history_2026.03.01[12.00.00.000].png");
    EXPECT_EQ(prefs().SaveCount(), writes + 1);
    EXPECT_FALSE(device.CreatureDisplay()->Visible());
    ASSERT_FALSE(ScreenOf(device).screens.empty());
    EXPECT_EQ(ScreenOf(device).screens.back(), Screens::Start);
    // The default skin was still on when the Start screen opened, while the stored slot already
    // says "none" below. Together they show the order: first the screen leaves, then the device is
    // lost.
    EXPECT_EQ(ScreenOf(device).skinAtLastScreen, DeviceDatabase::DeviceDefault);

    PlayerData stored = Saved();
    ASSERT_EQ(stored.CreatureHistoryCount(), 1);
    const auto& entry = *stored.GetCreatureHistoryAtIndex(0);
    EXPECT_EQ(entry.State(), HistoryState::Failed);
    EXPECT_EQ(entry.PhotoPath(), "history_2026.03.01[12.00.00.000].png") << "the photo is named by its file name";
    EXPECT_EQ(stored.CurrentDevicesData().GetSlot(0).deviceSkinID, "none");
    EXPECT_FALSE(stored.CurrentDevicesData().GetSlot(0).creatureData.isInitialized);

    // Burying again finds an empty record: still one entry.
    device.HandleCreatureDeath("/data/history_again.png");
    EXPECT_EQ(Saved().CreatureHistoryCount(), 1);
}

TEST_F(DeviceLifeCycleTest, ATradeInPaysStarsExperienceCountAndHistoryOnceInOneWrite)
{
    HatchedInSlot0(2);
    manager = &MakeScene();
    Device& device = Focused();
    PlayerData& player = PlayerData::Data();
    // Balances are noted before the trade and compared as differences, so the test does not depend
    // on what a new player starts with.
    const int stars = player.Currency();
    const int experience = player.PlayerLevelExperience();
    const int traded = player.GetCreatureTradedInCount(CreatureID::Default);

    int writes = prefs().SaveCount();
    device.PrepareTradeIn(9, "/data/history_trade.png", 30);
    // One write carries payment, history entry and emptied slot, so a stop at any moment cannot
    // leave the stars paid with the creature still there, or the creature gone without payment.
    EXPECT_EQ(prefs().SaveCount(), writes + 1);

    PlayerData stored = Saved();
    EXPECT_EQ(stored.Currency(), stars + 9);
    EXPECT_EQ(stored.PlayerLevelExperience(), experience + 30);
    EXPECT_EQ(stored.GetCreatureTradedInCount(CreatureID::Default), traded + 1);
    EXPECT_TRUE(stored.HasProgressFlag(ProgressFlag::Traded_A_Zof));
    ASSERT_EQ(stored.CreatureHistoryCount(), 1);
    EXPECT_EQ(stored.GetCreatureHistoryAtIndex(0)->State(), HistoryState::TradedIn);
    EXPECT_EQ(stored.GetCreatureHistoryAtIndex(0)->Experience(), 250);
    const PlayerCreatureData& next = stored.CurrentDevicesData().GetSlot(0).creatureData;
    EXPECT_FALSE(next.isInitialized);
    // The family line outlives the creature: the slot began with length 2, and the trade-in hands
    // 3 to the next record.
    EXPECT_EQ(next.familyLineageLength, 3);
    EXPECT_NE(next.currentActivity, CreatureActivity::Trading_In);
    // A trade-in keeps the device in its slot, whereas a death sets the skin to "none".
    EXPECT_EQ(stored.CurrentDevicesData().GetSlot(0).deviceSkinID, DeviceDatabase::DeviceDefault);
    EXPECT_EQ(device.Data()->CreatureRecord().FamilyLineage(), 3);

    // A second call for the creature that already left pays nothing.
    device.PrepareTradeIn(9, "/data/history_trade.png", 30);
    EXPECT_EQ(Saved().Currency(), stars + 9);
    EXPECT_EQ(Saved().CreatureHistoryCount(), 1);

    writes = prefs().SaveCount();
    // Doubling pays the same 9 stars once more, which makes 9 + 9 = 18 above the starting balance,
    // again in one write.
    device.DoubleTradeInStars(9);
    EXPECT_EQ(prefs().SaveCount(), writes + 1);
    EXPECT_EQ(Saved().Currency(), stars + 18);
}

TEST_F(DeviceLifeCycleTest, TheEndOfATradeInOpensEggSelectionAndAsksForTheFirstTradeMessage)
{
    HatchedInSlot0();
    manager = &MakeScene();
    Frame();
    Device& device = Focused();
    // Ensures that the start itself asked for no message, so the one found at the end comes from
    // FinalizeTradeIn.
    ASSERT_TRUE(messages.empty());
    device.PrepareTradeIn(5, "/data/history_trade.png");
    device.CreatureDisplay()->SetVisible(true);
    device.FinalizeTradeIn();
    EXPECT_FALSE(device.CreatureDisplay()->Visible());
    EXPECT_EQ(ScreenOf(device).screens.back(), Screens::Egg_Select);
    EXPECT_EQ(messages, std::vector<TextMessageID> { TextMessageID::Tutorial_Device_After_First_Trade });
}

TEST_F(DeviceLifeCycleTest, AStartAfterAWrittenTradeInResumesItsEnd)
{
    HatchedInSlot0();
    {
        // The trade-in's write reached the store; the screens never got to its end.
        Device& device = engine::GameObject::Create("Writer").AddComponent<Device>();
        // This device has no manager and takes its container over slot 0 directly. It is destroyed
        // before FinalizeTradeIn is called, which leaves just the stored half of a trade-in for
        // the real scene to find.
        device.SetDataContainer(std::make_unique<DeviceDataContainer>(Slot(0)));
        device.PrepareTradeIn(5, "/data/history_trade.png");
        engine::DestroyImmediate(device.gameObject());
    }
    Slot(1).creatureData = PlayerCreatureData(); // a brand-new slot resumes nothing
    manager = &MakeScene();
    Frame();
    // The whole list is compared, so the resumed end must open egg selection exactly once and no
    // other screen.
    EXPECT_EQ(ScreenOf(*manager->GetDevice(0)).screens, std::vector<Screens> { Screens::Egg_Select });
    EXPECT_TRUE(ScreenOf(*manager->GetDevice(1)).screens.empty());
    EXPECT_EQ(messages, std::vector<TextMessageID> { TextMessageID::Tutorial_Device_After_First_Trade });
}

TEST_F(DeviceLifeCycleTest, ARecordLeftMarkedAsTradingInIsGivenBackAtStart)
{
    HatchedInSlot0();
    // Only the activity is marked: no payment, history entry or reset was written. The creature
    // must therefore come back with its 250 experience, and no stars may be added.
    Slot(0).creatureData.currentActivity = CreatureActivity::Trading_In;
    PlayerData::Save();
    const int stars = PlayerData::Data().Currency();
    // The capture has to exist before the scene, because the warning is logged while the scene
    // starts.
    engine::LogCapture log;
    manager = &MakeScene();
    Frame();
    PlayerData stored = Saved();
    const PlayerCreatureData& record = stored.CurrentDevicesData().GetSlot(0).creatureData;
    EXPECT_EQ(record.currentActivity, CreatureActivity::None);
    EXPECT_TRUE(record.isHatched);
    EXPECT_EQ(record.experience, 250);
    EXPECT_EQ(Saved().Currency(), stars);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "never completed"));
    EXPECT_TRUE(ScreenOf(Focused()).screens.empty());
}

TEST_F(DeviceLifeCycleTest, TheEmptySlotModelOpensThePhoneAndIgnoresRepeatsForTwoSeconds)
{
    manager = &MakeScene();
    int opened = 0;
    // The hook answers whether a phone exists and counts an opening only if it does, so a click
    // that finds no phone leaves the total alone.
    bool phone = false;
    *DeviceServices::ShowPhoneDevices = [&] {
        if (phone)
            ++opened;
        return phone;
    };
    engine::GameObject& model = engine::GameObject::Create("none");
    model.AddComponent<DeviceView>();
    engine::ui::Button& button = engine::GameObject::Create("button", model.transform()).AddComponent<engine::ui::Button>();
    engine::GameObject& buy = engine::GameObject::Create("buy", model.transform());
    engine::GameObject& select = engine::GameObject::Create("select", model.transform());
    select.SetActive(false);
    // The model is switched off while NoneDevice is added and its references are set. Switching it
    // on afterwards starts the component with its button and panels in place.
    model.SetActive(false);
    NoneDevice& none = model.AddComponent<NoneDevice>();
    ReferenceSetter::Set(none, "_button", button);
    ReferenceSetter::Set(none, "_buyPanel", buy);
    ReferenceSetter::Set(none, "_selectPanel", select);
    model.SetActive(true);
    Frame();
    EXPECT_EQ(none.CurrentState(), NoneDevice::State::Selectable);
    // The panels began the other way round, buy on and select off, so both checks show that the
    // component switched them.
    EXPECT_FALSE(buy.activeSelf());
    EXPECT_TRUE(select.activeSelf());

    // waitBefore is in seconds, and opened is the running total after the click, not the openings
    // of that click alone.
    struct Click {
        bool phoneExists;
        float waitBefore;
        NoneDevice::State after;
        int opened;
    };
    const Click clicks[] = {
        { false, 0.f, NoneDevice::State::Selectable, 0 }, // no phone yet: nothing changes
        { true, 0.f, NoneDevice::State::Selecting, 1 },
        { true, 1.5f, NoneDevice::State::Selecting, 1 }, // within two seconds: nothing
        { true, 1.f, NoneDevice::State::Selectable, 1 },  // 2.5 s later: only selectable again
        { true, 0.f, NoneDevice::State::Selecting, 2 },
    };
    for (const Click& click : clicks) {
        phone = click.phoneExists;
        // With no wait, no frame runs, so the click comes at the same moment as the one before it.
        // That is how the last click shows that a model just made selectable again opens the phone
        // at once.
        if (click.waitBefore > 0)
            Frame(click.waitBefore);
        button.onClick.Raise();
        EXPECT_EQ(none.CurrentState(), click.after);
        EXPECT_EQ(opened, click.opened);
    }
}
