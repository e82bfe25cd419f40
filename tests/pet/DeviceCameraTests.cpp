/*
 * Tests the scene camera and the pose holder of a focused device. The first part checks how two
 * poses blend. The second drives the main camera, which is given pointers to poses, through its
 * start, background, screenshot and device states, and checks where it stands and how strongly it
 * wobbles. The last part checks the holder, which glides after the zoom while in its home region
 * and otherwise moves or jumps between regions. Time passes only through Frame and Frames, so
 * durations are checked by counting frames.
 */
#include "tests/pet/DeviceSceneTest.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "pet/camera/CameraExtensions.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace {

using CameraProperties = DeviceCamera::CameraProperties;
using State = DeviceCamera::State;

// Builds a pose through its setters and stores the rotation as given, which lets a test pass in
// one that is not of unit length.
CameraProperties Pose(float fieldOfView, glm::vec3 position, glm::quat rotation)
{
    CameraProperties pose;
    pose.SetFieldOfView(fieldOfView);
    pose.SetPosition(position);
    pose.SetRotation(rotation);
    return pose;
}

// Takes degrees and an axis of any length but zero: the axis is normalized, so { 1, 0.3f, 0 } is
// fine and the result is a unit rotation.
glm::quat Turn(float degrees, glm::vec3 axis) { return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)); }

// Gives the angle in degrees between two rotations, whatever their lengths. The absolute value
// treats q and -q as the same turn, and the cap at 1 keeps a rounding error from making acos
// return NaN. For no turn against a 90 degree turn the dot product is about 0.707, whose acos is
// 45 degrees, doubled to 90.
float AngleBetween(const glm::quat& a, const glm::quat& b)
{
    return glm::degrees(2.f * std::acos(std::min(1.f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))))));
}

// Two rotations and how far to blend between them. `t` may lie outside 0 to 1, to overshoot the
// end or to go back before the start.
struct BlendCase {
    const char* name;
    glm::quat from;
    glm::quat to;
    float t;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of BlendCase.
// Failures then print the case's name instead of its raw bytes.
void PrintTo(const BlendCase& blend, std::ostream* out) { *out << blend.name; }

class PoseBlendTest : public ::testing::TestWithParam<BlendCase> { };

} // namespace

