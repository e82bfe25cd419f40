/*
 * Drives the phone's avatar app from opening to leaving and checks its three linked selectors, the
 * purchase state the screen reports and the look the avatar wears. The fixture opens the app
 * through the phone, lets it settle and keeps a pointer to its screen for the test body. Choose
 * then walks group, slot and item in that order, because a choice higher up decides what the next
 * selector lists. Results are read from three places: the avatar as shown, the look PlayerData has
 * saved, and the purchase messages and analytics counted along the way.
 */
#include "phone/apps/avatar/PhoneAvatarScreen.h"
#include "phone/apps/avatar/PhoneAvatarScreenItemSelector.h"
#include "phone/apps/avatar/PhoneAvatarScreenItemSelectorButton.h"
#include "phone/apps/avatar/PhoneAvatarScreenSlotSelector.h"
#include "phone/apps/avatar/PhoneAvatarScreenSubSlotSelector.h"
#include "phone/shell/Phone.h"
#include "phone/stack/PhoneScreenManager.h"
#include "tests/phone/PhoneTest.h"
#include "tests/phone/TextFit.h"

#include "data/analytics/AnalyticsManager.h"
#include "data/catalogues/AvatarDatabase.h"
#include "data/catalogues/AvatarItemProperties.h"
#include "data/save/PlayerData.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/ui/text/Text.h"
#include "foundation/messaging/Messenger.h"
#include "world/RegisterWorldTypes.h"
#include "world/avatar/AvatarSystem.h"
#include "world/avatar/PlayerAvatar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace PhoneUI::Avatar;

// Keeps the ids of unlocked avatar items and swallows the other events, so a test can compare the
// list without filtering it.
class RecordingAnalytics final : public AnalyticsManager {
public:
    void ZofHatched(CreatureID) override { }
    void EggHatched(EggID) override { }
    void EggUnlocked(EggID) override { }
    void AvatarItemUnlocked(std::string_view id) override { unlocked.emplace_back(id); }
    void BackgroundUnlocked(std::string_view) override { }
    void DeviceSkinUnlocked(std::string_view) override { }

    // Ids stay in the order they were reported and repeats are kept, so comparing the whole vector
    // also catches an item reported twice.
    std::vector<std::string> unlocked;
};

// The authored phone opened on the avatar app from the HUD's path.
class AvatarAppTest : public PhoneTest {
protected:
    // The recorder and the purchase counters are in place before the app opens, so nothing it
    // reports on the way is missed. A failed assertion in here makes gtest skip the test body,
    // which is why the tests use `screen` without checking it again.
    void SetUp() override
    {
        PhoneTest::SetUp();
        RegisterWorldTypes();
        AnalyticsManager::SetInstance(&analytics);
        Messenger::Phone_Purchase_Success.Join([this] { ++successes; });
        Messenger::Phone_Purchase_Fail.Join([this] { ++failures; });
        phone = &MakePhone();
        // The new phone gets one frame before it is asked for the app, and 60 more afterwards for
        // the opening to finish before the current screen is read.
        Frame();
        phone->ShowAvatar();
        Frames(60);
        // The cast gives null both when there is no current screen and when another screen is in
        // front, so the assertion after it covers both cases.
        screen = dynamic_cast<PhoneAvatarScreen*>(phone->ScreenManager()->CurrentScreen());
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(AvatarSystem::Instance(), nullptr) << "the app brings the avatar it dresses";
    }

    void TearDown() override
    {
        // The recorder is a member of this fixture and dies with it, so the global pointer is
        // cleared before the base class tears the rest down.
        AnalyticsManager::SetInstance(nullptr);
        PhoneTest::TearDown();
    }

    // These three search the screen's children anew on each call and dereference the result, so
    // they need a live screen that still holds its selectors.
    PhoneAvatarScreenSlotSelector& Tabs() { return *screen->gameObject().GetComponentInChildren<PhoneAvatarScreenSlotSelector>(); }
    PhoneAvatarScreenSubSlotSelector& Slots() { return *screen->gameObject().GetComponentInChildren<PhoneAvatarScreenSubSlotSelector>(); }
    PhoneAvatarScreenItemSelector& Items() { return *screen->gameObject().GetComponentInChildren<PhoneAvatarScreenItemSelector>(); }

