/*
 * Checks the HUD parts that slide in and out: the gift, help, reviver and ad buttons and the
 * background camera panel. Each test sets the conditions a part watches, steps frames, and
 * compares IsShowing, which is the wish to be seen, with ShowingInfluence or the position, which
 * follow over time. Clicks go through a real inner UIButton, so its delay counts in the frame
 * sums, at 30 frames a second. Callbacks that hold references to a test's locals have to be
 * cleared before the next test.
 */
#include "data/save/PlayerData.h"
#include "engine/ui/layout/LayoutElement.h"
#include "foundation/audio/AudioQueries.h"
#include "foundation/core/MainScene.h"
#include "foundation/input/PlayerInput.h"
#include "foundation/messaging/Messenger.h"
#include "foundation/settings/SettingsData.h"
#include "hud/buttons/AbstractHudPhone.h"
#include "hud/buttons/GiftAdSource.h"
#include "hud/buttons/UIAdButton.h"
#include "hud/buttons/UIBackgroundCameraPanel.h"
#include "hud/buttons/UIGiftButton.h"
#include "hud/buttons/UIHelpButton.h"
#include "hud/buttons/UIReviverButton.h"
#include "pet/CreatureDataContainer.h"
#include "pet/device/DeviceDataContainer.h"
#include "tests/hud/overlay/HudTest.h"
#include "tests/support/SaveWrites.h"

namespace {

// Stands in for the phone and notes the screens asked for, in order, so a test can tell a call for
// the wrong screen from no call at all.
class RecordingPhone final : public AbstractHudPhone {
public:
    void ShowHome() override { calls.push_back("home"); }
    void ShowCamera() override { calls.push_back("camera"); }
    void ShowAvatar() override { calls.push_back("avatar"); }
    void ShowItemsReviver() override { calls.push_back("items reviver"); }
    std::vector<std::string> calls;
};

class SlidingButtonTest : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        AbstractHudPhone::Install(&phone);
    }
    void TearDown() override
    {
        // The phone is a member of this fixture, so it is uninstalled before it is destroyed.
        AbstractHudPhone::Install(nullptr);
        *GiftAdSource::IsGiftButtonShowing = nullptr;
        *GiftAdSource::WatchGiftAd = nullptr;
        *UIBackgroundCameraPanel::IsViewingBackground = nullptr;
        HudTest::TearDown();
    }

    // A sliding button of type T around a UIButton, switched on.
    template<typename T> T& MakeSliding(UIButton*& inner)
    {
        engine::GameObject& object = Element(typeid(T).name());
        inner = &MakeButton("Button", &object.transform());
        T& sliding = object.AddComponent<T>();
        // The reference is set while the outer object is still inactive, so the sliding button has
        // its inner button when it is first switched on.
        ReferenceSetter::Set(sliding, "_button", *inner);
        object.SetActive(true);
        return sliding;
    }

    static float Y(const engine::Component& component)
    {
        return component.gameObject().GetComponent<engine::ui::RectTransform>()->anchoredPosition().y;
    }

    // A full click of the inner button, its delay included.
    void Click(UIButton& button)
    {
        auto data = Pointer(1, &button.gameObject());
        button.OnPointerDown(data);
        button.OnPointerUp(data);
        // The click delay is over within three frames; the fourth leaves a margin. Tests that add
        // up slide times must count these four.
        Frames(4);
    }

    // Needs a current device, so MakeScene and a frame come first; nothing here is checked for
    // null.
    CreatureDataContainer& FocusedCreature() { return DeviceManager::Instance()->CurrentDevice()->Data()->CreatureRecord(); }

    RecordingPhone phone;
};

TEST_F(SlidingButtonTest, TheGiftButtonTakesClicksOnlyOnceItHasArrived)
{
    bool offered = false;
    int watched = 0;
    *GiftAdSource::IsGiftButtonShowing = [&] { return offered; };
    *GiftAdSource::WatchGiftAd = [&] { ++watched; };
    UIButton* inner = nullptr;
    UIGiftButton& gift = MakeSliding<UIGiftButton>(inner);
    Frame();
    EXPECT_FLOAT_EQ(Y(gift), -300) << "placed hidden";
    EXPECT_FALSE(gift.IsShowing);

    offered = true;
    Frames(12); // 0.4 s of a 1.2 s slide, value 1/3
    // The click's own frames bring the slide to 16 of 36, an influence of about 0.44, still under
    // the 0.7 from which clicks count.
    Click(*inner);
    EXPECT_EQ(watched, 0) << "still arriving";
    // With these, 12 + 4 + 20 = 36 frames have passed, the whole 1.2 s slide.
    Frames(20);
    ASSERT_GE(gift.ShowingInfluence(), 0.7f);
    Click(*inner);
    EXPECT_EQ(watched, 1);
    Frames(30);
    EXPECT_NEAR(Y(gift), 0, 1.0f);

    offered = false;
    Frames(10);
    EXPECT_FLOAT_EQ(gift.ShowingInfluence(), 0);
    EXPECT_FLOAT_EQ(Y(gift), -300) << "out within 0.3 s";
    Click(*inner);
    EXPECT_EQ(watched, 1);
}

