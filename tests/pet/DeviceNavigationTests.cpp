#include "tests/pet/DeviceSceneTest.h"

#include "engine/core/Time.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Screen.h"
#include "engine/ui/events/PhysicsRaycaster.h"
#include "foundation/messaging/Messenger.h"
#include "pet/navigation/DeviceBackgroundSwipeDetector.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::input::KeyCode;

// The main scene's navigation driven through the real input path: scripted touches are latched by the
// input system, routed by the event system through the main camera's physics raycaster, and reach the
// drag surface behind the devices.
class DeviceNavigationTest : public DeviceSceneTest {
protected:
    static constexpr glm::vec2 CENTRE { 640, 360 };

    void Build(int visibleSlots, int focus)
    {
        // The figures below are for a 1280 x 720 screen at 96 dots per inch.
        engine::Screen::SetSize(1280, 720);
        engine::Screen::SetDpi(96);
        UnlockSlots(visibleSlots);
        PlayerData::Data().SetFocusedDeviceIndex(focus);
        input = &engine::input::ScriptedInputBackend::Install();
        manager = &MakeScene();
        mainCamera->gameObject().AddComponent<engine::ui::PhysicsRaycaster>();

        engine::GameObject& surface = engine::GameObject::Create("Drag Surface");
        surface.transform().SetPosition({ 0, 0, 20 });
        surface.AddComponent<engine::BoxCollider>().SetSize({ 400, 400, 1 });
        detector = &surface.AddComponent<DeviceBackgroundSwipeDetector>();
        ReferenceSetter::Set(*manager, "_backgroundSwipeDetector", *detector);
        // Past the first second, in which every screen renders.
        Frames(40);
    }

    // Presses at the centre, moves by each offset (pixels along x, one event a frame) and releases
    // where the last move ended. Answers the view's sideways push in the last frame of the drag.
    float Drag(const std::vector<float>& offsets, int finger = 0)
    {
        input->PointerDown(finger, CENTRE);
        Frame();
        glm::vec2 at = CENTRE;
        for (float offset : offsets) {
            at.x += offset;
            input->PointerMove(finger, at);
            Frame();
        }
        const float pushed = manager->TargetSwipeAmount();
        input->PointerUp(finger, at);
        Frame();
        return pushed;
    }

    // Lets a focus move run to its end and the view settle.
    void Settle() { Frames(30); }

    engine::input::ScriptedInputBackend* input = nullptr;
    DeviceManager* manager = nullptr;
    DeviceBackgroundSwipeDetector* detector = nullptr;
};

std::vector<float> Steps(int count, float each) { return std::vector<float>(static_cast<std::size_t>(count), each); }

} // namespace

TEST_F(DeviceNavigationTest, TheDetectorFollowsOnePointerFromDragStartToDragEnd)
{
    Build(3, 1);
    input->PointerDown(0, CENTRE);
    Frame();
    input->PointerMove(0, CENTRE + glm::vec2(20, 0)); // past the drag threshold: the drag starts here
    Frame();
    EXPECT_TRUE(detector->IsDragging());
    EXPECT_EQ(detector->SwipeDistance(), glm::vec2(0, 0));
    input->PointerMove(0, CENTRE + glm::vec2(84, -36));
    input->PointerDown(1, CENTRE); // a second finger is not followed
    Frame();
    input->PointerMove(1, CENTRE + glm::vec2(-300, 0));
    Frame();
    EXPECT_EQ(detector->SwipeDistance(), glm::vec2(64, -36));
    EXPECT_EQ(detector->SwipeDelta(), glm::vec2(64, -36));
    EXPECT_FLOAT_EQ(detector->SwipeDistanceNormalized().x, 64.f / static_cast<float>(engine::Screen::width()));
    EXPECT_FLOAT_EQ(detector->SwipeDistanceNormalized().y, -36.f / static_cast<float>(engine::Screen::height()));
    EXPECT_FLOAT_EQ(detector->SwipeDistanceCM().x, 64.f / (engine::Screen::dpi() * 0.39370078f));

    int ends = 0;
    engine::Handler<> counter([&] { ++ends; });
    detector->OnDragEndEvent.Join(counter);
    input->PointerUp(1, CENTRE + glm::vec2(-300, 0));
    Frame();
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(detector->IsDragging());
    input->PointerUp(0, CENTRE + glm::vec2(84, -36));
    Frame();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(detector->IsDragging());
    EXPECT_TRUE(detector->WasReleasedThisFrame());
    EXPECT_EQ(detector->SwipeDistance(), glm::vec2(0, 0));
    EXPECT_EQ(detector->SwipeDeltaOnRelease(), glm::vec2(64, -36));
    Frame();
    EXPECT_FALSE(detector->WasReleasedThisFrame());
    detector->OnDragEndEvent.Leave(counter);
}