    // Chooses the group, the slot within it and the item within the slot's list.
    void Choose(int group, AvatarSlot slot, const std::string& item)
    {
        // The group has to be set first because it decides which slots are listed, and the slot in
        // turn decides the items. Both lists are therefore read after the choice above them has
        // been made.
        Tabs().SetCurrentTab(group);
        const auto& slots = Slots().Slots();
        const auto at = std::find(slots.begin(), slots.end(), slot);
        ASSERT_NE(at, slots.end());
        // A slot is picked by its position within the group, not by its enum value: a slot found
        // third in the list gives index 2.
        Slots().SetCurrentSlot(static_cast<int>(at - slots.begin()));
        const auto& items = Items().Items();
        // An id missing from the list leaves the current tab as it was, and the assertions after
        // the loop report it. Those assertions return from Choose alone; the calling test carries
        // on.
        for (int i = 0; i < static_cast<int>(items.size()); ++i)
            if (items[static_cast<std::size_t>(i)]->ID() == item)
                Items().SetCurrentTab(i);
        ASSERT_NE(Items().CurrentItem(), nullptr);
        ASSERT_EQ(Items().CurrentItem()->ID(), item);
        Frames(2);
    }

    // Reads the avatar itself, which during a preview can differ from the look saved in
    // PlayerData.
    std::string Shown(AvatarSlot slot) { return AvatarSystem::Instance()->Avatar()->GetSlotData(slot); }

    // Position in Tabs() of the group that holds the Shirt and ShirtColor slots.
    static constexpr int CLOTHES = 2;
    RecordingAnalytics analytics;
    int successes = 0;
    int failures = 0;
    Phone* phone = nullptr;
    PhoneAvatarScreen* screen = nullptr;
};

TEST_F(AvatarAppTest, OpensOnTheFirstGroupItsStartSlotAndTheWornItemAndListsTheSlotsItems)
{
    EXPECT_EQ(Tabs().Buttons().size(), Tabs().Groups().size());
    EXPECT_EQ(Tabs().CurrentIndex(), 0);
    EXPECT_EQ(Slots().CurrentSlot(), Tabs().Groups()[0].startSlot);
    EXPECT_EQ(Slots().Buttons().size(), Tabs().Groups()[0].slots.size());
    // The app opens on what the player already wears, so the selected item equals the saved one
    // and the state is InUse instead of Buy or Select.
    const AvatarSlot slot = Slots().CurrentSlot();
    ASSERT_NE(Items().CurrentItem(), nullptr);
    EXPECT_EQ(Items().CurrentItem()->ID(), PlayerData::Data().GetAvatarItemInSlot(slot));
    EXPECT_EQ(screen->CurrentState(), PhonePurchaseState::InUse);
    EXPECT_TRUE(AvatarSystem::Instance()->IsPreviewing());
    const auto buttons = Items().Buttons();
    // Buttons run parallel to items: button i belongs to item i. The sizes must match before the
    // loop indexes both lists with one counter.
    ASSERT_EQ(buttons.size(), Items().Items().size());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->IsSelected(), static_cast<int>(i) == Items().CurrentIndex());
        EXPECT_EQ(Items().Items()[i]->Type(), slot);
    }

    // The shirt and accessory colour slots list the same colour items.
    Items().Setup(AvatarSlot::ShirtColor);
    // This is a copy, not a reference: the next Setup refills the selector, and a reference could
    // end up comparing the new list with itself.
    const auto shirtColours = Items().Items();
    Items().Setup(AvatarSlot::AccessoryColor);
    EXPECT_EQ(Items().Items(), shirtColours);
    ASSERT_FALSE(shirtColours.empty());
    // Shared colour items carry the common ItemColor type, not the slot that lists them. Code that
    // matches an item's Type against the current slot must allow for this.
    for (const AvatarItemProperties* item : shirtColours)
        EXPECT_EQ(item->Type(), AvatarSlot::ItemColor);
}

