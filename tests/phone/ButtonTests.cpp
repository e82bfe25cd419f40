/*
 * Feeds one phone button hand-made pointer events and checks when its click fires, how its canvas
 * group and scale behave meanwhile, and which sounds and haptics go with it. The fixture builds
 * the button on its own, without a phone around it. A tap sends down, up and click together, and
 * the tests then run frames to let a pending click fire or the scale spring back.
 */
#include "phone/buttons/BasicPhoneButton.h"
#include "phone/buttons/PhoneButtonSoundEffects.h"
#include "tests/phone/PhoneTest.h"

#include "engine/core/Log.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"

namespace {

class PhoneButtonTest : public PhoneTest {
protected:
    void SetUp() override
    {
        PhoneTest::SetUp();
        engine::GameObject& object = engine::GameObject::Create("Button");
        object.AddComponent<engine::ui::RectTransform>();
        group = &object.AddComponent<engine::ui::CanvasGroup>();
        button = &object.AddComponent<BasicPhoneButton>();
        object.AddComponent<PhoneButtonSoundEffects>();
        button->OnClickEvent.Join([this] { ++clicks; });
        Frame();
    }

    // No frame passes inside a tap, so whatever a test sees right after it was done by the three
    // handlers themselves.
    void Tap(int pointer)
    {
        engine::ui::PointerEventData data;
        data.pointerId = pointer;
        button->OnPointerDown(data);
        button->OnPointerUp(data);
        button->OnPointerClick(data);
    }
    float Scale() const { return button->gameObject().transform().localScale().x; }

    engine::ui::CanvasGroup* group = nullptr;
    BasicPhoneButton* button = nullptr;
    int clicks = 0;
};

TEST_F(PhoneButtonTest, TwoQuickTapsFireTheClickOnceAndTheButtonTakesTapsAgainAfterIt)
{
    Tap(1);
    EXPECT_EQ(lightHaptics, 1);
    EXPECT_EQ(Count("phone_button_default"), 1);
    EXPECT_FALSE(group->interactable()) << "the button refuses pointers while its click waits";
    EXPECT_FALSE(group->blocksRaycasts());
    // The events go straight to the button and bypass the canvas group, so the button itself has
    // to turn this second tap away.
    Tap(1);
    EXPECT_EQ(clicks, 0);
    Frames(3);
    EXPECT_EQ(clicks, 1) << "the second tap came while the click was pending";
    EXPECT_TRUE(group->interactable());
    Tap(1);
    Frames(3);
    EXPECT_EQ(clicks, 2);
}

TEST_F(PhoneButtonTest, ASecondPointerNeitherPressesNorReleasesAHeldButton)
{
    engine::ui::PointerEventData first;
    first.pointerId = 1;
    engine::ui::PointerEventData second;
    second.pointerId = 2;
    int downs = 0, ups = 0;
    button->OnPlaySoundEffectDownEvent.Join([&] { ++downs; });
    button->OnPlaySoundEffectUpEvent.Join([&] { ++ups; });

    button->OnPointerDown(first);
    // The shrink takes a few frames, so the scale is read after it has had time to arrive.
    Frames(4);
    EXPECT_FLOAT_EQ(Scale(), AbstractPhoneButton::PRESSED_SCALE) << "held down small";
    button->OnPointerDown(second);
    button->OnPointerUp(second);
    Frames(2);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 0) << "the finger that never held it does not release it";
    EXPECT_EQ(lightHaptics, 1);
    EXPECT_FLOAT_EQ(Scale(), AbstractPhoneButton::PRESSED_SCALE);
    EXPECT_TRUE(button->IsHeld());

    button->OnPointerUp(first);
    EXPECT_EQ(ups, 1);
    Frames(30);
    EXPECT_FLOAT_EQ(Scale(), 1) << "sprung back within 0.8 s";
}

TEST_F(PhoneButtonTest, WithoutTheDelayTheClickFiresDuringTheTap)
{
    button->delayOnClick = false;
    Tap(1);
    // Read without running a frame, which a delayed click would have needed.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(group->interactable());
}

TEST_F(PhoneButtonTest, EachSoundPlaysItsKeyAndAnUndefinedOneIsLogged)
{
    struct Case {
        ButtonSound sound;
        const char* custom;
        std::vector<std::string> played;
    };
    // The middle field matters to the Custom rows, where it names the key to play; the other
    // sounds have fixed keys.
    const std::vector<Case> cases = {
        { ButtonSound::None, "", {} },
        { ButtonSound::Default, "", { "phone_button_default" } },
        { ButtonSound::Confirm, "", { "phone_confirm" } },
        { ButtonSound::Cancel, "", { "phone_cancel" } },
        { ButtonSound::Back, "", { "phone_back" } },
        { ButtonSound::Custom, "camera_flash", { "camera_flash" } },
        { ButtonSound::Custom, "", {} },
    };
    for (const Case& c : cases) {
        // The list of played sounds grows across calls and is compared whole, so it is emptied for
        // each row. The log is captured per row too, which ties an error to its sound.
        sounds.clear();
        engine::LogCapture log;
        PhoneButtonSoundEffects::PlaySound(c.sound, c.custom);
        EXPECT_EQ(sounds, c.played) << static_cast<int>(c.sound) << " " << c.custom;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    }
    sounds.clear();
    engine::LogCapture log;
    // A value outside those in the table plays nothing, and the error names it by its number,
    // hence ButtonSound.5.
    PhoneButtonSoundEffects::PlaySound(static_cast<ButtonSound>(5));
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(log.ContainsExactly(engine::LogLevel::Error, "[AbstractPhoneButton] ButtonSound.5 has not been configured!"));
}

} // namespace
