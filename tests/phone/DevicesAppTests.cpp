/*
 * Drives the devices app from opening to putting on a skin, with the player's stars, level and
 * worn skin arranged first. The tabs choose a device, the slots choose one of its skins, and the
 * screen's purchase state follows that choice and decides what the buy and select handlers do. Two
 * counters, fed by the purchase messages, tell a refusal from a purchase and from a click that had
 * no effect. Other tests read world corners and label texts to check the layout, the notice for
 * too few stars and the localised names. The screen pointers are null until Open has run.
 */
#include "phone/apps/devices/PhoneDevicesScreen.h"
#include "phone/apps/devices/PhoneDevicesScreenDeviceSelector.h"
#include "phone/apps/devices/PhoneDevicesScreenDeviceSelectorButton.h"
#include "phone/apps/devices/PhoneDevicesScreenSkinSelector.h"
#include "phone/apps/devices/PhoneDevicesScreenSkinSelectorButton.h"
#include "phone/shell/PhonePlayerPanel.h"
#include "tests/phone/PhoneTest.h"

#include "data/catalogues/DeviceDatabase.h"
#include "data/catalogues/DeviceSkinProperties.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"
#include "foundation/messaging/Messenger.h"
#include "localisation/Localizer.h"
#include "pet/device/DeviceManager.h"

namespace {

using PhoneUI::Devices::PhoneDevicesScreen;
using PhoneUI::Devices::PhoneDevicesScreenDeviceSelector;
using PhoneUI::Devices::PhoneDevicesScreenDeviceSelectorButton;
using PhoneUI::Devices::PhoneDevicesScreenSkinSelector;
using PhoneUI::Devices::PhoneDevicesScreenSkinSelectorButton;

// The phone over a scene of devices, opened on the devices app.
class DevicesAppTest : public PhoneTest {
protected:
    // The scene with its devices is made before the phone, and the handlers join last, so the
    // counters hold nothing from the setting up.
    void SetUp() override
    {
        PhoneTest::SetUp();
        MakeScene();
        phone = &MakePhone();
        Frames(3);
        Messenger::Phone_Purchase_Fail.Join(_failHandler);
        Messenger::Phone_Purchase_Success.Join(_successHandler);
    }

    // The handlers capture this fixture, so they leave the messages while it still exists and
    // before the base class takes the rest down. A message sent after that no longer reaches the
    // counters.
    void TearDown() override
    {
        Messenger::Phone_Purchase_Fail.Leave(_failHandler);
        Messenger::Phone_Purchase_Success.Leave(_successHandler);
        PhoneTest::TearDown();
    }

    // Looks the current device up on each call, so the data belongs to whichever device is current
    // at that moment.
    DeviceDataContainer& Focused() { return *DeviceManager::Instance()->CurrentDevice()->Data(); }

    // Goes through the same service call as the game instead of making the screen directly, then
    // fills the pointers the tests work with. It returns void because the ASSERT macros leave a
    // function with a plain return. Call it after the player's data is arranged, as the chosen tab
    // and slot depend on the worn skin.
    void Open()
    {
        ASSERT_TRUE(DeviceServices::TryShowPhoneDevices()) << "the empty slot's path opens the phone";
        Frames(60);
        screen = phone->gameObject().GetComponentInChildren<PhoneDevicesScreen>();
        ASSERT_NE(screen, nullptr);
        tabs = phone->gameObject().GetComponentInChildren<PhoneDevicesScreenDeviceSelector>();
        skins = phone->gameObject().GetComponentInChildren<PhoneDevicesScreenSkinSelector>();
        ASSERT_NE(tabs, nullptr);
        ASSERT_NE(skins, nullptr);
    }

    // The slot of the first skin of the current device in `wanted`, or -1.
    int FindSlot(PhonePurchaseState wanted)
    {
        // The search works by really choosing each slot in turn and reading the screen's state.
        // The slot it finds therefore stays chosen, which callers use to buy straight away; after
        // -1 the last slot stays chosen. Each choice also turns the rotation direction round.
        for (int i = 0; i < static_cast<int>(skins->Buttons().size()); ++i) {
            skins->SetCurrentSlot(i);
            if (screen->State() == wanted)
                return i;
        }
        return -1;
    }