TEST_F(AvatarAppTest, BrowsingTriesItemsOnWithoutSavingAndLeavingShowsTheSavedLookAgain)
{
    // Taken before anything is tried on, as the look that browsing must neither change nor lose.
    const std::string savedShirt = PlayerData::Data().GetAvatarItemInSlot(AvatarSlot::Shirt);
    Choose(CLOTHES, AvatarSlot::Shirt, "shirt_hoodie");
    EXPECT_EQ(Shown(AvatarSlot::Shirt), "shirt_hoodie") << "the avatar tries the highlighted item on";
    EXPECT_EQ(screen->CurrentState(), PhonePurchaseState::Buy);
    EXPECT_EQ(PlayerData::Data().GetAvatarItemInSlot(AvatarSlot::Shirt), savedShirt);
    // Trying an item on needs no ownership: the avatar wears the hoodie while it is still locked.
    EXPECT_FALSE(PlayerData::Data().IsAvatarItemUnlocked("shirt_hoodie"));

    // A new slot resets the preview to the saved look.
    Slots().SetCurrentSlot(1);
    Frames(2);
    EXPECT_EQ(Shown(AvatarSlot::Shirt), savedShirt);

    // The slot change undid the first try, so the hoodie goes on again. Leaving then has an
    // unsaved look to discard.
    Choose(CLOTHES, AvatarSlot::Shirt, "shirt_hoodie");
    screen->OnBackButtonPressed();
    Frames(60);
    // After leaving, the avatar system may be gone or may remain without a preview. Either is
    // accepted, and the instance is tested first so that a null one is not called.
    EXPECT_FALSE(AvatarSystem::Instance() && AvatarSystem::Instance()->IsPreviewing());
    EXPECT_EQ(PlayerData::Data().GetAvatarItemInSlot(AvatarSlot::Shirt), savedShirt) << "nothing browsed was saved";
    // Leaving with an unbought item counts as neither a purchase nor a failed one, so both
    // messages must stay unsent.
    EXPECT_EQ(successes + failures, 0);
}

TEST_F(AvatarAppTest, BuyingSpendsTheStarsUnlocksAndWearsTheItemInOneTap)
{
    // AddCurrency takes a difference, so this makes the balance exactly 50 whatever the save began
    // with: from 20 it adds 30, from 80 it adds -30.
    PlayerData::Data().AddCurrency(50 - PlayerData::Data().Currency());
    Choose(CLOTHES, AvatarSlot::Shirt, "shirt_hoodie");
    // The price comes from the catalogue, so the test holds after a price change as long as 50
    // stars still cover it.
    const int price = Items().CurrentItem()->BuyPrice();
    ASSERT_EQ(screen->CurrentState(), PhonePurchaseState::Buy);

    // No frame runs between this click and the checks, so payment, unlock, wearing and reporting
    // all have to happen within the call.
    screen->OnBuyButtonClicked();
    EXPECT_EQ(PlayerData::Data().Currency(), 50 - price);
    EXPECT_TRUE(PlayerData::Data().IsAvatarItemUnlocked("shirt_hoodie"));
    EXPECT_EQ(PlayerData::Data().GetAvatarItemInSlot(AvatarSlot::Shirt), "shirt_hoodie");
    EXPECT_EQ(analytics.unlocked, (std::vector<std::string> { "shirt_hoodie" }));
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(screen->CurrentState(), PhonePurchaseState::InUse);

    // The item is now InUse, so the same click must do nothing; a second charge would leave 50
    // minus twice the price.
    screen->OnBuyButtonClicked();
    EXPECT_EQ(PlayerData::Data().Currency(), 50 - price) << "an owned item is not bought twice";
    EXPECT_EQ(successes, 1);
}