// With no IsGiftButtonShowing callback set, the button must treat the offer as absent. Forty
// frames outlast the 1.2 s slide, so a button that had started to show would have arrived.
TEST_F(SlidingButtonTest, WithoutAnAdPolicyTheGiftButtonStaysHidden)
{
    UIButton* inner = nullptr;
    UIGiftButton& gift = MakeSliding<UIGiftButton>(inner);
    Frames(40);
    EXPECT_FALSE(gift.IsShowing);
    EXPECT_FLOAT_EQ(Y(gift), -300);
}

TEST_F(SlidingButtonTest, TheHelpButtonShowsWhileTheFocusedScreenOffersHelpAndHelpIsOn)
{
    MakeScene();
    Frame();
    UIButton* inner = nullptr;
    UIHelpButton& help = MakeSliding<UIHelpButton>(inner);
    Frame();
    EXPECT_FALSE(help.IsShowing);

    int helped = 0;
    Device* device = DeviceManager::Instance()->CurrentDevice();
    ASSERT_NE(device, nullptr);
    engine::Handler<> handler([&] { ++helped; });
    // A listener on HelpCallback is what makes the screen offer help: the button was hidden a
    // frame ago and nothing else has changed.
    device->HelpCallback.Join(handler);
    Frame();
    EXPECT_TRUE(help.IsShowing);
    Frames(40);
    Click(*inner);
    EXPECT_EQ(helped, 1);

    SettingsData::Data().SetHelpEnabled(false);
    Frame();
    EXPECT_FALSE(help.IsShowing);
    SettingsData::Data().SetHelpEnabled(true);
    Frames(40);

    // The screen closes between the press and the delayed click: nothing to call.
    auto data = Pointer(1, &inner->gameObject());
    // Click is not used here because it would run the delay to its end; the handler has to leave
    // between the release and the delayed click.
    inner->OnPointerDown(data);
    inner->OnPointerUp(data);
    device->HelpCallback.Leave(handler);
    Frames(4);
    EXPECT_EQ(helped, 1);
}

// The help button belongs to play: it stays away on a relaunch until the game has started, under the
// title card, and leaves while the phone has the input (over the dimmed scene).
TEST_F(SlidingButtonTest, TheHelpButtonStaysAwayBeforePlayAndWhileThePhoneOrTheTitleHasTheInput)
{
    MakeScene();
    Frame();
    UIButton* inner = nullptr;
    UIHelpButton& help = MakeSliding<UIHelpButton>(inner);
    Device* device = DeviceManager::Instance()->CurrentDevice();
    ASSERT_NE(device, nullptr);
    // Does nothing when called; it is joined only so that the device offers help and the other
    // conditions alone decide.
    engine::Handler<> handler([] { });
    device->HelpCallback.Join(handler);
    auto& scene = engine::GameObject::Create("MainScene").AddComponent<MainScene>();
    bool titleLoaded = false;
    *AudioQueries::IsTitleSceneLoaded = [&] { return titleLoaded; };

    struct Case {
        const char* name;
        bool started;
        PlayerInput::State input;
        bool title;
    };
    // Each row breaks play in its own way. The first differs from play only in started, and the
    // third only in title, so each of those checks is proved alone; the fourth and fifth change
    // only the input state.
    const Case cases[] = {
        { "the launch, before play", false, PlayerInput::State::Game, false },
        { "the title card", true, PlayerInput::State::Inactive, true },
        { "the title loaded with the input back", true, PlayerInput::State::Game, true },
        { "the phone opening", true, PlayerInput::State::Inactive, false },
        { "the phone open", true, PlayerInput::State::Phone, false },
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        // Every case starts again from full play with the button shown, so the hiding that follows
        // is due to that row and not to the one before.
        scene.IsStarted = true;
        titleLoaded = false;
        PlayerInput::SetState(PlayerInput::State::Game, "test");
        Frames(40);
        ASSERT_TRUE(help.IsShowing) << "shown in play";
        scene.IsStarted = entry.started;
        titleLoaded = entry.title;
        PlayerInput::SetState(entry.input, "test");
        Frame();
        EXPECT_FALSE(help.IsShowing);
        // Turns the slide-out time into frames; the two extra cover the fraction lost in the cast
        // and the frame in which the slide starts.
        Frames(static_cast<int>(UIHelpButton::TIME_OUT * 30) + 2);
        EXPECT_FLOAT_EQ(help.ShowingInfluence(), 0) << "gone from the screen";
    }
    *AudioQueries::IsTitleSceneLoaded = nullptr;
    // The input state is shared, not owned by this fixture, so it is put back to Game after the
    // last case.
    PlayerInput::SetState(PlayerInput::State::Game, "test");
}

