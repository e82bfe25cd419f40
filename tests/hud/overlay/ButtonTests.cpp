/*
 * Checks three kinds of HUD button by sending pointer events straight to their handlers and
 * stepping frames. UIButton turns a release over itself into a delayed click, UIDeviceButton
 * passes a touch on to PlayerInput and mirrors that state on its face, and UIGenericButton takes
 * the click as an event of its own. Counters joined to the button events, together with the
 * recorded haptics and sounds, show what each step caused. Switching a button off in the middle of
 * a press is tested for all three, since a press must not outlast its button.
 */
#include "engine/scene/JsonFieldReader.h"
#include "hud/buttons/UIDeviceButton.h"
#include "hud/buttons/UIGenericButton.h"
#include "tests/hud/overlay/HudTest.h"

#include <nlohmann/json.hpp>

namespace {

// Counts the events of one UIButton. The extra frame in SetUp lets the button run once before a
// test touches it.
class UIButtonTest : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        button = &MakeButton();
        button->OnDownEvent.Join([this] { ++downs; });
        button->OnUpEvent.Join([this] { ++ups; });
        button->OnClickEvent.Join([this] { ++clicks; });
        Frame();
    }

    engine::ui::CanvasGroup& Group() { return *button->gameObject().GetComponent<engine::ui::CanvasGroup>(); }
    // Both canvas group flags must be on: the button blocks itself through this group while a
    // click is pending.
    bool Interactive() { return Group().interactable() && Group().blocksRaycasts(); }
    void Press(int pointer)
    {
        auto data = Pointer(pointer, &button->gameObject());
        button->OnPointerDown(data);
    }
    // What lies under the pointer at release decides the click, so over = false sends an event
    // with no raycast target.
    void Release(int pointer, bool over = true)
    {
        auto data = Pointer(pointer, over ? &button->gameObject() : nullptr);
        button->OnPointerUp(data);
    }

    UIButton* button = nullptr;
    int downs = 0, ups = 0, clicks = 0;
};

TEST_F(UIButtonTest, PressSinksTheFaceAndAReleaseOverItClicksAfterTheDelay)
{
    Press(1);
    EXPECT_EQ(lightHaptics, 1);
    EXPECT_EQ(Count("hud_button_down"), 1);
    EXPECT_EQ(downs, 1);
    // Four frames are enough for the face to sink fully, 20 units below its resting place.
    Frames(4);
    EXPECT_FLOAT_EQ(button->FaceOffset(), -20);

    Release(1);
    EXPECT_EQ(Count("hud_button_up"), 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 0) << "the click waits for its delay";
    EXPECT_FALSE(Interactive()) << "a second click cannot land during the delay";
    // The delay is longer than one frame and is over by the third, so tests that wait for a click
    // run at least three frames.
    Frame();
    EXPECT_EQ(clicks, 0);
    Frames(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Interactive());
    Frames(30);
    EXPECT_FLOAT_EQ(button->FaceOffset(), 0) << "the face springs back within 0.8 s";
    EXPECT_EQ(clicks, 1);
}

// The first pointer owns the button until it is released. A second one gets the haptic but no
// sound or event, and its release is ignored because its id is not the holder's.
TEST_F(UIButtonTest, ASecondFingerOnlyGivesAHaptic)
{
    Press(1);
    Press(2);
    EXPECT_EQ(lightHaptics, 2);
    EXPECT_EQ(Count("hud_button_down"), 1);
    EXPECT_EQ(downs, 1);
    Release(2);
    EXPECT_EQ(Count("hud_button_up"), 0);
    EXPECT_EQ(ups, 0);
    EXPECT_TRUE(button->IsHeld());
    Release(1);
    Frames(3);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 1);
}

