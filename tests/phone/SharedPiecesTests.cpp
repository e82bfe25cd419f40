/*
 * Tests the small pieces the phone's screens share: rows copied from a template, controls switched
 * by purchase state, the header panel's texts and the list cursor. Where a component needs
 * references, its object stays inactive until they have been set by field name, so that it does
 * not start half wired. A test then changes the saved data or raises a message, runs frames, and
 * reads the outcome from texts, colours, transforms and the sounds recorded by the fixture.
 */
#include "phone/shell/PhonePlayerPanel.h"
#include "phone/shop/PhonePurchaseStatePanels.h"
#include "phone/shop/PhoneRowBuilder.h"
#include "phone/stack/PhoneScreenListCursor.h"
#include "tests/phone/PhoneTest.h"

#include "data/catalogues/CreatureDatabase.h"
#include "data/catalogues/EggDatabase.h"
#include "data/save/PlayerData.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "foundation/messaging/Messenger.h"

#include <vector>

namespace {

// A row that remembers what it was filled with.
class RecordingRow final : public AbstractBehaviour {
public:
    // Neither -1 can come from the test's entries or from a position, so a row the callback
    // skipped fails the checks.
    int entry = -1;
    int position = -1;
};

class SharedPiecesTest : public PhoneTest {
protected:
    void SetUp() override
    {
        PhoneTest::SetUp();
        // A type that exists only in this test has to be made known to the engine by name before a
        // test adds it to an object.
        engine::TypeRegistry::Register<RecordingRow>("RecordingRow");
    }
};

TEST_F(SharedPiecesTest, RowsAreCopiesOfTheTemplateBesideItInOrderAndTheTemplateHides)
{
    engine::GameObject& list = engine::GameObject::Create("List");
    engine::GameObject& rowObject = engine::GameObject::Create("Row", list.transform());
    auto& rowTemplate = rowObject.AddComponent<RecordingRow>();

    // Unsorted on purpose: a builder that sorted its entries, or passed the position in place of
    // the entry, would fail below. The second row must hold entry 10 at position 1.
    const std::vector<int> entries { 30, 10, 20 };
    std::vector<RecordingRow*> rows
        = PhoneRowBuilder::Build<RecordingRow, int>(rowTemplate, entries, [](RecordingRow& row, const int& entry, int position) {
              row.entry = entry;
              row.position = position;
          });
    ASSERT_EQ(rows.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i]->entry, entries[i]);
        EXPECT_EQ(rows[i]->position, i);
        EXPECT_EQ(rows[i]->gameObject().transform().parent(), &list.transform());
        EXPECT_TRUE(rows[i]->gameObject().activeSelf());
        EXPECT_EQ(rows[i]->gameObject().Name(), "Row(Clone)");
    }
    EXPECT_FALSE(rowObject.activeSelf()) << "the template hides once the list is built";
    // Three copies and the template itself, which stays a child of the list.
    EXPECT_EQ(list.transform().childCount(), 4);

    PhoneRowBuilder::Clear(rowTemplate);
    // The count is read a frame after Clear, so the rows need not be gone by the time Clear
    // returns.
    Frame();
    EXPECT_EQ(list.transform().childCount(), 1) << "the rows go, the hidden template stays";
    // With no entries there is nothing to fill, so an empty callback is accepted. The template
    // stays hidden here too, or an empty list would show one blank row.
    std::vector<RecordingRow*> none = PhoneRowBuilder::Build<RecordingRow, int>(rowTemplate, {}, {});
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(rowObject.activeSelf());
}

TEST_F(SharedPiecesTest, TheControlsOfOneStateShowAndEveryOtherHides)
{
    engine::GameObject& buy = engine::GameObject::Create("Buy");
    engine::GameObject& price = engine::GameObject::Create("Price");
    engine::GameObject& select = engine::GameObject::Create("Select");
    engine::GameObject& locked = engine::GameObject::Create("Locked");
    PhonePurchaseStatePanels panels;
    panels.Set(PhonePurchaseState::Buy, { &buy, &price });
    panels.Set(PhonePurchaseState::Select, { &select });
    panels.Set(PhonePurchaseState::LockedUntilLevel, { &locked });
    // The same object is registered under two states. Showing one of them must not let the other,
    // hidden state switch the object off again.
    panels.Set(PhonePurchaseState::NotForSale, { &locked });

    panels.Show(PhonePurchaseState::Buy);
    EXPECT_TRUE(buy.activeSelf() && price.activeSelf());
    EXPECT_FALSE(select.activeSelf() || locked.activeSelf());
    panels.Show(PhonePurchaseState::NotForSale);
    EXPECT_TRUE(locked.activeSelf()) << "a control shared by two states";
    EXPECT_FALSE(buy.activeSelf() || price.activeSelf() || select.activeSelf());
    // InUse was not given any controls. Showing it still has to hide what the previous state left
    // on, here the locked control.
    panels.Show(PhonePurchaseState::InUse);
    EXPECT_FALSE(buy.activeSelf() || price.activeSelf() || select.activeSelf() || locked.activeSelf()) << "a state without controls";
}

