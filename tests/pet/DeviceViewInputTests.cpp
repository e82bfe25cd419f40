// The model's buttons feed the global input and move with the focused device's reads; the shake
// manager's amounts, impacts and wobble.
#include "tests/pet/DeviceViewTest.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/PhysicsRaycaster.h"
#include "engine/ui/events/PointerEventData.h"
#include "pet/poop/DevicePooper.h"
#include "pet/view/DeviceViewButton.h"
#include "pet/view/DeviceViewButtonManager.h"
#include "pet/view/DeviceViewShakeManager.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <functional>

namespace {

using Button = PlayerInput::Button;
using Impact = DeviceHaptics::Impact;

// Needs a device whose model is loaded. The button belongs to that model, so a reference to it
// must not be kept across a skin change.
DeviceViewButton& CenterOf(const Device& device) { return *device.ViewManager()->DeviceView()->ButtonManager()->Center(); }

bool IsPressedDown(const DeviceViewButton& button)
{
    // The pressed pose is the start pose plus an offset, for position and scale alike. The
    // tolerance absorbs rounding in the animated values.
    const glm::vec3 pressed = button.StartPosition() + button.PressOffsetPosition();
    return glm::length(button.transform().localPosition() - pressed) < 1e-4f
        && glm::length(button.transform().localScale() - (button.StartScale() + button.PressOffsetScale())) < 1e-4f;
}

bool IsAtRest(const DeviceViewButton& button)
{
    // Compared exactly, unlike the pressed pose: a release has to land on the start values
    // themselves, not merely close to them.
    return button.transform().localPosition() == button.StartPosition() && button.transform().localScale() == button.StartScale();
}

TEST_F(DeviceViewTest, APressOnAnyModelButtonFeedsTheInputAndOnlyTheFocusedModelsButtonMoves)
{
    struct Press {
        int pressed; // the device whose model button the pointer presses
        int focused;
    };
    // The middle case separates the two roles: the pointer presses the second device's model, but
    // the first device is focused, so its button is the one that must sink.
    const Press presses[] = { { 0, 0 }, { 1, 0 }, { 1, 1 } };
    DeviceManager& manager = MakeDevices(2);
    for (int i = 0; i < 2; ++i)
        manager.GetDevice(i)->Data()->SetDeviceSkin(i == 0 ? "zof-sunset" : "egg-sunset");
    WaitForModels();

    for (const Press& press : presses) {
        SCOPED_TRACE(std::to_string(press.pressed) + " pressed, " + std::to_string(press.focused) + " focused");
        // The change of focus gets a frame of its own before the impacts are cleared, so that only
        // those of the press are compared.
        manager.SetCurrentIndex(press.focused);
        Frame();
        impacts.clear();
        DeviceViewButton& pressed = CenterOf(*manager.GetDevice(press.pressed));
        // With two devices this flips the index: 0 gives 1 and 1 gives 0.
        const int other = 1 - press.focused;
        engine::ui::PointerEventData pointer;

        // The pressed flag and the impact are expected straight from the handler, while the global
        // input is checked only after a frame.
        pressed.OnPointerDown(pointer);
        EXPECT_TRUE(pressed.IsPressed());
        EXPECT_EQ(impacts, std::vector<Impact> { Impact::Light });
        Frame();
        EXPECT_TRUE(PlayerInput::GetButton(Button::Center));
        EXPECT_TRUE(manager.GetDevice(press.focused)->GetButton(Button::Center));
        Frames(4); // the press takes 0.1 s
        EXPECT_TRUE(IsPressedDown(CenterOf(*manager.GetDevice(press.focused))));
        EXPECT_TRUE(IsAtRest(CenterOf(*manager.GetDevice(other))));

        pressed.OnPointerUp(pointer);
        Frame();
        EXPECT_FALSE(PlayerInput::GetButton(Button::Center));
        EXPECT_FALSE(pressed.IsPressed());
        // The first frame clears the input; the button's movement is checked one frame later.
        Frame();
        EXPECT_FALSE(IsPressedDown(CenterOf(*manager.GetDevice(press.focused)))) << "the release has begun";
        Frames(25); // the elastic release takes 0.8 s
        EXPECT_TRUE(IsAtRest(CenterOf(*manager.GetDevice(press.focused))));
        EXPECT_TRUE(IsAtRest(CenterOf(*manager.GetDevice(other))));
    }
}

TEST_F(DeviceViewTest, AButtonHeldWhileItsModelGoesLetsGoOfTheInput)
{
    DeviceManager& manager = MakeDevices(1);
    Device& device = *manager.CurrentDevice();
    engine::ui::PointerEventData pointer;
    CenterOf(device).OnPointerDown(pointer);
    Frame();
    ASSERT_TRUE(PlayerInput::GetButton(Button::Center));
    device.Data()->SetDeviceSkin("egg-sunset"); // the model is dropped under the finger
    // No pointer release is sent in this test, so the loss of the button alone has to let go of
    // the input.
    Frames(2);
    EXPECT_FALSE(PlayerInput::GetButton(Button::Center)) << "the press outlived its button";
    WaitForModels();
    // Checked again with the new model in place, so that the old press cannot come back through
    // the replacement's buttons.
    EXPECT_FALSE(PlayerInput::GetAnyButton());
}

TEST_F(DeviceViewTest, TheFocusedModelsButtonsMoveForEveryPressOfTheInputButOnlyInGameState)
{
    DeviceManager& manager = MakeDevices(1);
    DeviceViewButtonManager& buttons = *ModelOf(*manager.CurrentDevice())->ButtonManager();
    struct Case {
        PlayerInput::State state;
        bool moves;
    };
    for (const Case& state : { Case { PlayerInput::State::Game, true }, Case { PlayerInput::State::Phone, false } }) {
        SCOPED_TRACE(EnumUtils<PlayerInput::State>::ToString(state.state));
        PlayerInput::SetState(state.state, "test");
        Frame();
        // Set on the input directly, with no pointer on the model, so any movement has to come
        // from the model following the input.
        PlayerInput::SetButton(Button::Left, true); // an arrow key or the HUD's on-screen button
        Frames(5);
        EXPECT_EQ(IsPressedDown(*buttons.Left()), state.moves);
        // Shows that the press moves the matching button and not its neighbour.
        EXPECT_TRUE(IsAtRest(*buttons.Right()));
        PlayerInput::SetButton(Button::Left, false);
        Frames(30);
        EXPECT_TRUE(IsAtRest(*buttons.Left()));
    }
}

// A release the device never read (a screen's routine turned its input off while the button was
// held, or the input left game state) still brings the button back up: no button stays sunk in the
// model until its next press.
TEST_F(DeviceViewTest, AButtonReleasedWhileItsDeviceDidNotReadTheInputComesBackUp)
{
    DeviceManager& manager = MakeDevices(1);
    Device& device = *manager.CurrentDevice();
    DeviceViewButton& center = CenterOf(device);
    struct Case {
        const char* name;
        std::function<void()> away;
        std::function<void()> back;
    };
    const Case cases[] = {
        { "input off", [&] { device.SetInputEnabled(false); }, [&] { device.SetInputEnabled(true); } },
        { "phone state", [] { PlayerInput::SetState(PlayerInput::State::Phone, "test"); },
            [] { PlayerInput::SetState(PlayerInput::State::Game, "test"); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerInput::SetButton(Button::Center, true);
        Frames(5);
        ASSERT_TRUE(IsPressedDown(center));
        // The order is the point of the test: reading stops first, a frame passes, and only then
        // is the button released. Released any earlier, the device would see it in the normal way.
        c.away();
        Frame();
        PlayerInput::SetButton(Button::Center, false);
        Frames(3);
        // Nothing is asserted before this call, so the button may rise while the device is away or
        // after it returns; only the final rest pose is required.
        c.back();
        Frames(30); // the elastic release takes 0.8 s
        EXPECT_TRUE(IsAtRest(center)) << "left in its pressed pose";
    }
}

TEST_F(DeviceViewTest, APointerHeldOnTheBodyCleansThePoopMaskUnderItEveryFrameInGameStateOnly)
{
    DeviceManager& manager = MakeDevices(1);
    Device& device = *manager.CurrentDevice();
    DeviceView& model = *ModelOf(device);
    engine::Texture2D& mask = *device.Pooper()->PoopTexture();
    // The dirt colour has no red, so red above 200 marks a pixel as rubbed clean and red of
    // exactly 0 marks it as untouched.
    const engine::Color32 dirt { 0, 255, 255, 255 };
    // Covers the whole mask again, so that each check sees only the rubbing done since the latest
    // call.
    auto soil = [&] {
        mask.Fill(dirt);
        mask.Apply(false);
    };

    // The pointer goes through the event system from a camera straight above, standing where the
    // device's pose holder looks from (the ray of the rubbing); a spot away from the buttons.
    const engine::Camera& touchCamera = TouchCameraAbove(model, device.Camera()->Camera());
    const glm::vec2 screen = ScreenPointOver(touchCamera, model, 0.25f, 0.7f);
    // The fractions that place the pointer over the model also pick the pixel, cut down to whole
    // numbers: a mask 128 wide would give (32, 89). Width serves for both axes, so the mask is
    // taken to be square.
    const int maskSize = mask.width();
    const glm::ivec2 under(static_cast<int>(0.25f * maskSize), static_cast<int>(0.7f * maskSize));
    // The spot mirrored through the centre of the mask, 0.25 to 0.75 and 0.7 to 0.3. A mapping
    // flipped on both axes would clean this pixel and miss the intended one.
    const glm::ivec2 elsewhere(static_cast<int>(0.75f * maskSize), static_cast<int>(0.3f * maskSize));

    struct Rub {
        PlayerInput::State state;
        bool cleans;
    };
    for (const Rub rub : { Rub { PlayerInput::State::Game, true }, Rub { PlayerInput::State::Phone, false } }) {
        SCOPED_TRACE(EnumUtils<PlayerInput::State>::ToString(rub.state));
        PlayerInput::SetState(rub.state, "test");
        soil();
        engine::ui::EventSystem::Instance().PointerDown(0, screen);
        Frame();
        EXPECT_EQ(mask.GetPixel(under.x, under.y).r > 200, rub.cleans);
        EXPECT_EQ(mask.GetPixel(elsewhere.x, elsewhere.y).r, 0);
        // Held still, it keeps cleaning the same place.
        soil();
        Frame();
        EXPECT_EQ(mask.GetPixel(under.x, under.y).r > 200, rub.cleans);
        // Released before the mask is soiled again, so red found after the next frame could only
        // come from a pointer that still rubs.
        engine::ui::EventSystem::Instance().PointerUp(0, screen);
        soil();
        Frame();
        EXPECT_EQ(mask.GetPixel(under.x, under.y).r, 0) << "a released pointer rubs nothing";
    }
}

// Runs the shake manager on a bare object, without a device or a model, and collects its haptic
// impacts through the backend hook.
class ShakeTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        *DeviceHaptics::Backend = [this](Impact impact) { impacts.push_back(impact); };
        shake = &engine::GameObject::Create("Model").AddComponent<DeviceViewShakeManager>();
    }

    DeviceViewShakeManager* shake = nullptr;
    std::vector<Impact> impacts;
};

TEST_F(ShakeTest, EachShakeTypeAddsOrSetsItsAmountWithItsImpact)
{
    struct ShakeCase {
        std::vector<DeviceShakeType> before;
        DeviceShakeType type;
        float amount; // as shaken, before the next frame clamps it to 1
        Impact impact;
    };
    using enum DeviceShakeType;
    // Light adds 0.35 and Medium adds 0.5, so Medium after Heavy gives 0.8 + 0.5 = 1.3. Heavy and
    // Full set 0.8 and 1 whatever was there, so Heavy after Full drops from 1 to 0.8.
    const ShakeCase cases[] = {
        { {}, Light, 0.35f, Impact::Light },
        { { Medium }, Light, 0.85f, Impact::Light },
        { {}, Medium, 0.5f, Impact::Medium },
        { { Heavy }, Medium, 1.3f, Impact::Medium },
        { { Full }, Heavy, 0.8f, Impact::Heavy }, // set, even below what it was
        { { Light }, Full, 1.f, Impact::Heavy },
    };
    for (const ShakeCase& shakeCase : cases) {
        SCOPED_TRACE(EnumUtils<DeviceShakeType>::ToString(shakeCase.type) + " after " + std::to_string(shakeCase.before.size()));
        // A new manager for each case keeps amounts from adding up across cases. No frame runs
        // between the earlier shakes and the tested one, so nothing has decayed at the first
        // check.
        auto& fresh = engine::GameObject::Create("Model").AddComponent<DeviceViewShakeManager>();
        for (DeviceShakeType earlier : shakeCase.before)
            fresh.Shake(earlier);
        impacts.clear();
        fresh.Shake(shakeCase.type);
        EXPECT_EQ(impacts, std::vector<Impact> { shakeCase.impact });
        EXPECT_NEAR(fresh.Amount(), shakeCase.amount, 1e-5f);
        Frame();
        // The clamp comes before the decay: 1.3 is cut to 1 and then loses one frame's share. The
        // other order would leave a higher amount.
        EXPECT_NEAR(fresh.Amount(), std::min(shakeCase.amount, 1.f) - FrameDelta / DeviceViewShakeManager::DECAY_TIME, 1e-5f);
        engine::Destroy(fresh.gameObject());
    }

    engine::LogCapture log;
    impacts.clear();
    // A value outside the types tested above must change nothing and send no impact, but leave a
    // single warning. The log capture starts after the loop, so it sees this call alone.
    shake->Shake(static_cast<DeviceShakeType>(7));
    EXPECT_FLOAT_EQ(shake->Amount(), 0);
    EXPECT_TRUE(impacts.empty());
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Warning);
}