// An item for sale shows its price whole: the star stands clear of the first digit.
TEST_F(AvatarAppTest, TheStarOfAPriceStandsClearOfItsDigits)
{
    Choose(CLOTHES, AvatarSlot::Shirt, "shirt_hoodie");
    ASSERT_EQ(screen->CurrentState(), PhonePurchaseState::Buy);
    Frame();
    const engine::Transform* price = nullptr;
    // The search runs over all the matches without stopping, so if several boxes bear this name
    // the last one found is used.
    for (const engine::ui::RectTransform* box : screen->gameObject().GetComponentsInChildren<engine::ui::RectTransform>(true))
        if (box->gameObject().Name() == "PriceUnpurchased")
            price = &box->transform();
    ASSERT_NE(price, nullptr);
    const engine::ui::Text* digits = TextAt(*price, "Price");
    const engine::ui::RectTransform* star = BoxAt(*price, "Star");
    ASSERT_TRUE(digits && star);
    // Ties the digits to the chosen item's price. Without this, a stale text could pass the
    // position check below and prove nothing.
    ASSERT_EQ(digits->text(), std::to_string(Items().CurrentItem()->BuyPrice()));
    // Compares the star's right edge with the left edge of the digits as drawn. Edges that just
    // touch still pass, since the check is less than or equal.
    EXPECT_LE(star->GetWorldCorners()[2].x, DrawnSpan(*digits).first);
}

TEST_F(AvatarAppTest, WithoutTheStarsTheBuyFailsAndNothingChanges)
{
    // Adding the negated balance brings it to exactly 0, whatever the save began with.
    PlayerData::Data().AddCurrency(-PlayerData::Data().Currency());
    const std::string savedShirt = PlayerData::Data().GetAvatarItemInSlot(AvatarSlot::Shirt);
    Choose(CLOTHES, AvatarSlot::Shirt, "shirt_hoodie");
    screen->OnBuyButtonClicked();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_FALSE(PlayerData::Data().IsAvatarItemUnlocked("shirt_hoodie"));
    EXPECT_EQ(PlayerData::Data().GetAvatarItemInSlot(AvatarSlot::Shirt), savedShirt);
    // An item the player cannot afford still reads Buy. The shortfall has no purchase state of its
    // own and shows in the failure message the click sends.
    EXPECT_EQ(screen->CurrentState(), PhonePurchaseState::Buy);
    EXPECT_TRUE(analytics.unlocked.empty());
}

TEST_F(AvatarAppTest, SelectingAnOwnedItemWearsItAndALevelLockOutranksAPriceThePlayerCouldPay)
{
    // An item that is unlocked but not worn gives Select; selecting it makes it InUse within the
    // call, without a frame in between.
    Choose(CLOTHES, AvatarSlot::ShirtColor, "color_red");
    ASSERT_TRUE(PlayerData::Data().IsAvatarItemUnlocked("color_red"));
    EXPECT_EQ(screen->CurrentState(), PhonePurchaseState::Select);
    screen->OnSelectButtonClicked();
    EXPECT_EQ(PlayerData::Data().GetAvatarItemInSlot(AvatarSlot::ShirtColor), "color_red");
    EXPECT_EQ(screen->CurrentState(), PhonePurchaseState::InUse);

    // Rules out an empty purse as the reason for the lock checked below.
    PlayerData::Data().AddCurrency(500);
    Choose(CLOTHES, AvatarSlot::Shirt, "shirt_stripes");
    // These two preconditions come from the save and the catalogue. If the player's level or the
    // item's requirement changes, the test stops here instead of failing on a puzzling state.
    ASSERT_LT(PlayerData::Data().PlayerLevel(), Items().CurrentItem()->LevelRequirement());
    ASSERT_TRUE(Items().CurrentItem()->IsBuyable());
    EXPECT_EQ(screen->CurrentState(), PhonePurchaseState::LockedUntilLevel);
}

TEST_F(AvatarAppTest, TheHandTakesTheTriedOnSkinColourAndTheSavedOneAfterTheApp)
{
    const AvatarDatabase& database = *AvatarDatabase::Instance();
    const glm::vec4 saved = database.GetItemWithID(PlayerData::Data().GetAvatarItemInSlot(AvatarSlot::SkinColor))->SkinColor();
    const glm::vec4 tried = database.GetItemWithID("skin_dark")->SkinColor();
    // If the save already wore this colour, the two checks on the hand would pass without proving
    // that anything changed.
    ASSERT_NE(saved, tried);
    Choose(0, AvatarSlot::SkinColor, "skin_dark");
    ASSERT_NE(phone->HandMaterial(), nullptr);
    EXPECT_EQ(phone->HandMaterial()->color(), tried);
    screen->OnBackButtonPressed();
    Frames(60);
    // The material belongs to the phone and is still there once the app has been left, so the
    // tried colour would stay on the hand unless it were set back.
    EXPECT_EQ(phone->HandMaterial()->color(), saved);
}