TEST_F(DeviceNavigationTest, SwipesFollowTheFingerAndMoveTheFocusAtTheReleasePoint)
{
    // At 96 dpi a flick needs more than 0.35 cm, about 13.2 px, in the last pointer event; a release
    // point needs more than 0.2 of the 1280 px screen, 256 px, from the drag's start.
    struct SwipeCase {
        const char* name;
        int visible;
        int focus;
        std::vector<float> moves;
        int follows; // sign of the view's push while dragging
        int focusAfter;
    };
    const std::vector<SwipeCase> cases = {
        { "one slot never moves", 1, 0, Steps(10, -40), 0, 0 },
        { "two slots, slot 0, right: the view stays", 2, 0, Steps(10, 40), 0, 0 },
        { "two slots, slot 0, left: follows and moves", 2, 0, Steps(10, -40), -1, 1 },
        { "two slots, slot 1, left: the view stays", 2, 1, Steps(10, -40), 0, 1 },
        { "three slots, row start, right: follows, moves nowhere", 3, 0, Steps(10, 40), 1, 0 },
        { "three slots, row end, left: follows, moves nowhere", 3, 2, Steps(10, -40), -1, 2 },
        { "right leads to the lower index", 3, 1, Steps(10, 40), 1, 0 },
        { "left leads to the higher index", 3, 1, Steps(10, -40), -1, 2 },
        // Past the threshold, then slowly to 0.25 of the screen: the release point decides.
        { "slow release beyond 0.2", 3, 1,
            [] {
                auto m = Steps(1, 12);
                auto s = Steps(40, 8);
                m.insert(m.end(), s.begin(), s.end());
                return m;
            }(),
            1, 0 },
        { "slow release within 0.2", 3, 1,
            [] {
                auto m = Steps(1, 12);
                auto s = Steps(25, 8);
                m.insert(m.end(), s.begin(), s.end());
                return m;
            }(),
            1, 1 },
        { "short flick of 15 px", 3, 1, { 12, 8, 8, 15 }, 1, 0 },
        { "short flick to the left", 3, 1, { -12, -8, -8, -15 }, -1, 2 },
        { "short move of 12 px is no flick", 3, 1, { 12, 8, 8, 12 }, 1, 1 },
    };
    for (const SwipeCase& swipe : cases) {
        SCOPED_TRACE(swipe.name);
        RestartRuntime();
        Build(swipe.visible, swipe.focus);
        const float pushed = Drag(swipe.moves);
        EXPECT_EQ(pushed > 0.01f ? 1 : pushed < -0.01f ? -1 : 0, swipe.follows) << pushed;
        Settle();
        EXPECT_EQ(manager->CurrentIndex(), swipe.focusAfter);
        EXPECT_EQ(manager->CurrentTransitionState(), DeviceManager::TransitionState::Idle);
        // Whatever happened, the view eases back to the focused device.
        EXPECT_NEAR(manager->TargetSwipeAmount(), 0.f, 0.01f);
        EXPECT_NEAR(manager->SwipeAmount(), 0.f, 0.02f);
    }
}

TEST_F(DeviceNavigationTest, TwoFingersNeverPushTheViewSideways)
{
    Build(3, 1);
    input->PointerDown(0, CENTRE);
    input->PointerDown(1, CENTRE + glm::vec2(0, 100));
    Frame();
    for (int i = 1; i <= 10; ++i) {
        input->PointerMove(0, CENTRE + glm::vec2(-40.f * static_cast<float>(i), 0));
        input->PointerMove(1, CENTRE + glm::vec2(-40.f * static_cast<float>(i), 100));
        Frame();
        EXPECT_FLOAT_EQ(manager->TargetSwipeAmount(), 0.f);
    }
    EXPECT_TRUE(detector->IsDragging());
    // Lifting the fingers after a fast last move is the end of a pinch, not a flick.
    input->PointerUp(1, CENTRE + glm::vec2(-400, 100));
    Frame();
    input->PointerUp(0, CENTRE + glm::vec2(-400, 0));
    Frame();
    Settle();
    EXPECT_EQ(manager->CurrentIndex(), 1);
}