    Phone* phone = nullptr;
    PhoneDevicesScreen* screen = nullptr;
    PhoneDevicesScreenDeviceSelector* tabs = nullptr;
    PhoneDevicesScreenSkinSelector* skins = nullptr;
    int fails = 0;
    int successes = 0;

private:
    // Kept as members because Leave must be given the same handler objects that joined.
    engine::Handler<> _failHandler { [this] { ++fails; } };
    engine::Handler<> _successHandler { [this] { ++successes; } };
};

TEST_F(DevicesAppTest, OpensOnTheWornSkinAndBuysAndPutsOnAnotherOne)
{
    PlayerData& player = PlayerData::Data();
    // A high level keeps the level requirement from hiding every skin that could be for sale. The
    // loop stops at the first level of 20 or more, however much experience a level takes.
    while (player.PlayerLevel() < 20)
        player.AddExperience(1'000'000);
    // Spending the whole balance leaves 0 stars, which both the refusal and the sum after the
    // purchase below rely on.
    ASSERT_TRUE(player.TryPurchase(player.Currency())) << "the level-up rewards spent";
    Focused().SetDeviceSkin("zof-sunset");
    Open();
    EXPECT_EQ(tabs->CurrentIndex(), 0);
    ASSERT_NE(screen->CurrentSkin(), nullptr);
    EXPECT_EQ(screen->CurrentSkin()->ID(), "zof-sunset") << "the worn skin's slot is chosen";
    EXPECT_EQ(screen->State(), PhonePurchaseState::InUse);
    EXPECT_EQ(tabs->Buttons().size(), static_cast<std::size_t>(DeviceDatabase::Instance()->DeviceCount()));
    ASSERT_EQ(skins->Buttons().size(), 10u);
    EXPECT_TRUE(skins->Buttons()[0]->IsSelected);
    EXPECT_FALSE(skins->Buttons()[1]->IsSelected);

    const int slot = FindSlot(PhonePurchaseState::Buy);
    ASSERT_GE(slot, 0) << "a skin of the first device is for sale";
    // Zero equals its own negation, so a direction of 0 would let the sign check below pass
    // without any wobble.
    EXPECT_NE(screen->RotationDirection(), 0);
    skins->SetCurrentSlot(slot);
    const int afterOne = screen->RotationDirection();
    // Choosing the same slot again still counts as a change: if the direction was 1 after the
    // first call, it must be -1 now.
    skins->SetCurrentSlot(slot);
    EXPECT_EQ(screen->RotationDirection(), -afterOne) << "each change wobbles the other way";

    // The skin and its button are held from before the purchase, so the later checks speak of the
    // same slot.
    const DeviceSkinProperties& skin = *screen->CurrentSkin();
    PhoneDevicesScreenSkinSelectorButton& button = *skins->Buttons()[static_cast<std::size_t>(slot)];
    Frame();
    screen->OnBuyClicked();
    EXPECT_EQ(fails, 1) << "too few stars";
    EXPECT_FALSE(PlayerData::Data().IsDeviceSkinUnlocked(skin.ID()));
    EXPECT_EQ(screen->State(), PhonePurchaseState::Buy);

    // The state is still Buy here, so the select handler must leave the worn skin as it was.
    screen->OnSelectClicked();
    EXPECT_EQ(Focused().DeviceSkin(), "zof-sunset") << "a hidden select control does nothing";

    // The balance was 0, so it is now the price plus 7, and exactly 7 must remain once the price
    // is taken. A wrong or double charge would show in that remainder.
    PlayerData::Data().AddCurrency(skin.BuyPrice() + 7);
    screen->OnBuyClicked();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(PlayerData::Data().Currency(), 7);
    EXPECT_TRUE(Saved().IsDeviceSkinUnlocked(skin.ID())) << "bought and saved";
    EXPECT_EQ(screen->State(), PhonePurchaseState::Select) << "the panel offers to put it on at once";
    EXPECT_FALSE(button.LockShown());
    // The state is Select by now, so the buy handler must neither charge nor send a message again.
    screen->OnBuyClicked();
    EXPECT_EQ(successes, 1) << "a bought skin is not bought twice";
    EXPECT_EQ(PlayerData::Data().Currency(), 7);

    Frame();
    screen->OnSelectClicked();
    EXPECT_EQ(Focused().DeviceSkin(), skin.ID());
    // The saved copy is read by the device's index, so this proves that the skin was stored for
    // the right slot and not only changed in memory.
    EXPECT_EQ(Saved().CurrentDevicesData().GetSlot(Focused().DeviceIndex()).deviceSkinID, skin.ID()) << "worn and saved";
    Frames(90);
    EXPECT_EQ(phone->CurrentState(), Phone::State::Hidden) << "the phone goes away";
}

// The tabs read as one row with the chosen one raised, and each row says what it chooses.
TEST_F(DevicesAppTest, TheDeviceTabsStayInOneRowAndBothRowsAreLabelled)
{
    Open();
    Frames(30);
    ASSERT_GE(tabs->Buttons().size(), 2u);
    // Gives the lowest and highest y of a tab's background. Corners 0 and 2 are opposite ones, and
    // taking the minimum and maximum makes the result independent of which of them is higher.
    auto span = [](PhoneDevicesScreenDeviceSelectorButton* tab) {
        const engine::ui::RectTransform* background = nullptr;
        for (auto* rect : tab->gameObject().GetComponentsInChildren<engine::ui::RectTransform>())
            if (rect->gameObject().Name() == "TabBackground")
                background = rect;
        EXPECT_NE(background, nullptr);
        const auto corners = background->GetWorldCorners();
        return std::pair { std::min(corners[0].y, corners[2].y), std::max(corners[0].y, corners[2].y) };
    };
    const auto [selectedLow, selectedHigh] = span(tabs->Buttons()[static_cast<std::size_t>(tabs->CurrentIndex())]);
    for (PhoneDevicesScreenDeviceSelectorButton* tab : tabs->Buttons()) {
        if (tab->IsSelected)
            continue;
        const auto [low, high] = span(tab);
        EXPECT_LT(high, selectedHigh) << "an unselected tab sits lower";
        // With a chosen tab from 0 to 10, the top of an unselected one must lie above 5 and below
        // 10: lowered, yet still overlapping the upper half. A tab wrapped to a second row would
        // end too low.
        EXPECT_GT(high - selectedLow, 0.5f * (selectedHigh - selectedLow)) << "but mostly beside the chosen one, not in a row below it";
    }
    // The texts are compared with the localised terms, not with fixed words, so the check holds in
    // whichever language is set.
    std::vector<std::string> labels;
    for (const engine::ui::Text* text : screen->gameObject().GetComponentsInChildren<engine::ui::Text>())
        labels.push_back(text->text());
    for (const char* key : { "phone/devices/choose device", "phone/devices/choose skin" })
        EXPECT_NE(std::find(labels.begin(), labels.end(), Localizer::GetTerm(key)), labels.end()) << key;
}

// Both rows keep to the screen's margins, as the titles over them: a row longer than the screen is cut
// inside them, not by the screen's edge.
TEST_F(DevicesAppTest, TheRowsKeepToTheScreensMarginsAsTheirTitles)
{
    Open();
    Frames(30);
    // The left and right edges in world units, which lets elements with different parents be
    // compared with each other.
    auto across = [](const engine::Transform& element) {
        const auto corners = element.gameObject().GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
        return std::pair { corners[0].x, corners[2].x };
    };
    // A name that is not found is reported as a failure and yields an empty span, so the remaining
    // checks can go on without a null access.
    auto span = [&](const char* name) {
        const engine::Transform* found = screen->transform().Find(name);
        EXPECT_NE(found, nullptr) << name;
        return found ? across(*found) : std::pair { 0.f, 0.f };
    };
    const auto [screenLeft, screenRight] = across(screen->transform());
    for (auto [row, title] : { std::pair { "DeviceTabs", "DevicesLabel" }, std::pair { "SkinSlots", "SkinsLabel" } }) {
        const auto [left, right] = span(row);
        const auto [titleLeft, titleRight] = span(title);
        EXPECT_GT(titleLeft, screenLeft) << "the title keeps a margin";
        // The small tolerance takes up rounding in the world corners, which are floats.
        EXPECT_GE(left, titleLeft - 1e-4f) << row;
        EXPECT_LE(right, titleRight + 1e-4f) << row;
        // Staying inside the margins alone would also be true of a collapsed row. With a title 2
        // units wide the row must be wider than 1.8.
        EXPECT_GT(right - left, 0.9f * (titleRight - titleLeft)) << row << " is as wide as its title";
    }
}

// The refusal is seen, not only heard: a notice over the phone's top bar says that the stars do not
// suffice, for a while; a purchase that goes through takes it away.
TEST_F(DevicesAppTest, ABuyWithTooFewStarsShowsANoticeOverTheStars)
{
    PlayerData& player = PlayerData::Data();
    while (player.PlayerLevel() < 20)
        player.AddExperience(1'000'000);
    ASSERT_TRUE(player.TryPurchase(player.Currency()));
    Open();
    auto* panel = phone->gameObject().GetComponentInChildren<PhonePlayerPanel>();
    ASSERT_NE(panel, nullptr);
    // Looks for the localised sentence among the panel's texts, so that the flag and the words on
    // screen are checked separately.
    auto noticeText = [&] {
        for (const engine::ui::Text* text : panel->gameObject().GetComponentsInChildren<engine::ui::Text>())
            if (text->text() == Localizer::GetTerm("phone/purchase/not enough stars"))
                return true;
        return false;
    };
    EXPECT_FALSE(panel->IsFailNoticeShown());
    // The search leaves the slot for sale chosen, and the clicks below act on it.
    ASSERT_GE(FindSlot(PhonePurchaseState::Buy), 0);
    Frame();

    screen->OnBuyClicked();
    ASSERT_EQ(fails, 1);
    Frames(2);
    EXPECT_TRUE(panel->IsFailNoticeShown());
    EXPECT_TRUE(noticeText()) << "the notice reads as text";
    // Counts 60 frames to a second and adds 10 to spare: a notice of 3 seconds would be given 190
    // frames.
    Frames(static_cast<int>(PhonePlayerPanel::FAIL_NOTICE_SECONDS * 60) + 10);
    EXPECT_FALSE(panel->IsFailNoticeShown()) << "it goes by itself";

    screen->OnBuyClicked();
    Frame();
    EXPECT_TRUE(panel->IsFailNoticeShown()) << "every refusal shows it again";
    // The balance was emptied at the start and refusals cost nothing, so adding just the price is
    // enough. The notice is showing at this point, and so the purchase has something to take away.
    player.AddCurrency(screen->CurrentSkin()->BuyPrice());
    screen->OnBuyClicked();
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(panel->IsFailNoticeShown()) << "a purchase that went through takes it away";
}

// The player's level is left as it starts here, unlike in the purchase tests, and the last tab
// supplies a skin whose requirement lies above it.
TEST_F(DevicesAppTest, ASkinAboveThePlayersLevelIsLockedUntilItsLevel)
{
    Focused().SetDeviceSkin("zof-sunset");
    Open();
    const int lastTab = static_cast<int>(tabs->Buttons().size()) - 1;
    tabs->SetCurrentTab(lastTab);
    ASSERT_NE(screen->CurrentSkin(), nullptr);
    EXPECT_GT(screen->CurrentSkin()->LevelRequirement(), PlayerData::Data().PlayerLevel());
    EXPECT_EQ(screen->State(), PhonePurchaseState::LockedUntilLevel);
    EXPECT_EQ(skins->CurrentIndex(), 0) << "a device without the worn skin starts on its first slot";
    EXPECT_TRUE(tabs->Buttons()[static_cast<std::size_t>(lastTab)]->LockShown());
    EXPECT_FALSE(tabs->Buttons()[0]->LockShown());
    // Plenty of stars rules out the price as the reason for the refusal, which leaves the level
    // alone.
    PlayerData::Data().AddCurrency(100'000);
    screen->OnBuyClicked();
    // Neither counter ever goes down, so a sum of 0 means that neither message was sent: a locked
    // skin gives no purchase and no refusal for lack of stars.
    EXPECT_EQ(successes + fails, 0) << "a locked skin cannot be bought";
}

TEST_F(DevicesAppTest, AFreedSlotIsGivenANewDevice)
{
    Focused().SetCreatureDeathValues("");
    // A skin named "none" marks the slot as having no device, and the rest of the test depends on
    // starting from there.
    ASSERT_EQ(Focused().DeviceSkin(), "none") << "the burial frees the slot";
    Open();
    EXPECT_EQ(tabs->CurrentIndex(), 0) << "an empty slot starts on the first tab";
    ASSERT_NE(screen->CurrentSkin(), nullptr);
    EXPECT_EQ(screen->CurrentSkin()->ID(), "zof-sunset");
    EXPECT_EQ(screen->State(), PhonePurchaseState::Select) << "a skin the player owns is put on without paying";
    Frame();
    // The same select handler that changes a worn skin also fills an empty slot; the checks below
    // want the skin in memory, in the save, and the phone hidden afterwards.
    screen->OnSelectClicked();
    EXPECT_EQ(Focused().DeviceSkin(), "zof-sunset");
    EXPECT_EQ(Saved().CurrentDevicesData().GetSlot(Focused().DeviceIndex()).deviceSkinID, "zof-sunset");
    Frames(90);
    EXPECT_EQ(phone->CurrentState(), Phone::State::Hidden);
}

} // namespace

// The fixture sits in the unnamed namespace above, but it is visible to the end of this source
// file, so a test outside the braces can still use it.
TEST_F(DevicesAppTest, OpensWithTheNamesOfTheShownSkinAndNoLookupOfAnEmptyTerm)
{
    // The capture must exist before the app opens, since the errors it looks for would be logged
    // while the labels are being set up.
    engine::LogCapture logs;
    Open();
    Frames(5);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0) << "the name labels were localised before they had a key";
    const DeviceProperties::SkinProperties* skin = skins->CurrentSkin();
    ASSERT_NE(skin, nullptr);
    std::vector<std::string> labels;
    for (const engine::ui::Text* text : screen->gameObject().GetComponentsInChildren<engine::ui::Text>())
        labels.push_back(text->text());
    EXPECT_NE(std::find(labels.begin(), labels.end(), Localizer::GetTerm(skin->LocalisationNamePath())), labels.end());
    // The second name comes from the skin's parent device, so both the skin's and the device's
    // labels are proved to be filled.
    EXPECT_NE(
        std::find(labels.begin(), labels.end(), Localizer::GetTerm(skin->ParentDeviceProperties()->LocalisationNamePath())), labels.end());
}