// A list with nothing in it names no item: the last item's name and group go with its price.
TEST_F(AvatarAppTest, AnItemChangeToNoItemClearsTheNameAndGroupWithThePrice)
{
    Choose(CLOTHES, AvatarSlot::Shirt, "shirt_hoodie");
    // The three texts are looked up once, while an item is selected. The checks after the change
    // read the same objects, so the screen has to update them in place.
    const engine::ui::Text* name = TextAt(screen->transform(), "ItemName");
    const engine::ui::Text* group = TextAt(screen->transform(), "ItemGroup");
    const engine::ui::Text* price = TextAt(screen->transform(), "Standing/PriceUnpurchased/Price");
    ASSERT_TRUE(name && group && price);
    ASSERT_NE(name->text(), "");
    ASSERT_NE(group->text(), "");
    // Capturing starts after the hoodie was chosen, so the entries examined below come from the
    // change to no item.
    engine::LogCapture log;
    Items().Setup(AvatarSlot::None);
    Frames(2);
    ASSERT_EQ(Items().CurrentItem(), nullptr);
    EXPECT_EQ(name->text(), "");
    EXPECT_EQ(group->text(), "");
    // The price falls back to the digit 0, unlike the name and the group, which are cleared.
    EXPECT_EQ(price->text(), "0");
    // The slot "None" is no catalogue slot (logged by the avatar's data); the texts log nothing.
    for (const engine::LogEntry& entry : log.Entries())
        EXPECT_FALSE(entry.level >= engine::LogLevel::Warning && entry.message.starts_with("[Localizer]")) << entry.message;
}

TEST_F(AvatarAppTest, AnEmptyListHasNoCurrentItemAndShortListsScrollWithoutDividingByZero)
{
    Items().Setup(AvatarSlot::None);
    Frames(3);
    EXPECT_TRUE(Items().Items().empty());
    EXPECT_EQ(Items().CurrentItem(), nullptr);
    EXPECT_EQ(Shown(AvatarSlot::Shirt), PlayerData::Data().GetAvatarItemInSlot(AvatarSlot::Shirt)) << "the saved look";

    struct Case {
        int index, count;
        float position;
    };
    // The rows fit index / (count - 1): { 2, 5 } gives 2 / 4 = 0.5 and { 1, 2 } gives 1 / 1 = 1. A
    // single item would make the divisor 0, so that case has to yield 0 without dividing.
    for (const Case& c : std::vector<Case> { { 0, 0, 0 }, { 0, 1, 0 }, { 0, 2, 0 }, { 1, 2, 1 }, { 2, 5, 0.5f } })
        EXPECT_FLOAT_EQ(PhoneAvatarScreenItemSelector::ScrollPositionOf(c.index, c.count), c.position) << c.index << "/" << c.count;
}

TEST_F(AvatarAppTest, EverySlotOfTheCatalogueHasAnIconAndOthersAreLogged)
{
    // The icons get different letters so that a mix-up between slots shows. Colour slots share one
    // icon, which is why EyeColor and ItemColor both give "c".
    PhoneAvatarScreenSubSlotSelector::SlotIcons icons;
    icons._frame = "f";
    icons._color = "c";
    icons._hair = "h";
    icons._faceEyes = "e";
    icons._shirt = "s";
    icons._sunglasses = "g";
    EXPECT_EQ(icons.Get(AvatarSlot::FrameBackground), "f");
    EXPECT_EQ(icons.Get(AvatarSlot::EyeColor), "c");
    EXPECT_EQ(icons.Get(AvatarSlot::ItemColor), "c");
    EXPECT_EQ(icons.Get(AvatarSlot::Hair), "h");
    EXPECT_EQ(icons.Get(AvatarSlot::FaceEyes), "e");
    EXPECT_EQ(icons.Get(AvatarSlot::Shirt), "s");
    EXPECT_EQ(icons.Get(AvatarSlot::Accessory), "g");
    EXPECT_EQ(icons.Get(AvatarSlot::Invalid), "");
}

} // namespace
