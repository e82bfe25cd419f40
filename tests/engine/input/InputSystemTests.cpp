/*
 * Drives the static Input queries through whole frames: a test queues raw key, pointer, wheel,
 * text or acceleration input on a scripted backend, steps a runtime once, then reads what game
 * code would see in that frame. The runtime is started from the current test run's context and the
 * backend is installed after it, in that order throughout. Input queued between two steps shows up
 * in the later one, and a press, a release or an ended touch is visible for a single frame. The
 * last test reads Input with no input system and expects resting values.
 */
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputBackend.h"
#include "tests/support/TestRun.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine::input;

namespace {

// Members initialise in declaration order, so the runtime is already started when the backend is
// installed; swapping the two declarations would swap those calls. Both are references, so the
// fixture owns neither object.
class InputSystemTest : public ::testing::Test {
protected:
    engine::Runtime& runtime = TestRun::Current().context().StartRuntime();
    ScriptedInputBackend& backend = ScriptedInputBackend::Install();

    void Frame() { runtime.Step(1.f / 30.f); }
};

// What one key reads in one frame: held, went down, came up.
struct KeyRead {
    bool held, down, up;
    friend bool operator==(const KeyRead&, const KeyRead&) = default;
};

std::ostream& operator<<(std::ostream& out, const KeyRead& read)
{
    return out << "{held " << read.held << ", down " << read.down << ", up " << read.up << "}";
}

// The length of expected decides how many frames are played. A shorter frames list is padded with
// event-free frames, while the tail of a longer one would never be played.
struct KeyCase {
    const char* name;
    // Per frame: the events that arrive before it ('d' down, 'u' up).
    std::vector<std::string> frames;
    std::vector<KeyRead> expected;
};

} // namespace

// Each case runs on a runtime of its own, so no input state leaks from one case to the next.
TEST(InputKeyEdges, FollowTheEventsFrameByFrame)
{
    // The key changes state at most once per frame, and changes left over wait for later frames.
    // After frame 0 of "dudu" takes the first down, the remaining up, down and up are read out in
    // frames 1, 2 and 3. In a release frame held is already false, so held and up are never
    // expected together.
    const KeyCase cases[] = {
        { "press, hold, release", { "d", "", "u", "" },
            { { true, true, false }, { true, false, false }, { false, false, true }, { false, false, false } } },
        { "a tap inside one frame is seen down, then up", { "du", "", "" },
            { { true, true, false }, { false, false, true }, { false, false, false } } },
        { "a repeated down is one press", { "d", "d", "u" }, { { true, true, false }, { true, false, false }, { false, false, true } } },
        { "an up without a down does nothing", { "u", "" }, { { false, false, false }, { false, false, false } } },
        { "two taps in one frame keep their order", { "dudu", "", "", "" },
            { { true, true, false }, { false, false, true }, { true, true, false }, { false, false, true } } },
    };
    for (const KeyCase& keyCase : cases) {
        engine::Runtime& fresh = TestRun::Current().context().StartRuntime();
        ScriptedInputBackend& script = ScriptedInputBackend::Install();
        for (std::size_t frame = 0; frame < keyCase.expected.size(); ++frame) {
            const std::string events = frame < keyCase.frames.size() ? keyCase.frames[frame] : "";
            for (char event : events) {
                if (event == 'd')
                    script.KeyDown(KeyCode::RightArrow);
                else
                    script.KeyUp(KeyCode::RightArrow);
            }
            fresh.Step(1.f / 30.f);
            // All three reads follow the same step, so they describe one frame. Reading does not
            // use up an edge; the next step is what clears it.
            const KeyRead read { Input::GetKey(KeyCode::RightArrow), Input::GetKeyDown(KeyCode::RightArrow),
                Input::GetKeyUp(KeyCode::RightArrow) };
            EXPECT_EQ(read, keyCase.expected[frame]) << keyCase.name << ", frame " << frame;
        }
    }
}

TEST_F(InputSystemTest, KeysAreIndependentAndAnyKeyCodeWorks)
{
    // The press and the reads use the same raw value, so the key state has to cope with codes this
    // large without a named entry.
    const auto someKey = static_cast<KeyCode>(0x40000080); // a code the enumeration does not name
    backend.KeyDown(KeyCode::LeftArrow);
    backend.KeyDown(someKey);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow));
    EXPECT_TRUE(Input::GetKeyDown(someKey));
    EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow));
    EXPECT_TRUE(Input::AnyKeyDown());
    backend.KeyUp(KeyCode::LeftArrow);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));
    EXPECT_TRUE(Input::GetKey(someKey));
    // The unnamed key is still held here, yet the answer is false: AnyKeyDown reports new presses
    // of this frame, not keys that stay down.
    EXPECT_FALSE(Input::AnyKeyDown());
}