TEST_F(SlidingButtonTest, TheReviverSpendsAnOwnedItemThenKeepsStillForTwoSeconds)
{
    MakeScene();
    Frame();
    PlayerData::Data().ProcessItemReceipt(ItemReceipt::Consumable(ConsumableItemID::Revive, 1));
    // A dead creature in slot 0, the focused device, is what calls the reviver in; the owned item
    // decides what its click does.
    Slot(0).creatureData.isInitialized = true;
    Slot(0).creatureData.failState = CreatureFailState::Dead;
    UIButton* inner = nullptr;
    UIReviverButton& reviver = MakeSliding<UIReviverButton>(inner);
    Frames(40);
    ASSERT_TRUE(reviver.IsShowing);

    Click(*inner);
    EXPECT_EQ(FocusedCreature().FailState(), CreatureFailState::None) << "revived";
    EXPECT_EQ(PlayerData::Data().GetConsumableItemCount(ConsumableItemID::Revive), 0);
    // Reads the stored save rather than the live data, so a spend that stayed in memory would fail
    // here.
    EXPECT_EQ(Saved().GetConsumableItemCount(ConsumableItemID::Revive), 0) << "the spend is saved";
    EXPECT_EQ(Count("item_used_from_phone"), 1);
    EXPECT_TRUE(phone.calls.empty());
    // Taken after the click has landed, so it is the place the button must hold although the
    // creature no longer needs it.
    const float placed = reviver.ShowingInfluence();
    Frames(50); // 1.7 s of the lockout
    EXPECT_FLOAT_EQ(reviver.ShowingInfluence(), placed) << "keeps its place during the lockout";
    // 70 frames after the click are about 2.33 s: the two-second lockout and some 0.3 s for the
    // slide out.
    Frames(20);
    EXPECT_FLOAT_EQ(reviver.ShowingInfluence(), 0) << "then leaves: the creature lives";
}

// The revive spent, its flag and goal and the creature brought back reach the store in one write.
TEST_F(SlidingButtonTest, TheRevivalIsOneWriteWithTheItemItSpends)
{
    MakeScene();
    Frame();
    PlayerData::Data().ProcessItemReceipt(ItemReceipt::Consumable(ConsumableItemID::Revive, 1));
    Slot(0).creatureData.isInitialized = true;
    Slot(0).creatureData.failState = CreatureFailState::Dead;
    UIButton* inner = nullptr;
    MakeSliding<UIReviverButton>(inner);
    Frames(40);
    SaveWrites writes;
    writes.ExpectWholeOrNone(
        "the reviver",
        [](const PlayerData& stored) -> std::vector<long long> {
            // The copy is not const, unlike the stored record. The four values belong together:
            // the count goes from 1 to 0 as the fail state goes from Dead to None, so a store with
            // only one of these changes is a torn revival.
            PlayerData record = stored;
            return { record.GetConsumableItemCount(ConsumableItemID::Revive), record.HasProgressFlag(ProgressFlag::Item_Revive_Used),
                record.GetGoalValue(GoalType::Item_Revive_Used),
                static_cast<long long>(record.CurrentDevicesData().GetSlot(0).creatureData.failState) };
        },
        [&] { Click(*inner); });
}

TEST_F(SlidingButtonTest, WithoutARevivalItemTheReviverOpensThePhoneAndReactsAgainAfterTheLockout)
{
    MakeScene();
    Frame();
    Slot(0).creatureData.isInitialized = true;
    Slot(0).creatureData.failState = CreatureFailState::Dead;
    UIButton* inner = nullptr;
    UIReviverButton& reviver = MakeSliding<UIReviverButton>(inner);
    Frames(40);

    Click(*inner);
    EXPECT_EQ(phone.calls, std::vector<std::string> { "items reviver" });
    EXPECT_EQ(FocusedCreature().FailState(), CreatureFailState::Dead);
    // In the lockout IsShowing is already false while the button keeps its place, so being visible
    // does not mean that it takes clicks.
    EXPECT_FALSE(reviver.IsShowing);
    Click(*inner);
    EXPECT_EQ(phone.calls.size(), 1u) << "deaf during the lockout";
    // With the four frames of the second click, 64 have passed since the first one ended, just
    // over the two-second lockout.
    Frames(60);
    EXPECT_TRUE(reviver.IsShowing);
    EXPECT_GE(reviver.ShowingInfluence(), 0.7f) << "still in place";
    Click(*inner);
    EXPECT_EQ(phone.calls.size(), 2u);
}

