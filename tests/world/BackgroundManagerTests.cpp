/*
 * Checks the camera's flights between the start view, the devices and the background, and that the
 * player's input is given back after them. The fixture loads one scene with the device camera and
 * a background manager that refers to two pose cameras. The tests raise Messenger messages, step
 * frames, and compare the manager's state with the state and targets of the DeviceCamera. Frames
 * stand for time at 30 a second, so the frame counts are chosen to fall before or after the end of
 * a flight. Before asking for the background a test sets the input to Inactive, and the landing at
 * the devices must return it to Game.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "foundation/input/PlayerInput.h"
#include "foundation/messaging/Messenger.h"
#include "pet/RegisterPetTypes.h"
#include "pet/camera/DeviceCamera.h"
#include "tests/support/RuntimeTest.h"
#include "world/BackgroundManager.h"
#include "world/RegisterWorldTypes.h"

#include <filesystem>
#include <fstream>

namespace {

// The device camera and the background manager with its two default poses, as the main scene holds
// them (without devices, the devices' pose is the start pose itself).
constexpr const char* SCENE = R"({"objects": [
  {"name": "Main Camera", "id": 1, "position": [0, 1, -10],
   "components": [{"type": "Camera", "id": 2}, {"type": "DeviceCamera", "id": 3}]},
  {"name": "BackgroundManager", "id": 10,
   "components": [{"type": "BackgroundManager", "id": 11, "fields": {
       "_deviceCamera": {"ref": 3}, "_defaultStartCamera": {"ref": 21}, "_defaultBackgroundCamera": {"ref": 31}}}],
   "children": [
     {"name": "Start", "id": 20, "position": [0, 12, -20], "components": [{"type": "Camera", "id": 21, "enabled": false}]},
     {"name": "Background", "id": 30, "position": [5, 2, -14], "components": [{"type": "Camera", "id": 31, "enabled": false}]}]}]})";

class BackgroundManagerTest : public RuntimeTest {
protected:
    // The scene uses component types from both the pet and the world module, so both are
    // registered before it is loaded.
    void SetUp() override
    {
        RuntimeTest::SetUp();
        RegisterPetTypes();
        RegisterWorldTypes();
        input = &engine::input::ScriptedInputBackend::Install();
        run().UseAssets(dataFolder() / "assets");
        const auto file = dataFolder() / "assets" / "Scenes" / "scene_flights.scene.json";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << SCENE;
        ASSERT_NE(engine::SceneManager::Instance().LoadSceneFile("Scenes/scene_flights"), nullptr);
        manager = BackgroundManager::Instance();
        ASSERT_NE(manager, nullptr);
        camera = engine::GameObject::Find("Main Camera")->GetComponent<DeviceCamera>();
        // The first frame runs here, so each test begins with the scene already running and the
        // manager in its Start state.
        Frame();
    }

    engine::input::ScriptedInputBackend* input = nullptr;
    // The scene owns the object. This pointer is not cleared when the manager is destroyed, so a
    // test that does so must ask Instance instead of using it again.
    BackgroundManager* manager = nullptr;
    // The DeviceCamera component, not the Camera that sits on the same object. The manager tells
    // it where to look through one target per state; a null target means that the manager has let
    // go of that state.
    DeviceCamera* camera = nullptr;
};

} // namespace

TEST_F(BackgroundManagerTest, FliesFromTheStartViewToTheDevicesToTheBackgroundAndBack)
{
    using State = BackgroundManager::CameraState;
    // The manager and the camera keep separate states, which the tests check side by side: the
    // manager's None goes with the camera's Device.
    EXPECT_EQ(manager->CurrentCameraState(), State::Start);
    EXPECT_EQ(camera->CurrentState(), DeviceCamera::State::Start);
    ASSERT_NE(camera->TargetOf(DeviceCamera::State::Start), nullptr);
    EXPECT_EQ(camera->TargetOf(DeviceCamera::State::Start)->Position(), glm::vec3(0, 12, -20));

    Messenger::GameStart.Raise();
    // No frame runs between the message and this check: the manager changes its state while the
    // message is being raised.
    EXPECT_EQ(manager->CurrentCameraState(), State::Start_Transitioning);
    // 2.8 s at 30 frames a second is 84 frames. The flight must still be running after the 84th
    // and be over after the 86th, which leaves two frames of room for rounding.
    Frames(84); // 2.8 s
    EXPECT_EQ(manager->CurrentCameraState(), State::Start_Transitioning);
    Frames(2);
    EXPECT_EQ(manager->CurrentCameraState(), State::None);
    EXPECT_EQ(camera->CurrentState(), DeviceCamera::State::Device);
    // Landing at the devices also takes the start target away from the camera.
    EXPECT_EQ(camera->TargetOf(DeviceCamera::State::Start), nullptr);

    // The device manager hands the input over before it asks for the flight.
    PlayerInput::SetState(PlayerInput::State::Inactive, "test");
    Messenger::TransitionToBackgroundFromDevices.Raise();
    EXPECT_EQ(camera->CurrentState(), DeviceCamera::State::Background);
    // The camera enters its Background state at take-off, but the background counts as viewed only
    // after the landing.
    EXPECT_FALSE(manager->IsViewingBackground());
    // 62 frames are a little over two seconds, enough for this flight to land.
    Frames(62);
    EXPECT_TRUE(manager->IsViewingBackground());
    EXPECT_EQ(camera->TargetOf(DeviceCamera::State::Background)->Position(), glm::vec3(5, 2, -14));
    // Arriving in the background does not give the input back; only the landing at the devices
    // does.
    EXPECT_EQ(PlayerInput::CurrentState(), PlayerInput::State::Inactive);

    // The HUD's background panel asks for the way back.
    Messenger::TransitionToDevicesFromBackground.Raise();
    Frame();
    // The view ends as soon as the flight home begins, not when it lands.
    EXPECT_FALSE(manager->IsViewingBackground());
    Frames(62);
    EXPECT_EQ(manager->CurrentCameraState(), State::None);
    EXPECT_EQ(camera->CurrentState(), DeviceCamera::State::Device);
    EXPECT_EQ(PlayerInput::CurrentState(), PlayerInput::State::Game);
}

TEST_F(BackgroundManagerTest, ADestroyedManagerTakesItsPosesAwayFromTheCamera)
{
    // The object goes at once, so the checks below need no frame. The camera lives on and must
    // fall back from Start to Device, since its start target went with the manager.
    engine::DestroyImmediate(manager->gameObject());
    EXPECT_EQ(BackgroundManager::Instance(), nullptr);
    EXPECT_EQ(camera->TargetOf(DeviceCamera::State::Start), nullptr);
    EXPECT_EQ(camera->CurrentState(), DeviceCamera::State::Device);
    // Runs the camera once more without the manager, to show that it no longer depends on the
    // removed targets.
    Frame();
}

TEST_F(BackgroundManagerTest, APinchOutDuringTheStartFlightTakesOverAndEndsRestingInTheBackground)
{
    using State = BackgroundManager::CameraState;
    Messenger::GameStart.Raise();
    Frames(30); // a second into the 2.8 s flight
    // A copy of the position at take-over, to compare with the place where the new flight begins.
    const glm::vec3 standing = camera->transform().position();

    PlayerInput::SetState(PlayerInput::State::Inactive, "test");
    Messenger::TransitionToBackgroundFromDevices.Raise();
    // The new flight starts where the camera stands, and the start view lets go of the camera.
    EXPECT_EQ(camera->TargetOf(DeviceCamera::State::Start), nullptr);
    ASSERT_NE(camera->TargetOf(DeviceCamera::State::Background), nullptr);
    // The background target is a moving pose: it begins at the camera's position and reaches (5,
    // 2, -14) only at the end of the flight. Starting it anywhere else would make the view jump.
    EXPECT_LT(glm::distance(camera->TargetOf(DeviceCamera::State::Background)->Position(), standing), 0.01f);

    // Long past the moment the start flight would have ended: the camera rests in the background.
    Frames(90);
    // The start flight had 84 - 30 = 54 frames left, and 90 have passed. Had it gone on beside the
    // new one, its landing would have set the manager to None and the camera to Device.
    EXPECT_EQ(manager->CurrentCameraState(), State::Background);
    EXPECT_TRUE(manager->IsViewingBackground());
    EXPECT_EQ(camera->CurrentState(), DeviceCamera::State::Background);
    EXPECT_EQ(camera->TargetOf(DeviceCamera::State::Background)->Position(), glm::vec3(5, 2, -14));

    Messenger::TransitionToDevicesFromBackground.Raise();
    Frames(62);
    EXPECT_EQ(manager->CurrentCameraState(), State::None);
    EXPECT_EQ(PlayerInput::CurrentState(), PlayerInput::State::Game);
}

TEST_F(BackgroundManagerTest, AStartFlightThatCutsTheBackgroundFlightShortGivesTheInputBack)
{
    using State = BackgroundManager::CameraState;
    Messenger::GameStart.Raise();
    // Six frames more than the 84 of the start flight, so the camera is at the devices before the
    // background is asked for.
    Frames(90);
    PlayerInput::SetState(PlayerInput::State::Inactive, "test");
    Messenger::TransitionToBackgroundFromDevices.Raise();
    Frames(20);
    // Raised 20 frames into the background flight, which therefore never lands. The start flight
    // takes over at once and removes the background target.
    Messenger::GameStart.Raise();
    EXPECT_EQ(camera->TargetOf(DeviceCamera::State::Background), nullptr);
    EXPECT_EQ(camera->CurrentState(), DeviceCamera::State::Start);
    Frames(90);
    EXPECT_EQ(manager->CurrentCameraState(), State::None);
    EXPECT_EQ(camera->CurrentState(), DeviceCamera::State::Device);
    // The input was set to Inactive for the background flight, and no flight home follows that
    // one. The landing of the start flight has to return it to Game.
    EXPECT_EQ(PlayerInput::CurrentState(), PlayerInput::State::Game) << "nothing else would ever give it back";
}

TEST_F(BackgroundManagerTest, TurningBackHalfwayToTheBackgroundFliesHomeFromWhereTheCameraIs)
{
    Messenger::GameStart.Raise();
    Frames(90);
    PlayerInput::SetState(PlayerInput::State::Inactive, "test");
    Messenger::TransitionToBackgroundFromDevices.Raise();
    Frames(30);
    // Taken 30 frames into the flight, so the camera is on its way between the devices and the
    // background.
    const glm::vec3 standing = camera->transform().position();
    Messenger::TransitionToDevicesFromBackground.Raise();
    // The flight home also moves the background target, here from the turning point and not from
    // the background pose that was never reached.
    EXPECT_LT(glm::distance(camera->TargetOf(DeviceCamera::State::Background)->Position(), standing), 0.01f);
    // The cut flight never lands: the background is not viewed on the way home.
    for (int frame = 0; frame < 62; ++frame) {
        // Checked after each frame, because a view that lasted for a single frame on the way would
        // go unnoticed in a check at the end.
        Frame();
        EXPECT_FALSE(manager->IsViewingBackground());
    }
    // The shortened flight ends like a full one: the manager is back in None and the input in Game
    // within the same 62 frames.
    EXPECT_EQ(manager->CurrentCameraState(), BackgroundManager::CameraState::None);
    EXPECT_EQ(PlayerInput::CurrentState(), PlayerInput::State::Game);
}