TEST_F(SharedPiecesTest, APanelPopsOnABalanceChangeAndFlashesRedOnAFailedPurchase)
{
    // The balance goes in before the panel exists, so the first text must come from the saved data
    // and not from a change the panel saw happen. It is padded to three digits: 5 reads 005.
    PlayerData::Data().AddCurrency(5);
    engine::GameObject& object = engine::GameObject::Create("Panel");
    object.SetActive(false);
    engine::GameObject& balance = engine::GameObject::Create("Stars", object.transform());
    balance.AddComponent<engine::ui::RectTransform>();
    auto& text = balance.AddComponent<engine::ui::Text>();
    auto& panel = object.AddComponent<PhonePlayerPanel>();
    ReferenceSetter::Set(panel, "_currencyText", text);
    object.SetActive(true);
    Frame();
    EXPECT_EQ(text.text(), "005");
    // Waits until the pop of the first balance is over, so that the red checked further down can
    // only come from the failed purchase.
    Frames(90);
    EXPECT_EQ(text.color(), glm::vec4(1)) << "at rest, white";

    // Forgets the sounds of the frames so far; the counts below then belong to the messages raised
    // here. The sound is counted before a frame runs, so it has to play within Raise itself.
    sounds.clear();
    Messenger::Phone_Purchase_Fail.Raise();
    EXPECT_EQ(Count("phone_purchase_fail"), 1);
    Frame();
    EXPECT_EQ(text.text(), "005") << "the balance stays";
    EXPECT_GT(text.color().r, 0.9f);
    EXPECT_LT(text.color().g, 0.2f) << "the star flashes red";
    // The flash is short: 15 frames later the text must be exactly white again, not merely close
    // to it.
    Frames(15);
    EXPECT_EQ(text.color(), glm::vec4(1));

    // Nothing tells the panel about this change directly; it has to notice the new balance itself.
    // 5 + 10 is shown as 015.
    PlayerData::Data().AddCurrency(10);
    Frame();
    Frame();
    EXPECT_EQ(text.text(), "015") << "a balance changed elsewhere is taken the next frame";
    Messenger::Phone_Purchase_Success.Raise();
    EXPECT_EQ(Count("phone_purchase_success"), 1);
}

// The phone stays made from the start of play: a hatch or an egg unlocked while it lives shows in its
// header the next frame, not after a restart.
TEST_F(SharedPiecesTest, ThePanelsCollectionCountsFollowAHatchAndAnUnlock)
{
    engine::GameObject& object = engine::GameObject::Create("Panel");
    object.SetActive(false);
    // Makes a child with a text under the inactive panel object and hands back the text, ready to
    // be set as one of the panel's references.
    auto counter = [&](const char* name) -> engine::ui::Text& {
        engine::GameObject& child = engine::GameObject::Create(name, object.transform());
        child.AddComponent<engine::ui::RectTransform>();
        return child.AddComponent<engine::ui::Text>();
    };
    engine::ui::Text& zofs = counter("Zofs");
    engine::ui::Text& eggs = counter("Eggs");
    auto& panel = object.AddComponent<PhonePlayerPanel>();
    ReferenceSetter::Set(panel, "_zofsTextFull", zofs);
    ReferenceSetter::Set(panel, "_eggsTextFull", eggs);
    object.SetActive(true);
    Frame();
    // Takes the number before the slash: "3/40" gives 3. Only this part is compared, since the
    // total does not change with a hatch or an unlock.
    auto counted = [](const std::string& fraction) { return std::stoi(fraction.substr(0, fraction.find('/'))); };
    const int zofsBefore = counted(zofs.text());
    const int eggsBefore = counted(eggs.text());

    const CreatureProperties* species = nullptr;
    // Picks the first species that is available and not hatched yet; the null test keeps later
    // matches from replacing it. One already hatched would not raise the count, and the check for
    // exactly one more would fail.
    for (const CreatureProperties& creature : CreatureDatabase::Instance()->Creatures())
        if (creature.IsAvailableInGame() && !PlayerData::Data().HasCreatureBeenHatched(creature.ID()) && !species)
            species = &creature;
    const EggProperties* egg = nullptr;
    for (const EggProperties& candidate : EggDatabase::Instance()->Eggs())
        if (candidate.IsAvailableInGame() && !PlayerData::Data().IsEggUnlocked(candidate.ID()) && !egg)
            egg = &candidate;
    // Stops here if the catalogues offer nothing new, before the pointers are used.
    ASSERT_TRUE(species && egg);
    PlayerData::Data().RecordCreatureHatched(species->ID());
    PlayerData::Data().UnlockEgg(egg->ID());
    Frame();
    EXPECT_EQ(counted(zofs.text()), zofsBefore + 1);
    EXPECT_EQ(counted(eggs.text()), eggsBefore + 1);
}

TEST_F(SharedPiecesTest, TheCursorFollowsItsTargetAndTurnsClockwiseWithTheJitter)
{
    engine::GameObject& target = engine::GameObject::Create("Target");
    auto& targetRect = target.AddComponent<engine::ui::RectTransform>();
    target.transform().SetPosition({ 40, 25, 0 });
    engine::GameObject& object = engine::GameObject::Create("Cursor");
    object.SetActive(false);
    object.AddComponent<engine::ui::RectTransform>();
    engine::GameObject& picture = engine::GameObject::Create("Picture", object.transform());
    auto& pictureRect = picture.AddComponent<engine::ui::RectTransform>();
    picture.AddComponent<engine::ui::Text>();
    auto& cursor = object.AddComponent<PhoneScreenListCursor>();
    ReferenceSetter::Set(cursor, "_childImage", pictureRect);
    // Activated only after the picture is set, and given its target after that.
    object.SetActive(true);
    cursor.SetFocus(&targetRect);
    Frames(30);
    EXPECT_EQ(object.transform().position(), glm::vec3(40, 25, 0));
    // 30 frames are one second, so a steady turn would reach -180 degrees. The rotation moves in
    // steps and may lag behind that, hence the wide range from -190 to -120; a turn the other way
    // would give a positive angle.
    EXPECT_LT(cursor.Rotation(), -120) << "half a turn a second, clockwise, in jitter steps";
    EXPECT_GT(cursor.Rotation(), -190);
}

} // namespace