// The up event and sound still come, so listeners see a matched pair; only the click is dropped.
// Ten frames are well past the click delay.
TEST_F(UIButtonTest, ReleasingOutsideTheButtonDoesNotClick)
{
    Press(1);
    Release(1, false);
    Frames(10);
    EXPECT_EQ(Count("hud_button_up"), 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(Interactive());
}

TEST_F(UIButtonTest, WithoutTheDelayTheClickComesAtOnce)
{
    button->delayOnClick = false;
    Press(1);
    Release(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Interactive());
}

// Switching off must do the work of the release: send the up event, put the face back at once and
// forget the holding pointer. If the holder's id stayed, pointer 2 could not press afterwards.
TEST_F(UIButtonTest, AButtonSwitchedOffWhileHeldIsReleased)
{
    Press(1);
    Frames(3);
    button->gameObject().SetActive(false);
    EXPECT_FALSE(button->IsHeld());
    EXPECT_EQ(ups, 1) << "the down has its up";
    EXPECT_FLOAT_EQ(button->FaceOffset(), 0);

    button->gameObject().SetActive(true);
    Release(1); // the lost release arriving late is nobody's
    EXPECT_EQ(ups, 1);
    Press(2);
    EXPECT_EQ(downs, 2) << "another finger can take the button";
    Release(2);
    Frames(3);
    EXPECT_EQ(clicks, 1);
}

// The button is non-interactive while its click is pending. Switching it off drops that click, so
// the same step has to restore interactivity or the button would stay dead.
TEST_F(UIButtonTest, AClickCancelledBySwitchingOffLeavesTheButtonInteractive)
{
    Press(1);
    Release(1);
    ASSERT_FALSE(Interactive());
    button->gameObject().SetActive(false);
    button->gameObject().SetActive(true);
    EXPECT_TRUE(Interactive());
    Frames(10);
    EXPECT_EQ(clicks, 0) << "the cancelled click never comes";

    Press(1);
    Release(1);
    Frames(3);
    EXPECT_EQ(clicks, 1);
}

// The counterpart of the test above: with no click pending there is nothing to restore, so an
// interactivity of false set by the owner has to survive the switch.
TEST_F(UIButtonTest, SwitchingOffAnIdleButtonKeepsItsOwnInteractivity)
{
    button->SetInteractive(false);
    button->gameObject().SetActive(false);
    button->gameObject().SetActive(true);
    EXPECT_FALSE(Interactive());
}

class UIDeviceButtonTest : public HudTest {
protected:
    UIDeviceButton& MakeDeviceButton(PlayerInput::Button which)
    {
        engine::GameObject& object = Element("DeviceButton");
        engine::GameObject& face = engine::GameObject::Create("Face", object.transform());
        auto& faceRect = face.AddComponent<engine::ui::RectTransform>();
        auto& button = object.AddComponent<UIDeviceButton>();
        // The button's identity and face are set while the object is still inactive, so they are
        // in place when its creation hooks run.
        button.SetButton(which);
        ReferenceSetter::Set(button, "_buttonTransform", faceRect);
        object.SetActive(true);
        return button;
    }
};

// The press is set on PlayerInput with no pointer event. Only the face bound to that button moves,
// which shows that each face reads its own button.
TEST_F(UIDeviceButtonTest, TheFaceFollowsTheKeyboardsPress)
{
    UIDeviceButton& right = MakeDeviceButton(PlayerInput::Button::Right);
    UIDeviceButton& left = MakeDeviceButton(PlayerInput::Button::Left);
    PlayerInput::SetButton(PlayerInput::Button::Right, true);
    Frames(4);
    EXPECT_FLOAT_EQ(right.FaceOffset(), -20);
    EXPECT_FLOAT_EQ(left.FaceOffset(), 0);
    EXPECT_EQ(lightHaptics, 0) << "only a touch plays the haptic";
    PlayerInput::SetButton(PlayerInput::Button::Right, false);
    Frames(30);
    EXPECT_FLOAT_EQ(right.FaceOffset(), 0);
}

TEST_F(UIDeviceButtonTest, ATouchPressesTheGameButtonUntilReleasedOrSwitchedOff)
{
    UIDeviceButton& center = MakeDeviceButton(PlayerInput::Button::Center);
    auto data = Pointer(1, &center.gameObject());
    center.OnPointerDown(data);
    // The press is read back after a frame has run, not directly after the pointer event.
    Frame();
    EXPECT_TRUE(PlayerInput::GetButton(PlayerInput::Button::Center));
    EXPECT_EQ(lightHaptics, 1);
    center.OnPointerUp(data);
    Frame();
    EXPECT_FALSE(PlayerInput::GetButton(PlayerInput::Button::Center));

    center.OnPointerDown(data);
    Frame();
    center.gameObject().SetActive(false);
    Frame();
    EXPECT_FALSE(PlayerInput::GetButton(PlayerInput::Button::Center)) << "no press outlives its button";
}

class UIGenericButtonTest : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        engine::GameObject& object = Element("Generic");
        button = &object.AddComponent<UIGenericButton>();
        // The sound names go in through the field reader, as template data would, before the
        // object is switched on.
        const auto fields = nlohmann::json::parse(R"({ "_pressSfx": "avatar_down", "_releaseSfx": "avatar_up" })");
        engine::JsonFieldReader reader(fields, "test", "UIGenericButton");
        button->Fields(reader);
        object.SetActive(true);
        button->OnDownEvent.Join([this] { ++downs; });
        button->OnClickEvent.Join([this] { ++clicks; });
        // One event serves for down, up and click alike, since all of them come from pointer 1
        // over this object.
        data = Pointer(1, &object);
    }

    float Scale() const { return button->transform().localScale().x; }

    UIGenericButton* button = nullptr;
    engine::ui::PointerEventData data;
    int downs = 0, clicks = 0;
};

TEST_F(UIGenericButtonTest, APressShrinksAndSoundsAndTheReleaseRestores)
{
    button->OnPointerDown(data);
    EXPECT_TRUE(button->IsBeingPressed());
    EXPECT_EQ(Count("avatar_down"), 1);
    EXPECT_EQ(downs, 1);
    Frames(4);
    EXPECT_FLOAT_EQ(Scale(), 0.9f);
    button->OnPointerDown(data);
    EXPECT_EQ(downs, 1) << "a held button takes no second press";
    button->OnPointerUp(data);
    button->OnPointerClick(data);
    EXPECT_EQ(Count("avatar_up"), 1);
    EXPECT_EQ(clicks, 1);
    Frames(10);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

// Turning interactivity off removes the press, its shrinking and its sounds, but the click event
// still reaches listeners.
TEST_F(UIGenericButtonTest, ANonInteractiveButtonStillClicks)
{
    button->SetIsInteractive(false);
    button->OnPointerDown(data);
    Frames(4);
    EXPECT_FALSE(button->IsBeingPressed());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_TRUE(sounds.empty());
    button->OnPointerUp(data);
    button->OnPointerClick(data);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(clicks, 1);
}

// The scale must return to 1 and the pressed state must clear; otherwise the second press would be
// refused as a repeat and downs would stay at 1.
TEST_F(UIGenericButtonTest, SwitchedOffWhilePressedItIsReleasedAtItsOwnSize)
{
    button->OnPointerDown(data);
    Frames(4);
    button->gameObject().SetActive(false);
    button->gameObject().SetActive(true);
    EXPECT_FALSE(button->IsBeingPressed());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    button->OnPointerDown(data);
    EXPECT_EQ(downs, 2);
}

} // namespace
