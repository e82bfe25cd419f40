#include "phone/apps/items/PhoneItemsScreen.h"
#include "phone/apps/items/PhoneItemsScreenConsumableRow.h"
#include "tests/phone/PhoneTest.h"

#include "data/progression/ItemReceipt.h"
#include "engine/ui/text/Text.h"
#include "pet/device/DeviceManager.h"

namespace {

using PhoneUI::Items::PhoneItemsScreen;
using PhoneUI::Items::PhoneItemsScreenConsumableRow;

// The phone over a scene whose focused slot holds a hatched creature, opened on the items app.
class ItemsAppTest : public PhoneTest {
protected:
    void SetUp() override
    {
        PhoneTest::SetUp();
        MakeScene();
        phone = &MakePhone();
        Frames(3);
        creature = &DeviceManager::Instance()->CurrentDevice()->Data()->CreatureRecord();
        creature->Init(EggID::Plain);
        creature->Hatch(CreatureID::Default);
    }

    // The phone opens on the items app through the reviver's path, the one way in besides home.
    void Open()
    {
        phone->ShowItemsReviver();
        Frames(60);
        screen = phone->gameObject().GetComponentInChildren<PhoneItemsScreen>();
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->Rows().size(), 3u);
    }

    PhoneItemsScreenConsumableRow& Row(ConsumableItemID id)
    {
        for (PhoneItemsScreenConsumableRow* row : screen->Rows())
            if (row->ItemID() == id)
                return *row;
        ADD_FAILURE() << "no row";
        return *screen->Rows()[0];
    }

    static void Give(ConsumableItemID id, int count) { PlayerData::Data().ProcessItemReceipt(ItemReceipt::Consumable(id, count), true); }
    static int Owned(ConsumableItemID id) { return PlayerData::Data().GetConsumableItemCount(id); }
    PlayerCreatureData& Record() { return Slot(DeviceManager::Instance()->CurrentDevice()->Data()->DeviceIndex()).creatureData; }

    Phone* phone = nullptr;
    PhoneItemsScreen* screen = nullptr;
    CreatureDataContainer* creature = nullptr;
};

TEST_F(ItemsAppTest, TheRowsFollowTheCountsAndTheCreaturesState)
{
    Open();
    EXPECT_EQ(screen->Rows()[0]->ItemID(), ConsumableItemID::Double) << "in the items' order";
    PhoneItemsScreenConsumableRow& revive = Row(ConsumableItemID::Revive);
    EXPECT_EQ(revive.CountText()->text(), "x 0");
    EXPECT_EQ(revive.CountText()->color(), PhoneItemsScreenConsumableRow::COLOR_NONE);
    EXPECT_FALSE(revive.UseShown());

    Record().failState = CreatureFailState::Dead;
    Give(ConsumableItemID::Revive, 1);
    Frame();
    EXPECT_EQ(revive.CountText()->text(), "x 1");
    EXPECT_EQ(revive.CountText()->color(), PhoneItemsScreenConsumableRow::COLOR_NORMAL);
    EXPECT_TRUE(revive.UseShown()) << "a dead creature takes a revive";
    Frames(3);
    EXPECT_NE(revive.CountText()->transform().localScale().x, 1.f) << "the count pops";

    Give(ConsumableItemID::Double, 2);
    Frame();
    EXPECT_FALSE(Row(ConsumableItemID::Double).UseShown()) << "the doubler is never used from the phone";
    EXPECT_FALSE(Row(ConsumableItemID::Health).UseShown());
}

TEST_F(ItemsAppTest, EachItemWorksOnTheFocusedCreatureInTheStepThatSpendsIt)
{
    struct Case {
        ConsumableItemID item;
        CreatureFailState fail;
        CreatureMood mood;
        bool takes;
    };
    const Case cases[] = {
        { ConsumableItemID::Revive, CreatureFailState::Dead, CreatureMood::Sad, true },
        { ConsumableItemID::Revive, CreatureFailState::None, CreatureMood::Sad, false },
        { ConsumableItemID::Health, CreatureFailState::None, CreatureMood::Sad, true },
        { ConsumableItemID::Health, CreatureFailState::None, CreatureMood::Happy, false },
        { ConsumableItemID::Health, CreatureFailState::Dead, CreatureMood::Sad, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.item) + " on " + EnumName(c.fail) + "/" + EnumName(c.mood));
        if (phone->CurrentState() != Phone::State::Hidden)
            phone->HideFast();
        Frames(90);
        Record().failState = c.fail;
        Record().Happiness = c.mood;
        Give(c.item, 1);
        Open();
        PhoneItemsScreenConsumableRow& row = Row(c.item);
        EXPECT_EQ(row.UseShown(), c.takes);
        const int before = Owned(c.item);
        sounds.clear();
        row.OnUseClicked();
        EXPECT_EQ(Owned(c.item), c.takes ? before - 1 : before);
        EXPECT_EQ(Saved().GetConsumableItemCount(c.item), Owned(c.item)) << "the spend is saved";
        if (!c.takes) {
            EXPECT_EQ(Record().failState, c.fail) << "a refused item changes nothing";
            continue;
        }
        EXPECT_EQ(Count("item_used_from_phone"), 1);
        EXPECT_EQ(Record().failState, CreatureFailState::None) << "it works at once, not after the row's delay";
        if (c.item == ConsumableItemID::Health) {
            EXPECT_FLOAT_EQ(creature->GetCreatureStat(CreatureStat::Fun), 1);
        }
        EXPECT_EQ(Saved().CurrentDevicesData().GetSlot(0).creatureData.failState, CreatureFailState::None);
        Frames(90);
        EXPECT_EQ(phone->CurrentState(), Phone::State::Hidden) << "the phone goes away quickly";
    }
}

TEST_F(ItemsAppTest, AnItemSpentWhileThePhoneClosesStillWorks)
{
    Record().failState = CreatureFailState::Dead;
    Give(ConsumableItemID::Revive, 1);
    phone->ShowItemsReviver();
    Frame();
    screen = phone->gameObject().GetComponentInChildren<PhoneItemsScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->RowToFocusOn(), ConsumableItemID::Revive) << "the reviver's path holds the revive row";
    Frames(60);
    EXPECT_EQ(screen->RowToFocusOn(), ConsumableItemID::None) << "and lets it go after a moment";
    Row(ConsumableItemID::Revive).OnUseClicked();
    phone->HideFast();
    Frames(90);
    EXPECT_EQ(Owned(ConsumableItemID::Revive), 0);
    EXPECT_EQ(Record().failState, CreatureFailState::None) << "the item taken is the item given";
}

} // namespace