TEST_F(ShakeTest, AFullShakeWobblesWithinItsBoundsAndDiesOutInOnePointThreeSeconds)
{
    shake->Shake(DeviceShakeType::Full);
    float largestOffset = 0;
    float largestTurn = 0;
    int frames = 0;
    // The frame limit keeps the test from running forever if the amount never reaches zero.
    while (shake->Amount() > 0 && frames < 100) {
        Frame();
        ++frames;
        // The wobble varies from frame to frame, so the largest values are collected and compared
        // with the bounds after the loop.
        largestOffset = std::max(largestOffset, glm::length(shake->transform().localPosition()));
        largestTurn = std::max(largestTurn, glm::degrees(glm::angle(shake->transform().localRotation())));
        EXPECT_EQ(shake->transform().localPosition().y, 0);
    }
    // The amount falls in whole frame steps, so the measured time may miss the exact duration by a
    // little; two frames are allowed.
    EXPECT_NEAR(frames * FrameDelta, DeviceViewShakeManager::DECAY_TIME, 2 * FrameDelta);
    EXPECT_GT(largestOffset, 0.01f) << "the model never moved";
    // The offset lies in the x and z plane, and each axis may reach the maximum on its own. With
    // both at their limit the length is the square root of 2 times that maximum.
    EXPECT_LE(largestOffset, DeviceViewShakeManager::MAX_OFFSET * std::sqrt(2.f) + 1e-5f);
    EXPECT_LE(largestTurn, DeviceViewShakeManager::MAX_TURN_DEGREES + 1e-3f);
    Frames(5); // the influence follows the amount down within 0.1 s
    // The position has to return to exactly zero, while the angle gets a tolerance because it is
    // calculated back from a quaternion.
    EXPECT_EQ(shake->transform().localPosition(), glm::vec3(0));
    EXPECT_NEAR(glm::angle(shake->transform().localRotation()), 0.f, 1e-6f);
}

} // namespace