TEST_F(DeviceNavigationTest, ADeviceThatRefusesChangesKeepsTheFocusAndTheViewEasesBack)
{
    Build(3, 1);
    manager->CurrentDevice()->SetCanChangeDevice(false);
    EXPECT_FLOAT_EQ(Drag(Steps(10, -40)), 0.f);
    Settle();
    EXPECT_EQ(manager->CurrentIndex(), 1);
    input->KeyDown(KeyCode::Tab);
    Frame();
    EXPECT_EQ(manager->CurrentIndex(), 1);
    EXPECT_FALSE(manager->Transition(1));
}

TEST_F(DeviceNavigationTest, FocusKeysMoveOneDeviceAndStopAtTheRowEnds)
{
    Build(3, 0);
    struct KeyCase {
        KeyCode key;
        int focusAfter;
    };
    const KeyCase cases[] = {
        { KeyCode::PageUp, 0 }, // row start
        { KeyCode::Tab, 1 }, { KeyCode::PageDown, 2 }, { KeyCode::Tab, 2 }, // row end
        { KeyCode::PageUp, 1 }, { KeyCode::UpArrow, 1 }, // the arrows stay the device's buttons
    };
    for (const KeyCase& key : cases) {
        SCOPED_TRACE(static_cast<int>(key.key));
        input->KeyDown(key.key);
        Frame();
        input->KeyUp(key.key);
        Settle();
        EXPECT_EQ(manager->CurrentIndex(), key.focusAfter);
    }
    PlayerInput::SetState(PlayerInput::State::Phone, "test");
    input->KeyDown(KeyCode::Tab);
    Frame();
    Settle();
    EXPECT_EQ(manager->CurrentIndex(), 1); // the phone has the input
}