TEST_F(InputSystemTest, TouchGoesThroughItsPhases)
{
    backend.PointerDown(0, { 10, 20 });
    Frame();
    // An ASSERT rather than an EXPECT, because the GetTouch(0) calls below need a touch to be
    // there.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(10, 20));

    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    // Two moves in one frame fold into one. The delta runs from last frame's (10, 20) to the final
    // (18, 24), which gives (8, 4), not the (3, 4) of the last move alone.
    backend.PointerMove(0, { 15, 20 });
    backend.PointerMove(0, { 18, 24 });
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(8, 4));

    // A lifted finger stays listed for one more frame so that game code can see the Ended phase;
    // the count drops to 0 a frame later.
    backend.PointerUp(0, { 18, 24 });
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputSystemTest, ATapInsideOneFrameBeginsThenEnds)
{
    backend.PointerDown(3, { 5, 5 });
    backend.PointerUp(3, { 5, 5 });
    Frame();
    // The pointer id is 3 but the touch is read at 0: GetTouch takes a place in the list, not a
    // finger id.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

// A slow frame that catches a press and the moves after it begins the touch where it went down: the
// moves (and a release) come in the next frame, together.
TEST(InputTouchFrames, ATouchBeginsWhereItWentDownThoughItMovedInTheSameFrame)
{
    struct Case {
        const char* name;
        bool released;
        TouchPhase next;
    };
    const Case cases[] = { { "held on", false, TouchPhase::Moved }, { "let go", true, TouchPhase::Ended } };
    for (const Case& touchCase : cases) {
        SCOPED_TRACE(touchCase.name);
        engine::Runtime& fresh = TestRun::Current().context().StartRuntime();
        ScriptedInputBackend& script = ScriptedInputBackend::Install();
        script.PointerDown(0, { 10, 20 });
        script.PointerMove(0, { 35, 20 });
        script.PointerMove(0, { 60, 24 });
        if (touchCase.released)
            script.PointerUp(0, { 60, 24 });
        fresh.Step(1.f / 30.f);
        ASSERT_EQ(Input::TouchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
        EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(10, 20));

        fresh.Step(1.f / 30.f);
        ASSERT_EQ(Input::TouchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).phase, touchCase.next);
        EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(60, 24));
        // The delta covers the moves held back from the first frame: (60, 24) minus (10, 20) is
        // (50, 4). A touch that ends in this frame must still report it, or the drag would be
        // lost.
        EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(50, 4));
    }
}

TEST_F(InputSystemTest, FingersAreTrackedByTheirIds)
{
    backend.PointerDown(1, { 1, 1 });
    backend.PointerDown(2, { 2, 2 });
    Frame();
    backend.PointerCancel(1);
    backend.PointerMove(2, { 4, 4 });
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    // Looks each touch up by its finger id, so the test does not depend on the order in which the
    // touches are listed.
    for (const Touch& touch : Input::Touches()) {
        if (touch.fingerId == 1)
            EXPECT_EQ(touch.phase, TouchPhase::Canceled);
        else
            EXPECT_EQ(touch.phase, TouchPhase::Moved);
    }
    // A cancelled touch is also listed for one frame and then dropped, after which finger 2 is
    // found at index 0.
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

TEST_F(InputSystemTest, WheelAndTextLastOneFrame)
{
    // Wheel steps of one frame add up, 0 + 0.5 and 1 + 2, and typed pieces are joined in order of
    // arrival. Neither carries over into the next frame.
    backend.Wheel({ 0, 1 });
    backend.Wheel({ 0.5f, 2 });
    backend.Type("Zo");
    backend.Type("f");
    Frame();
    EXPECT_EQ(Input::ScrollDelta(), glm::vec2(0.5f, 3));
    EXPECT_EQ(Input::TextTyped(), "Zof");
    Frame();
    EXPECT_EQ(Input::ScrollDelta(), glm::vec2(0, 0));
    EXPECT_EQ(Input::TextTyped(), "");
}

TEST_F(InputSystemTest, AccelerationIsSampledAtTheStartOfTheFrame)
{
    EXPECT_EQ(Input::Acceleration(), glm::vec3(0, 0, -1)); // before the first latch: at rest
    backend.SetAcceleration({ 2, 0, -1 });
    Frame();
    backend.SetAcceleration({ 0, 0, 0 }); // arrives after the latch: not seen this frame
    EXPECT_EQ(Input::Acceleration(), glm::vec3(2, 0, -1));
}

TEST_F(InputSystemTest, TextInputRequestsReachTheBackend)
{
    // No frame is stepped between the request and the check, so the request has to reach the
    // backend at once instead of waiting in the event queue.
    Input::SetTextInputActive(true);
    EXPECT_TRUE(backend.IsTextInputActive());
    Input::SetTextInputActive(false);
    EXPECT_FALSE(backend.IsTextInputActive());
}

// Uses plain TEST so that the fixture does not start a runtime or install a backend. The first
// three reads come before the local runtime exists and the last two after it.
TEST(InputWithoutSystem, ReadsAsNothingPressed)
{
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::Acceleration(), glm::vec3(0, 0, -1));
    engine::Runtime runtime; // a bare runtime: no input system installed
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(Input::TextTyped(), "");
}