// RottenEgg is a fail state too, so the button must not appear for just any failure; 40 frames
// give it time to show if it did.
TEST_F(SlidingButtonTest, ARottenEggTakesNoReviver)
{
    MakeScene();
    Frame();
    Slot(0).creatureData.isInitialized = true;
    Slot(0).creatureData.failState = CreatureFailState::RottenEgg;
    UIButton* inner = nullptr;
    UIReviverButton& reviver = MakeSliding<UIReviverButton>(inner);
    Frames(40);
    EXPECT_FALSE(reviver.IsShowing);
}

// Built without MakeSliding because this button needs two more references, its inner root and the
// layout element. The authored width of 160 is the width it opens to, and it is 0 while hidden.
TEST_F(SlidingButtonTest, TheAdButtonIsShownOnlyByItsUserAndOpensItsWidthFirst)
{
    engine::GameObject& object = Element("AdButton");
    auto& layout = object.AddComponent<engine::ui::LayoutElement>();
    layout.SetPreferredWidth(160);
    engine::GameObject& innerRoot = Element("Inner", &object.transform());
    innerRoot.SetActive(true);
    UIButton& inner = MakeButton("Button", &innerRoot.transform());
    UIAdButton& ad = object.AddComponent<UIAdButton>();
    ReferenceSetter::Set(ad, "_button", inner);
    ReferenceSetter::Set(ad, "_innerRoot", *innerRoot.GetComponent<engine::ui::RectTransform>());
    ReferenceSetter::Set(ad, "_layoutElement", layout);
    object.SetActive(true);
    int clicks = 0;
    ad.OnClickEvent.Join([&] { ++clicks; });
    Frames(10);
    EXPECT_FLOAT_EQ(layout.preferredWidth(), 0);
    EXPECT_FALSE(ad.IsShowing);

    ad.IsShowing = true;
    Frames(8); // a quarter of the 1 s slide
    EXPECT_NEAR(layout.preferredWidth(), 160, 0.01f);
    // The click ends at 12 frames, 0.4 of the slide: the full width is open but the button has not
    // yet arrived, so nothing is sent. The 30 frames after it complete the 1 s.
    Click(inner);
    EXPECT_EQ(clicks, 0);
    Frames(30);
    Click(inner);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(ad.IsShowing) << "the system never hides it";
}

// The panel moves an inner container and blocks it through the container's canvas group, so the
// hidden button cannot be clicked. The message it sends is only a request: viewing stays true
// until the test changes it.
TEST_F(SlidingButtonTest, TheBackgroundPanelRisesWhileTheBackgroundIsViewedAndAsksForTheFlightBack)
{
    bool viewing = false;
    *UIBackgroundCameraPanel::IsViewingBackground = [&] { return viewing; };
    int flightsBack = 0;
    engine::Handler<> flight([&] { ++flightsBack; });
    Messenger::TransitionToDevicesFromBackground.Join(flight);

    engine::GameObject& object = Element("BackgroundCameraPanel");
    engine::GameObject& container = Element("Container", &object.transform(), { 30, 120 });
    container.SetActive(true);
    auto& group = container.AddComponent<engine::ui::CanvasGroup>();
    UIButton& inner = MakeButton("Button", &container.transform());
    auto& panel = object.AddComponent<UIBackgroundCameraPanel>();
    ReferenceSetter::Set(panel, "_buttonContainer", *container.GetComponent<engine::ui::RectTransform>());
    ReferenceSetter::Set(panel, "_buttonCanvasGroup", group);
    ReferenceSetter::Set(panel, "_button", inner);
    object.SetActive(true);
    auto position = [&] { return container.GetComponent<engine::ui::RectTransform>()->anchoredPosition(); };

    Frame();
    // The hidden place is worked out from the authored one: x stays 30 and y drops by 340, from
    // 120 to -220.
    EXPECT_EQ(position(), glm::vec2(30, -220));
    EXPECT_FALSE(group.interactable());
    EXPECT_FALSE(group.blocksRaycasts());

    viewing = true;
    Frames(40);
    EXPECT_TRUE(group.interactable());
    EXPECT_NEAR(position().y, 120, 0.5f);
    Click(inner);
    EXPECT_EQ(flightsBack, 1);

    viewing = false;
    // Ten frames, a third of a second, bring the panel fully out; it leaves faster than the 40
    // frames allowed for its arrival.
    Frames(10);
    EXPECT_EQ(position(), glm::vec2(30, -220));
    EXPECT_FALSE(group.interactable());
    // The handler holds a reference to a local counter, so it leaves the shared message before the
    // test returns.
    Messenger::TransitionToDevicesFromBackground.Leave(flight);
}

} // namespace
