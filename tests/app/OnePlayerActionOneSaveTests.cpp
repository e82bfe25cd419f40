/*
 * Plays each kind of player action (a purchase, a reward, a gift, a code, a level) and checks that
 * no save written along the way holds just a part of it. A table entry first prepares the scene,
 * leaving the tap to make in the fixture's `act` and, where its reading needs one, an id in
 * `item`. The single parameterised test then passes `act` to SaveWrites together with the entry's
 * `parts`, which reduces a stored record to a row of numbers. The preparation and the action work
 * on the one PlayerData that `Player()` returns, so whatever must be owned beforehand has to be
 * granted before `act` runs.
 */
#include "phone/apps/avatar/PhoneAvatarScreen.h"
#include "phone/apps/avatar/PhoneAvatarScreenItemSelector.h"
#include "phone/apps/avatar/PhoneAvatarScreenSlotSelector.h"
#include "phone/apps/avatar/PhoneAvatarScreenSubSlotSelector.h"
#include "phone/apps/camera/PhoneCameraScreen.h"
#include "phone/apps/camera/PhoneCameraScreenCapturedPanel.h"
#include "phone/apps/code/PhoneCodeScreen.h"
#include "phone/apps/devices/PhoneDevicesScreen.h"
#include "phone/apps/devices/PhoneDevicesScreenSkinSelector.h"
#include "phone/apps/eggs/PhoneEggScreenHint.h"
#include "phone/apps/eggs/PhoneEggsScreen.h"
#include "phone/apps/gifts/PhoneGiftsScreen.h"
#include "phone/apps/rewards/PhoneRewardScreenRow.h"
#include "phone/apps/room/PhoneRoomScreen.h"
#include "phone/apps/room/PhoneRoomScreenListElement.h"
#include "phone/apps/social/PhoneSocialFollowReward.h"
#include "phone/buttons/BasicPhoneButton.h"
#include "phone/stack/ScrollRectSnapper.h"
#include "services/sharing/SharingManager.h"
#include "tests/data/rewardcodes/RewardCodeTables.h"
#include "tests/phone/PhoneTest.h"
#include "tests/support/SaveWrites.h"

#include "data/catalogues/AvatarItemProperties.h"
#include "data/catalogues/BackgroundProperties.h"
#include "data/catalogues/DeviceSkinProperties.h"
#include "data/catalogues/EggProperties.h"
#include "data/progression/GoalManager.h"
#include "data/progression/GoalTimeline.h"
#include "engine/input/ShareSheet.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/widgets/InputField.h"
#include "foundation/core/RegisterFoundationTypes.h"
#include "hud/buttons/RegisterHudButtonTypes.h"
#include "hud/buttons/UIButton.h"
#include "hud/modals/RegisterHudModalTypes.h"
#include "hud/modals/UIGiftPanelModalReceived.h"
#include "hud/overlay/RegisterHudOverlayTypes.h"
#include "hud/panels/RegisterHudPanelTypes.h"
#include "screens/eggselect/EggSelectScreenEgg.h"
#include "world/RegisterWorldTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Stands in for the platform's share sheet in the sharing action, so that a share can be started
// and completed with nothing shown.
class SilentShareSheet final : public engine::input::ShareSheet {
public:
    void Share(const std::filesystem::path&, const std::string&, const std::string&) override { }
};

// Declared ahead because Action's function pointer names the fixture, while the fixture's base
// class needs Action complete.
class OnePlayerActionOneSave;

// Both members are plain function pointers, so the lambdas in the table can capture nothing. What
// `prepare` finds out reaches the later steps through the fixture's fields or through the captures
// of `act`. The name also becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
struct Action {
    std::string name;
    // Gets the action ready: the app open on the item, the stars and the level for it; sets the
    // test's `act` (what the player's tap does) and `item`.
    void (*prepare)(OnePlayerActionOneSave& test);
    // What the action spends, grants and counts, read from one stored record.
    std::vector<long long> (*parts)(const std::string& item, PlayerData& record);
};

// GoogleTest finds this by argument lookup and prints the action's name in failures instead of the
// struct's raw bytes.
void PrintTo(const Action& action, std::ostream* out) { *out << action.name; }

// The authored phone over a scene of devices, each action played as the player plays it.
class OnePlayerActionOneSave : public PhoneTest, public ::testing::WithParamInterface<Action> {
public:
    static PlayerData& Player() { return PlayerData::Data(); }