TEST_F(DeviceNavigationTest, AFocusMoveSwitchesTheNewScreenOnAtOnceAndTheOldOneOffAtTheEnd)
{
    Build(3, 0);
    Device& from = *manager->GetDevice(0);
    Device& to = *manager->GetDevice(1);
    // Poses apart, so that the blend can be seen.
    from.Camera()->transform().SetPosition({ -3, 2, -5 });
    to.Camera()->transform().SetPosition({ 3, 2, -5 });
    Frame();
    EXPECT_EQ(manager->CameraProperties().Position(), glm::vec3(-3, 2, -5));
    int changes = 0;
    engine::Handler<> counter([&] { ++changes; });
    manager->OnDeviceChangeEvent.Join(counter);
    sounds.clear();

    ASSERT_TRUE(manager->Transition(1));
    EXPECT_EQ(manager->CurrentIndex(), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(sounds, std::vector<std::string> { "device_whoosh" });
    EXPECT_TRUE(ScreenOf(to).IsActive());
    EXPECT_TRUE(ScreenOf(from).IsActive());
    EXPECT_FALSE(manager->Transition(1)); // one move at a time
    EXPECT_FALSE(manager->Transition(-1));

    // 0.3 s at 30 frames a second, then one frame on the target pose.
    float previous = -3.f;
    for (int frame = 0; frame < 9; ++frame) {
        Frame();
        const float x = manager->CameraProperties().Position().x;
        EXPECT_GT(x, previous);
        previous = x;
        EXPECT_EQ(manager->CurrentTransitionState(), DeviceManager::TransitionState::Transitioning);
        EXPECT_TRUE(ScreenOf(from).IsActive());
    }
    Frames(2);
    EXPECT_EQ(manager->CurrentTransitionState(), DeviceManager::TransitionState::Idle);
    EXPECT_FALSE(ScreenOf(from).IsActive());
    EXPECT_TRUE(ScreenOf(to).IsActive());
    EXPECT_EQ(manager->CameraProperties().Position(), glm::vec3(3, 2, -5));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(manager->GetNextDeviceIndex(-5), 0);
    EXPECT_EQ(manager->GetNextDeviceIndex(0), 2);
    manager->OnDeviceChangeEvent.Leave(counter);
}

TEST_F(DeviceNavigationTest, AMoveNeverSwitchesOffTheScreenOfTheDeviceFocusedWhenItEnds)
{
    Build(3, 0);
    ASSERT_TRUE(manager->Transition(1));
    manager->SetCurrentIndex(0); // the phone puts the focus back while the camera flies
    Settle();
    EXPECT_TRUE(ScreenOf(*manager->GetDevice(0)).IsActive());
    EXPECT_EQ(manager->CurrentTransitionState(), DeviceManager::TransitionState::Idle);
}

TEST_F(DeviceNavigationTest, AMoveCutShortBySwitchingTheManagerOffDoesNotLockTheNavigation)
{
    Build(3, 0);
    ASSERT_TRUE(manager->Transition(1));
    manager->gameObject().SetActive(false); // ends the move's routine
    Frame();
    manager->gameObject().SetActive(true);
    Frame();
    EXPECT_EQ(manager->CurrentTransitionState(), DeviceManager::TransitionState::Idle);
    EXPECT_TRUE(manager->Transition(1));
}

TEST_F(DeviceNavigationTest, TheSwipePushesThePoseSidewaysAgainstTheFinger)
{
    Build(3, 1);
    const glm::vec3 rest = manager->CameraProperties().Position();
    input->PointerDown(0, CENTRE);
    Frame();
    glm::vec2 at = CENTRE;
    for (int i = 0; i < 8; ++i) {
        at.x += 40;
        input->PointerMove(0, at);
        Frame();
    }
    // A drag to the right (towards the lower index) slides the view to the left.
    const glm::vec3 pushed = manager->CameraProperties().Position();
    EXPECT_LT(pushed.x, rest.x);
    EXPECT_GT(pushed.x, rest.x - 1.f);
    EXPECT_NEAR(pushed.y, rest.y, 1e-4f);
}

namespace {

// Two fingers on the drag surface, `gap` pixels apart across the middle of the screen.
class DevicePinchTest : public DeviceNavigationTest {
protected:
    void SetUp() override
    {
        DeviceNavigationTest::SetUp();
        Build(3, 1);
        _flights = engine::Handler<>([this] { ++flights; });
    }

    void TearDown() override
    {
        Messenger::TransitionToBackgroundFromDevices.Leave(_flights);
        DeviceNavigationTest::TearDown();
    }

    void ListenForFlights() { Messenger::TransitionToBackgroundFromDevices.Join(_flights); }

    // Puts two fingers down, changes their gap by `step` pixels in each of `frames` frames (negative:
    // together) and answers the zoom before they are lifted; the fingers are lifted at once.
    float Pinch(float gap, float step, int frames)
    {
        glm::vec2 left = CENTRE - glm::vec2(gap / 2, 0);
        glm::vec2 right = CENTRE + glm::vec2(gap / 2, 0);
        input->PointerDown(0, left);
        input->PointerDown(1, right);
        Frame();
        for (int i = 0; i < frames; ++i) {
            left.x -= step / 2;
            right.x += step / 2;
            input->PointerMove(0, left);
            input->PointerMove(1, right);
            Frame();
        }
        const float zoom = manager->CameraZoom();
        input->PointerUp(0, left);
        input->PointerUp(1, right);
        Frame();
        return zoom;
    }

    int flights = 0;

private:
    engine::Handler<> _flights;
};

} // namespace

TEST_F(DevicePinchTest, PinchesZoomWithinTheDeviceOrHeadForTheBackground)
{
    // Each frame changes the normalised gap by step / 1280, the zoom by 3 times that.
    struct PinchCase {
        const char* name;
        float startZoom;
        float step;
        int frames;
        float zoomAtRelease;
        bool flies;
        float zoomAfter; // some frames after the release
    };
    const PinchCase cases[] = {
        { "from 0 together past -1: flies", 0.f, -40.f, 13, -1.21875f, true, 0.5f },
        { "from 0 together to -0.8: springs back", 0.f, -40.f, 8, -0.75f, false, 0.f },
        { "from 0.5 together: never below 0", 0.5f, -40.f, 13, 0.f, false, 0.f },
        { "from 0.5 apart: at most 1", 0.5f, 40.f, 13, 1.f, false, 1.f },
        { "from 0 apart: zooms in", 0.f, 40.f, 4, 0.375f, false, 0.375f },
        { "from 0 a little together: springs back", 0.f, -40.f, 2, -0.1875f, false, 0.f },
    };
    ListenForFlights();
    for (const PinchCase& pinch : cases) {
        SCOPED_TRACE(pinch.name);
        PlayerInput::SetState(PlayerInput::State::Game, "test");
        manager->SetCameraZoom(pinch.startZoom);
        Frames(3); // no gesture for more than 0.05 s: a new one starts
        flights = 0;
        EXPECT_NEAR(Pinch(1000.f, pinch.step, pinch.frames), pinch.zoomAtRelease, 1e-4f);
        EXPECT_EQ(flights, pinch.flies ? 1 : 0);
        EXPECT_EQ(PlayerInput::CurrentState(), pinch.flies ? PlayerInput::State::Inactive : PlayerInput::State::Game);
        Frames(20);
        EXPECT_NEAR(manager->CameraZoom(), pinch.zoomAfter, 0.01f);
        EXPECT_LE(manager->CameraZoom(), 1.f);
        EXPECT_EQ(manager->CurrentIndex(), 1); // a pinch is no swipe
    }
}

TEST_F(DevicePinchTest, WithoutABackgroundManagerThePinchOutSpringsBackAndKeepsTheInput)
{
    manager->SetCameraZoom(0.f);
    Frames(3);
    EXPECT_LT(Pinch(1000.f, -40.f, 13), -1.f);
    EXPECT_EQ(PlayerInput::CurrentState(), PlayerInput::State::Game);
    Frames(20);
    EXPECT_NEAR(manager->CameraZoom(), 0.f, 0.01f);
}

TEST_F(DevicePinchTest, TheWheelZoomsAndLeavesForTheBackgroundOnlyFromZoomedOut)
{
    ListenForFlights();
    struct WheelCase {
        const char* name;
        float startZoom;
        float notches; // per frame
        int frames;
        float zoomAfterWheel;
        bool flies;
    };
    const WheelCase cases[] = {
        { "in by 3 notches", 0.2f, 3.f, 1, 0.5f, false },
        { "in beyond 1", 0.5f, 4.f, 3, 1.f, false },
        { "out from zoomed in: stops at 0", 0.5f, -4.f, 3, 0.f, false },
        { "out from zoomed out, past -1: flies", 0.f, -3.f, 4, -1.2f, true },
        { "out from zoomed out, then back in", 0.f, -2.f, 1, -0.2f, false },
    };
    for (const WheelCase& wheel : cases) {
        SCOPED_TRACE(wheel.name);
        PlayerInput::SetState(PlayerInput::State::Game, "test");
        manager->SetCameraZoom(wheel.startZoom);
        Frames(3);
        flights = 0;
        for (int i = 0; i < wheel.frames; ++i) {
            input->Wheel({ 0, wheel.notches });
            Frame();
        }
        EXPECT_NEAR(manager->CameraZoom(), wheel.zoomAfterWheel, 1e-4f);
        Frame();
        EXPECT_EQ(flights, wheel.flies ? 1 : 0);
        // Past the hold of the wheel's pull, and the spring back after it.
        Frames(static_cast<int>((DeviceManager::WHEEL_PULL_HOLD_TIME + 0.5f) / engine::Time::DeltaTime()));
        EXPECT_GE(manager->CameraZoom(), wheel.flies ? 0.5f : -0.01f);
        EXPECT_LE(manager->CameraZoom(), 1.f);
    }
}

// Each notch is a gesture of its own: notches out from zoomed out reach the background however far
// apart they come (within the hold), and a few notches left alone spring back after it.
TEST_F(DevicePinchTest, WheelNotchesAtAnyTurningPaceReachTheBackground)
{
    ListenForFlights();
    struct PaceCase {
        const char* name;
        int notches;
        float secondsApart;
        bool flies;
    };
    const PaceCase cases[] = {
        { "a fast burst", 12, 0.f, true },
        { "a tenth of a second apart", 12, 0.1f, true },
        { "half a second apart", 12, 0.5f, true },
        { "a second and a half apart", 12, 1.5f, true },
        { "five, then left alone", 5, 0.1f, false },
    };
    Frame();
    const float frameTime = engine::Time::DeltaTime();
    ASSERT_GT(frameTime, 0.f);
    auto framesFor = [&](float seconds) { return static_cast<int>(seconds / frameTime); };
    for (const PaceCase& pace : cases) {
        SCOPED_TRACE(pace.name);
        PlayerInput::SetState(PlayerInput::State::Game, "test");
        manager->SetCameraZoom(0.f);
        Frames(3);
        flights = 0;
        for (int i = 0; i < pace.notches && flights == 0; ++i) {
            input->Wheel({ 0, -1 });
            Frame();
            Frames(framesFor(pace.secondsApart));
        }
        Frame(); // the gesture of the last notch ends
        EXPECT_EQ(flights, pace.flies ? 1 : 0);
        if (!pace.flies) {
            EXPECT_NEAR(manager->CameraZoom(), -0.5f, 1e-4f) << "the pull holds between notches";
            Frames(framesFor(DeviceManager::WHEEL_PULL_HOLD_TIME + 0.5f));
            EXPECT_NEAR(manager->CameraZoom(), 0.f, 0.01f) << "and springs back once the wheel rests";
        }
    }
}

TEST_F(DevicePinchTest, NoZoomWhileTheInputBelongsElsewhere)
{
    manager->SetCameraZoom(0.5f);
    PlayerInput::SetState(PlayerInput::State::Phone, "test");
    input->Wheel({ 0, 3 });
    Frame();
    EXPECT_FLOAT_EQ(Pinch(600.f, 40.f, 5), 0.5f);
    EXPECT_FLOAT_EQ(manager->CameraZoom(), 0.5f);
}