// A blended rotation turns the camera without scaling it, even where the blend overshoots or the two
// rotations are the same turn written with opposite signs.
TEST_P(PoseBlendTest, TheBlendedRotationIsAUnitRotation)
{
    const BlendCase& blend = GetParam();
    const CameraProperties from = Pose(30, { 0, 0, 0 }, blend.from);
    const CameraProperties to = Pose(50, { 10, -4, 2 }, blend.to);
    CameraProperties pose;
    pose.Lerp(from, to, blend.t);
    EXPECT_NEAR(glm::length(pose.Rotation()), 1.f, 1e-5f);
    // Field of view and position blend unclamped.
    EXPECT_FLOAT_EQ(pose.FieldOfView(), 30 + 20 * blend.t);
    // With t = 1.5 the expected x is 15 and y is -6, past the target; with t = -0.5 they are -5
    // and 2, before the start.
    EXPECT_NEAR(pose.Position().x, 10 * blend.t, 1e-4f);
    EXPECT_NEAR(pose.Position().y, -4 * blend.t, 1e-4f);
    // Between the two ends (or beyond `to` when overshooting), never off to the side.
    if (glm::dot(blend.from, blend.to) > 0 && blend.t >= 0 && blend.t <= 1) {
        // On the shortest arc the two partial angles add up to the whole, as 45 + 45 = 90 for
        // Halfway; a detour makes the sum larger. Overshooting, BeforeTheStart and
        // OppositeSignsOfOneTurn do not get here, the last because its dot product is -1.
        const float whole = AngleBetween(blend.from, blend.to);
        EXPECT_NEAR(AngleBetween(blend.from, pose.Rotation()) + AngleBetween(pose.Rotation(), blend.to), whole, 0.05f);
    }
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(DeviceCamera, PoseBlendTest,
    ::testing::Values(BlendCase { "Halfway", glm::quat(1, 0, 0, 0), Turn(90, { 0, 1, 0 }), 0.5f },
        BlendCase { "ACameraLookingDown", Turn(36, { 1, 0, 0 }), Turn(80, { 1, 0.3f, 0 }), 0.3f },
        BlendCase { "Overshooting", glm::quat(1, 0, 0, 0), Turn(120, { 0, 1, 0 }), 1.5f },
        BlendCase { "BeforeTheStart", Turn(10, { 0, 0, 1 }), Turn(100, { 0, 0, 1 }), -0.5f },
        BlendCase { "OppositeSignsOfOneTurn", Turn(40, { 0, 1, 0 }), -Turn(40, { 0, 1, 0 }), 0.5f },
        BlendCase { "TheEnd", Turn(20, { 1, 0, 0 }), Turn(60, { 0, 1, 0 }), 1.f }),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// Fixture with a scene whose camera already follows the device manager.
class DeviceCameraTest : public DeviceSceneTest {
protected:
    void SetUp() override
    {
        DeviceSceneTest::SetUp();
        manager = &MakeScene();
        // The manager hands its pose to the camera on this first frame, so without it the camera
        // would have no device pose to return to.
        Frame();
    }

    engine::Transform& CameraTransform() { return mainCamera->transform(); }
    float DistanceFrom(const CameraProperties& pose) { return glm::length(CameraTransform().position() - pose.Position()); }

    DeviceManager* manager = nullptr;
};

} // namespace

TEST_F(DeviceCameraTest, TheDeviceManagerHandsItsPoseOnItsFirstFrameAndANullPoseIsRefused)
{
    // Compares addresses: the camera refers to the manager's own pose and so sees its later
    // changes without being told.
    EXPECT_EQ(mainCamera->DeviceTarget(), &manager->CameraProperties());
    engine::LogCapture log;
    mainCamera->SetDeviceTarget(nullptr);
    EXPECT_TRUE(log.ContainsExactly(engine::LogLevel::Error, "Device Target can not be 'null'"));
    // The refused null leaves the earlier target in place.
    EXPECT_EQ(mainCamera->DeviceTarget(), &manager->CameraProperties());
}

namespace {

enum class Step { SetStart, ClearStart, SetBackground, ClearBackground, SetScreenshot, ClearScreenshot };

// Steps are applied in order with one frame after each, and only the state after the last one is
// compared.
struct StateCase {
    const char* name;
    std::vector<Step> steps;
    State expected;
};

void PrintTo(const StateCase& states, std::ostream* out) { *out << states.name; }

// Adds the parameter through WithParamInterface because DeviceCameraTest already brings in the
// GoogleTest base class.
class DeviceCameraStateTest : public DeviceCameraTest, public ::testing::WithParamInterface<StateCase> { };

} // namespace

TEST_P(DeviceCameraStateTest, SettingAPoseEntersItsStateAndClearingItLeavesOnlyThatState)
{
    // The three poses stand one unit apart in height, so the 0.1 tolerance below can tell which of
    // them the camera took. They are declared outside the loop because the camera is given their
    // addresses and later steps still run frames.
    const CameraProperties start = Pose(40, { 0, 1, 0 }, glm::quat(1, 0, 0, 0));
    const CameraProperties background = Pose(40, { 0, 2, 0 }, glm::quat(1, 0, 0, 0));
    const CameraProperties screenshot = Pose(40, { 0, 3, 0 }, glm::quat(1, 0, 0, 0));
    for (Step step : GetParam().steps) {
        switch (step) {
        case Step::SetStart: mainCamera->SetStartCameraTarget(&start); break;
        case Step::ClearStart: mainCamera->SetStartCameraTarget(nullptr); break;
        case Step::SetBackground: mainCamera->SetBackgroundCameraTarget(&background); break;
        case Step::ClearBackground: mainCamera->SetBackgroundCameraTarget(nullptr); break;
        case Step::SetScreenshot: mainCamera->SetScreenshotCameraTarget(&screenshot); break;
        case Step::ClearScreenshot: mainCamera->SetScreenshotCameraTarget(nullptr); break;
        }
        // Lets the camera act on each change before the next one arrives.
        Frame();
    }
    EXPECT_EQ(mainCamera->CurrentState(), GetParam().expected);
    // The camera stands at its state's pose, give or take the wobble.
    EXPECT_LT(DistanceFrom(*mainCamera->TargetOf(GetParam().expected)), 0.1f);
    mainCamera->SetDeviceTarget(&manager->CameraProperties());
}

INSTANTIATE_TEST_SUITE_P(DeviceCamera, DeviceCameraStateTest,
    ::testing::Values(StateCase { "TheStartView", { Step::SetStart }, State::Start },
        StateCase { "TheFlightToTheDevicesEnds", { Step::SetStart, Step::ClearStart }, State::Device },
        StateCase { "ToTheBackgroundAndBack", { Step::SetBackground, Step::ClearBackground }, State::Device },
        StateCase { "ClearingTheBackgroundDuringAScreenshotKeepsTheScreenshot",
            { Step::SetBackground, Step::SetScreenshot, Step::ClearBackground }, State::ScreenshotCamera },
        StateCase { "TheScreenshotModeEnds", { Step::SetScreenshot, Step::ClearScreenshot }, State::Device },
        StateCase { "ClearingAPoseNotShownChangesNothing", { Step::SetBackground, Step::ClearStart }, State::Background }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceCameraTest, TheStartViewHoldsStillAndTheWobbleFadesInOverASecondOnTheDevices)
{
    const CameraProperties start = Pose(40, { 1, 5, -7 }, Turn(30, { 1, 0, 0 }));
    mainCamera->SetStartCameraTarget(&start);
    for (int frame = 0; frame < 20; ++frame) {
        Frame();
        EXPECT_EQ(mainCamera->ShakeInfluence(), 0.f);
        // Exact equality is meant: with no wobble influence the camera stands on the pose itself,
        // with no offset added.
        EXPECT_EQ(CameraTransform().position(), start.Position());
    }
    mainCamera->SetStartCameraTarget(nullptr);
    // At 30 frames a second this is half a second, hence about 0.5; the tolerance of 0.04 allows
    // for one frame, which is worth about 0.033.
    Frames(15);
    EXPECT_NEAR(mainCamera->ShakeInfluence(), 0.5f, 0.04f);
    // Makes 31 frames in all, just over the second, and the influence must stop at exactly 1.
    Frames(16);
    EXPECT_FLOAT_EQ(mainCamera->ShakeInfluence(), 1.f);

    // Full wobble: a few centimetres and under a degree from the pose, and it moves.
    const CameraProperties& device = manager->CameraProperties();
    glm::vec3 previous = CameraTransform().position();
    bool moved = false;
    for (int frame = 0; frame < 30; ++frame) {
        Frame();
        // The bound allows 0.05 on each axis at once, which makes a distance of about 0.087 from
        // the pose.
        EXPECT_LE(DistanceFrom(device), 0.05f * std::sqrt(3.f) + 1e-4f);
        // Likewise 0.75 degrees about each of three axes, about 1.3 degrees together.
        EXPECT_LE(AngleBetween(CameraTransform().rotation(), device.Rotation()), 0.75f * std::sqrt(3.f) + 0.01f);
        EXPECT_NEAR(glm::length(CameraTransform().rotation()), 1.f, 1e-5f);
        // Remembers a change in any of the frames, since two neighbouring frames need not differ.
        moved = moved || CameraTransform().position() != previous;
        previous = CameraTransform().position();
    }
    EXPECT_TRUE(moved);
}

TEST_F(DeviceCameraTest, FromTheBackgroundToTheDevicesTheWobbleStaysFull)
{
    const CameraProperties background = Pose(40, { 0, 8, -20 }, glm::quat(1, 0, 0, 0));
    mainCamera->SetBackgroundCameraTarget(&background);
    // More than a second, so the fade-in is over. The ASSERT that follows matters because the test
    // is about keeping a full wobble.
    Frames(35);
    ASSERT_FLOAT_EQ(mainCamera->ShakeInfluence(), 1.f);
    mainCamera->SetBackgroundCameraTarget(nullptr);
    // One frame is enough: a fade that began again would be near 0.03 here, not 1.
    Frame();
    EXPECT_FLOAT_EQ(mainCamera->ShakeInfluence(), 1.f);
}

// A pose whose rotation is not a unit rotation (a blend, a pose made empty) never scales the camera.
TEST_F(DeviceCameraTest, APoseTurnsTheCameraByAUnitRotation)
{
    const glm::quat turn = Turn(25, { 0, 1, 0 });
    // The same turn at length 3. AngleBetween normalizes its inputs and cannot see the scale, so
    // the length is checked on its own.
    CameraProperties pose = Pose(40, { 0, 2, 0 }, turn * 3.f);
    mainCamera->SetStartCameraTarget(&pose);
    Frame();
    EXPECT_NEAR(glm::length(CameraTransform().rotation()), 1.f, 1e-5f);
    EXPECT_LT(AngleBetween(CameraTransform().rotation(), turn), 0.01f);

    // Changes the pose the camera already points to, so no new target is set. A rotation of all
    // zeros has no direction and cannot be normalized.
    pose.SetRotation(glm::quat(0, 0, 0, 0));
    Frame();
    EXPECT_LT(AngleBetween(CameraTransform().rotation(), turn), 0.01f) << "no rotation keeps the one it had";
}

namespace {

// The focused device's pose holder over regions of the template's defaults, 10 apart along z.
class DeviceCameraTargetTest : public DeviceSceneTest {
protected:
    // The regions are put in place before the holder is set to Home, so that its first pose
    // already comes from them.
    void SetUp() override
    {
        DeviceSceneTest::SetUp();
        manager = &MakeScene();
        device = manager->CurrentDevice();
        DeviceViewCameraRegions& defaults = *device->gameObject().GetComponentInChildren<DeviceViewCameraRegions>();
        // ReferenceSetter finds the field by its name in text, so renaming the field in
        // DeviceViewCameraRegions means changing the string here too.
        ReferenceSetter::Set(defaults, "_homeIn", Region("in", { 0, 0, 10 }));
        ReferenceSetter::Set(defaults, "_homeOut", Region("out", { 0, 0, 20 }));
        ReferenceSetter::Set(defaults, "_screen", Region("screen", { 0, 0, 30 }));
        target = device->Camera();
        target->Set(CameraRegionID::Home);
    }

    static CameraRegion& Region(const char* name, glm::vec3 position)
    {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.transform().SetPosition(position);
        return object.AddComponent<CameraRegion>();
    }

    engine::Camera& Own() { return *target->Camera(); }
    // Works the pose out anew on each call. For Home it depends on the zoom at that moment, so a
    // test that needs an earlier pose must keep a copy.
    CameraRegion::Values PoseOf(CameraRegionID region) { return device->CameraRegions()->Get(Own(), region); }
    // The regions differ only in z, so this one number tells where the holder stands.
    float Z() { return Own().transform().position().z; }

    DeviceManager* manager = nullptr;
    Device* device = nullptr;
    DeviceCameraTarget* target = nullptr;
};

} // namespace

TEST_F(DeviceCameraTargetTest, ItsOwnCameraIsOffAndTakesTheMainCamerasFieldOfView)
{
    EXPECT_FALSE(Own().enabled());
    EXPECT_EQ(target->CurrentRegion(), CameraRegionID::Home);
    EXPECT_FLOAT_EQ(Own().fieldOfView(), device->GlobalDeviceCamera()->Camera()->fieldOfView());
    EXPECT_EQ(target->Device(), device);
}

TEST_F(DeviceCameraTargetTest, InHomeTheHolderGlidesAfterTheZoom)
{
    manager->SetCameraZoom(0.f);
    // Two seconds for the holder to settle, so that the next zoom starts from a known place.
    Frames(60);
    EXPECT_NEAR(Z(), PoseOf(CameraRegionID::Home).position.z, 1e-3f);
    manager->SetCameraZoom(1.f);
    Frame();
    const float afterOneFrame = Z();
    // The two home regions are 10 apart, so a holder still more than 1 away after a frame has not
    // jumped.
    EXPECT_GT(std::abs(afterOneFrame - PoseOf(CameraRegionID::Home).position.z), 1.f) << "a glide, not a jump";
    Frames(60);
    EXPECT_NEAR(Z(), PoseOf(CameraRegionID::Home).position.z, 1e-2f);
}

// While the holder moves, the zoom is not followed; the move ends on the pose of the zoom at its start.
TEST_F(DeviceCameraTargetTest, AMoveEndsOnThePoseTakenAtItsStart)
{
    manager->SetCameraZoom(0.f);
    Frames(60);
    target->Set(CameraRegionID::Screen);
    // No frame has run since Set, which shows that it places the holder at once.
    EXPECT_NEAR(Z(), PoseOf(CameraRegionID::Screen).position.z, 1e-3f);

    // Kept before the zoom changes, since PoseOf would give another home afterwards.
    const CameraRegion::Values home = PoseOf(CameraRegionID::Home);
    target->MoveTo(CameraRegionID::Home, 0.3f, Easing::Type::CubicOut);
    EXPECT_EQ(target->CurrentRegion(), DeviceCameraTarget::MOVING);
    manager->SetCameraZoom(1.f);
    float previous = Z();
    int frames = 0;
    // Stops after 30 frames if the move never ends. The counter rises only while the move is still
    // on, so it equals the number of frames run.
    while (target->CurrentRegion() != CameraRegionID::Home && frames++ < 30) {
        Frame();
        // The move goes down from z = 30, so z may never rise by more than rounding.
        EXPECT_LE(Z(), previous + 1e-4f) << "moving steadily from the screen to home";
        previous = Z();
    }
    EXPECT_EQ(target->CurrentRegion(), CameraRegionID::Home);
    // 0.3 s at 30 frames a second is 9 frames, with one allowed either way for rounding.
    EXPECT_NEAR(frames, 9, 1) << "0.3 s";
    // Compared before another frame runs, because the holder then starts to glide towards the new
    // zoom's pose.
    EXPECT_NEAR(Z(), home.position.z, 1e-3f);
    Frames(60);
    EXPECT_NEAR(Z(), PoseOf(CameraRegionID::Home).position.z, 1e-2f) << "then follows the zoom again";
}

TEST_F(DeviceCameraTargetTest, SetEndsAMoveAtOnce)
{
    target->MoveTo(CameraRegionID::Screen, 1.f);
    Frames(5);
    EXPECT_TRUE(target->IsMoving());
    target->Set(CameraRegionID::Home);
    EXPECT_FALSE(target->IsMoving());
    EXPECT_EQ(target->CurrentRegion(), CameraRegionID::Home);
    // The cancelled move had about 25 of its 30 frames left, so 40 would be enough for it to
    // finish and switch the region to Screen if it were still running.
    Frames(40);
    EXPECT_EQ(target->CurrentRegion(), CameraRegionID::Home);
}