    // Climbs one level per pass by adding the experience asked for the next one, and does nothing
    // if the player is already at `level` or above. The level is read again on each pass, so the
    // loop ends only because AddExperience moves it.
    static void RaiseLevelTo(int level)
    {
        while (Player().PlayerLevel() < level)
            Player().AddExperience(PlayerProgressData::GetExperienceNeededForLevel(Player().PlayerLevelNext()));
    }

    template<typename Component> Component* Find() { return phone->gameObject().GetComponentInChildren<Component>(); }

    // Goes through the home screen first and gives each step frames to settle before looking for
    // the component. A missing component is recorded as a non-fatal failure and null is returned,
    // so a caller that uses the result must assert on it.
    template<typename Component> Component* OpenApp(PhoneScreen app)
    {
        phone->ShowHome();
        Frames(60);
        phone->ScreenManager()->GoToScreen(app, true);
        Frames(40);
        auto* found = Find<Component>();
        EXPECT_NE(found, nullptr) << EnumName(app);
        return found;
    }

    // Returns the first T whose game object has exactly this name. It returns a value, so it can't
    // use a fatal assertion: it records the failure and returns null, and the caller has to stop.
    template<typename T> T* Named(const std::string& name)
    {
        for (T* component : phone->gameObject().GetComponentsInChildren<T>(true))
            if (component->gameObject().Name() == name)
                return component;
        ADD_FAILURE() << "no " << name;
        return nullptr;
    }

    using RuntimeTest::Frame;
    using RuntimeTest::Frames;

    // Set in SetUp from the reference MakePhone returns; the fixture only points at the phone.
    Phone* phone = nullptr;
    // The id handed to `parts`. It stays empty for actions whose `parts` ignores its first
    // argument.
    std::string item;
    // Empty until `prepare` reaches its end, which is how the test notices an action that was not
    // made ready. It usually holds raw pointers to components found during the preparation, so the
    // phone's screens must stay alive until it has run.
    std::function<void()> act;

protected:
    // The types and the egg shader are registered before the scene and the phone are made, and a
    // few frames pass so that each `prepare` meets a phone that has already started.
    void SetUp() override
    {
        PhoneTest::SetUp();
        RegisterFoundationTypes();
        RegisterWorldTypes();
        EggSelectScreenEgg::RegisterShader();
        MakeScene();
        phone = &MakePhone();
        Frames(3);
    }

    // The reward code settings are static and outlive a test, so they are reset after every
    // action; otherwise the table set by CodeRedeemed would carry over into the next one.
    void TearDown() override
    {
        RewardCodeSettings::Reset();
        PhoneTest::TearDown();
    }
};

// Shortens the goal readings in the table's `parts` functions.
long long Goal(PlayerData& record, GoalType goal) { return record.GetGoalValue(goal); }

// Every write the action makes holds all of it or none of it: a kill after any write finds the
// record from before the action or from after it.
TEST_P(OnePlayerActionOneSave, EveryWriteHoldsAllOfTheActionOrNoneOfIt)
{
    const Action& action = GetParam();
    // An ASSERT inside `prepare` only leaves `prepare` itself, so the fatal failure has to be
    // looked for here before going on.
    action.prepare(*this);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(act) << "the action was not made ready";
    // Made after the preparation, so the saves caused by granting stars or levels come before it
    // and are not taken for the action's own.
    SaveWrites writes;
    writes.ExpectWholeOrNone(
        action.name,
        [&](const PlayerData& stored) {
            // The stored record comes as const while `parts` takes a mutable one, so it reads from
            // a copy.
            PlayerData record = stored;
            return action.parts(item, record);
        },
        act);
}

// Each entry is a name, a `prepare` and a `parts`. List in `parts` every value the action changes:
// a value left out could be saved apart from the others without the test noticing.
const Action ACTIONS[] = {
    { "RoomBackgroundBought",
        [](OnePlayerActionOneSave& test) {
            test.RaiseLevelTo(2);
            test.Player().AddCurrency(40);
            auto* room = test.OpenApp<PhoneUI::Room::PhoneRoomScreen>(PhoneScreen::Room);
            ASSERT_NE(room, nullptr);
            // The buy handler takes no item, so the list itself must rest on the wanted card. The
            // snapper is moved to that card's index, and after a few frames the screen's current
            // background confirms it.
            for (const auto& card : room->ListElements())
                if (card->BackgroundProperties()->ID() == "beach_house")
                    room->gameObject().GetComponentInChildren<ScrollRectSnapper>()->SetIndex(card->Index());
            test.Frames(3);
            ASSERT_EQ(room->CurrentBackground()->ID(), "beach_house");
            test.item = "beach_house";
            test.act = [room] { room->OnBuyButtonClicked(); };
        },
        [](const std::string& id, PlayerData& record) {
            // Flags sit beside amounts as 0 or 1, so the whole action compares as one row of
            // numbers.
            return std::vector<long long> { record.Currency(), record.IsBackgroundUnlocked(id),
                Goal(record, GoalType::Backgrounds_Unlocked) };
        } },
    { "AvatarItemBought",
        [](OnePlayerActionOneSave& test) {
            test.Player().AddCurrency(50);
            test.phone->ShowAvatar();
            test.Frames(60);
            auto* screen = test.phone->gameObject().GetComponentInChildren<PhoneUI::Avatar::PhoneAvatarScreen>();
            ASSERT_NE(screen, nullptr);
            auto& tabs = *screen->gameObject().GetComponentInChildren<PhoneUI::Avatar::PhoneAvatarScreenSlotSelector>();
            auto& slots = *screen->gameObject().GetComponentInChildren<PhoneUI::Avatar::PhoneAvatarScreenSubSlotSelector>();
            auto& items = *screen->gameObject().GetComponentInChildren<PhoneUI::Avatar::PhoneAvatarScreenItemSelector>();
            constexpr int CLOTHES = 2;
            tabs.SetCurrentTab(CLOTHES);
            const auto& shown = slots.Slots();
            // The slot's place is looked up among the slots shown for the clothes tab, not fixed.
            // If Shirt were third in the list, `at - begin` would be 2, and that is the index
            // selected.
            const auto at = std::find(shown.begin(), shown.end(), AvatarSlot::Shirt);
            ASSERT_NE(at, shown.end());
            slots.SetCurrentSlot(static_cast<int>(at - shown.begin()));
            for (int i = 0; i < static_cast<int>(items.Items().size()); ++i)
                if (items.Items()[static_cast<std::size_t>(i)]->ID() == "shirt_hoodie")
                    items.SetCurrentTab(i);
            test.Frames(2);
            // Guards the meaning of the click: only in the Buy state is it a purchase, and a
            // hoodie that was never selected or is already owned should stop the test here.
            ASSERT_EQ(screen->CurrentState(), PhonePurchaseState::Buy);
            test.item = "shirt_hoodie";
            test.act = [screen] { screen->OnBuyButtonClicked(); };
        },
        [](const std::string& id, PlayerData& record) {
            return std::vector<long long> { record.Currency(), record.IsAvatarItemUnlocked(id),
                Goal(record, GoalType::Avatar_Items_Unlocked) };
        } },
    { "DeviceSkinBought",
        [](OnePlayerActionOneSave& test) {
            test.RaiseLevelTo(20);
            ASSERT_TRUE(DeviceServices::TryShowPhoneDevices());
            test.Frames(60);
            auto* screen = test.phone->gameObject().GetComponentInChildren<PhoneUI::Devices::PhoneDevicesScreen>();
            auto* skins = test.phone->gameObject().GetComponentInChildren<PhoneUI::Devices::PhoneDevicesScreenSkinSelector>();
            ASSERT_NE(screen, nullptr);
            ASSERT_NE(skins, nullptr);
            // Tries the skins in turn and stops at the first one for sale. The state is checked
            // before each step, so a skin already for sale on opening is kept and none is
            // selected.
            for (int i = 0; i < static_cast<int>(skins->Buttons().size()) && screen->State() != PhonePurchaseState::Buy; ++i)
                skins->SetCurrentSlot(i);
            ASSERT_EQ(screen->State(), PhonePurchaseState::Buy) << "a skin of the first device is for sale";
            test.Frame();
            test.item = screen->CurrentSkin()->ID();
            // The loop decides which skin it is, so its id and price are read from the screen and
            // the stars are granted only now.
            test.Player().AddCurrency(screen->CurrentSkin()->BuyPrice());
            test.act = [screen] { screen->OnBuyClicked(); };
        },
        [](const std::string& id, PlayerData& record) {
            return std::vector<long long> { record.Currency(), record.IsDeviceSkinUnlocked(id), Goal(record, GoalType::Devices_Unlocked) };
        } },
    { "EggHintBought",
        [](OnePlayerActionOneSave& test) {
            test.Player().UnlockEgg(EggID::Plain);
            test.Player().AddCurrency(PhoneUI::Eggs::PhoneEggScreenHint::HINT_COSTS[0]);
            auto* screen = test.OpenApp<PhoneUI::Eggs::PhoneEggsScreen>(PhoneScreen::Eggs);
            ASSERT_NE(screen, nullptr);
            // The first hint found is taken to be the plain egg's, and `parts` reads hint 0 of
            // that same egg, so the plain egg must head the list.
            ASSERT_EQ(screen->Eggs()[0]->ID(), EggID::Plain);
            auto hints = screen->gameObject().GetComponentsInChildren<PhoneUI::Eggs::PhoneEggScreenHint>(true);
            ASSERT_FALSE(hints.empty());
            auto* first = hints[0];
            test.act = [first] { first->OnBuyClicked(); };
        },
        [](const std::string&, PlayerData& record) {
            return std::vector<long long> { record.Currency(), record.IsEggHintUnlocked(EggID::Plain, 0) };
        } },
    { "GoalRewardCollected",
        [](OnePlayerActionOneSave& test) {
            constexpr GoalType goal = GoalType::Zofs_Pooped_Sad;
            // Raises the goal by the first target of its timeline, which makes exactly that reward
            // ready to collect.
            test.Player().AddGoalValue(goal, GoalManager::GetGoalTimeline(goal)->targets[0].targetValue);
            ASSERT_TRUE(GoalManager::IsGoalReadyToCollect(goal));
            // Opens the app and checks that it has rows at all; the row for this goal is picked
            // below by its goal type, since the first row found may belong to another.
            test.OpenApp<PhoneUI::Rewards::PhoneRewardScreenRow>(PhoneScreen::Rewards);
            PhoneUI::Rewards::PhoneRewardScreenRow* row = nullptr;
            for (auto* candidate : test.phone->gameObject().GetComponentsInChildren<PhoneUI::Rewards::PhoneRewardScreenRow>())
                if (candidate->Goal() == goal)
                    row = candidate;
            ASSERT_NE(row, nullptr);
            // The frames after the click belong to the action, so writes made while the row
            // finishes collecting are checked as well.
            test.act = [row, &test] {
                row->OnCollectClicked();
                test.Frames(60 * 3);
            };
        },
        [](const std::string&, PlayerData& record) {
            // The reward index tells whether the reward was taken; the goal's value was already
            // raised in the preparation.
            return std::vector<long long> { record.Currency(), record.ProgressData().GetGoalRewardIndex(GoalType::Zofs_Pooped_Sad) };
        } },
    { "GiftOpened",
        [](OnePlayerActionOneSave& test) {
            test.Player().AddGifts(1);
            auto* screen = test.OpenApp<PhoneUI::Gifts::PhoneGiftsScreen>(PhoneScreen::Gifts);
            ASSERT_NE(screen, nullptr);
            test.act = [screen] { screen->OnOpenGiftButtonPressed(); };
        },
        [](const std::string&, PlayerData& record) {
            // Every gift holds stars.
            return std::vector<long long> { record.GiftsOwned(), record.GiftsOpened(), Goal(record, GoalType::Gifts_Opened),
                record.Currency() };
        } },
    { "GiftOpenedFromTheHud",
        [](OnePlayerActionOneSave& test) {
            // The fixture doesn't register the HUD's types, so this action does so itself before
            // loading the modals' template that uses them.
            RegisterHudButtonTypes();
            RegisterHudOverlayTypes();
            RegisterHudModalTypes();
            RegisterHudPanelTypes();
            engine::GameObject* prototype = engine::Templates::Load("UI/Modals/Modals");
            ASSERT_NE(prototype, nullptr);
            engine::GameObject& modals = engine::Instantiate(*prototype);
            // Lets the new modals run a frame before the gift event is raised.
            test.Frame();
            test.Player().AddGifts(1);
            Messenger::UI_ShowGiftReceived.Raise();
            // The window's buttons answer 0.4 s after it came.
            test.Frames(30);
            // Stays null if the window didn't open or has no button of that name, and the
            // assertion below covers both.
            UIButton* openNow = nullptr;
            for (auto* window : modals.GetComponentsInChildren<UIGiftPanelModalReceived>(false))
                for (UIButton* button : window->gameObject().GetComponentsInChildren<UIButton>(true))
                    if (button->gameObject().Name() == "OpenNowButton")
                        openNow = button;
            ASSERT_NE(openNow, nullptr);
            test.act = [openNow] { openNow->FireClickEvent(); };
        },
        [](const std::string&, PlayerData& record) {
            return std::vector<long long> { record.GiftsOwned(), record.GiftsOpened(), Goal(record, GoalType::Gifts_Opened),
                record.Currency() };
        } },
    { "CodeRedeemed",
        [](OnePlayerActionOneSave& test) {
            RewardCodeSettings::Set(TestCodeSettings());
            // The dates span a century so that the code is valid on whatever day the test runs.
            const std::string table = EncodeTable(
                OneCodeTable("FIVEFOLD", "Jan 1, 2000", "Jan 1, 2100", StarsJson(5) + "," + ReviveJson(2) + R"(,{"_type":10,"_count":1})"));
            // Answers every request with the same table. The text is captured by value because the
            // responder is called after this function has returned.
            TestRun::Current().http().SetResponder(
                [table](const engine::HttpRequest&) { return engine::FakeHttpClient::Answer { .text = table }; });
            auto* screen = test.OpenApp<PhoneUI::Code::PhoneCodeScreen>(PhoneScreen::Code);
            ASSERT_NE(screen, nullptr);
            auto* field = test.Named<engine::ui::InputField>("CodeField");
            auto* submit = test.Named<BasicPhoneButton>("Button_Submit");
            ASSERT_NE(field, nullptr);
            ASSERT_NE(submit, nullptr);
            // Typed in lower case with a hyphen, while the table holds FIVEFOLD and `parts` asks
            // for "fivefold", so the redemption also depends on the spelling being normalised.
            field->SetText("five-fold");
            // The frames give the request time to be answered within the action. Success is
            // expected here because a refused code would change nothing, and that alone would pass
            // as "none of it".
            test.act = [submit, screen, &test] {
                submit->FireClickEvent();
                test.Frames(90);
                EXPECT_EQ(screen->CurrentState(), PhoneUI::Code::PhoneCodeScreen::State::Success);
            };
        },
        [](const std::string&, PlayerData& record) {
            return std::vector<long long> { record.HasCodeBeenRedeemed("fivefold"), record.Currency(),
                record.GetConsumableItemCount(ConsumableItemID::Revive), record.GiftsOwned() };
        } },
    { "FollowRewarded",
        [](OnePlayerActionOneSave& test) { test.act = [] { PhoneSocialFollowReward::OnFollowResult(Twitter::User::ZofZof, 5, true); }; },
        [](const std::string&, PlayerData& record) {
            return std::vector<long long> { record.HasTwitterUserBeenFollowed(Twitter::User::ZofZof), record.Currency() };
        } },
    { "ShareRewardedWithStars",
        [](OnePlayerActionOneSave& test) {
            // Put in place before the sharing manager exists and before any share starts.
            engine::input::ShareSheet::Use(std::make_unique<SilentShareSheet>());
            engine::GameObject::Create("Sharing").AddComponent<SharingManager>();
            test.phone->ShowCamera();
            test.Frames(60);
            auto* camera = test.phone->gameObject().GetComponentInChildren<PhoneUI::Camera::PhoneCameraScreen>();
            ASSERT_NE(camera, nullptr);
            // Hands the screen a small made-up picture directly, so no real capture is needed; the
            // silent sheet ignores the path.
            camera->OnPictureCaptured(std::make_unique<engine::Texture2D>(8, 8, false), "/photos/shared.png");
            auto panels = camera->gameObject().GetComponentsInChildren<PhoneUI::Camera::PhoneCameraScreenCapturedPanel>(false);
            ASSERT_FALSE(panels.empty());
            auto* panel = panels.back();
            // Starting the share and waiting belong to the preparation. Only the completing click
            // is left for `act`, as that is the step whose reward is checked.
            panel->OnShareForStarsClick();
            // A share counts once the sheet has been open for more than five seconds.
            test.Frames(6 * 30);
            test.act = [panel] { panel->OnShareCompleteClick(); };
        },
        [](const std::string&, PlayerData& record) {
            return std::vector<long long> { record.IsRewardShareReady(), record.Currency(), Goal(record, GoalType::Social_Photos_Shared) };
        } },
    { "StarsGranted", [](OnePlayerActionOneSave& test) { test.act = [] { PlayerData::Data().AddCurrency(7); }; },
        [](const std::string&, PlayerData& record) {
            return std::vector<long long> { record.Currency(), Goal(record, GoalType::Player_Stars_Obtained) };
        } },
    { "LevelReached",
        [](OnePlayerActionOneSave& test) {
            // Adds the experience for level 2 in a single call, so the level and all that comes
            // with it must reach the save together.
            test.act = [] { PlayerData::Data().AddExperience(PlayerProgressData::GetExperienceNeededForLevel(2)); };
        },
        [](const std::string&, PlayerData& record) {
            return std::vector<long long> { record.PlayerLevel(), record.Currency(), record.GiftsOwned(),
                record.IsEggUnlocked(EggID::Spotted), Goal(record, GoalType::Player_Level_Reached) };
        } },
};

// Makes one test per table entry, named after the action, so a failure names the action at once.
INSTANTIATE_TEST_SUITE_P(
    PlayerActions, OnePlayerActionOneSave, ::testing::ValuesIn(ACTIONS), [](const auto& info) { return info.param.name; });

} // namespace
