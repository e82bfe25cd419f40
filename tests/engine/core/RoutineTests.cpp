/*
 * Runs small coroutines on a component and checks when their steps happen and what ends them. The
 * component's routines append to a shared list of steps, mostly stamped with the frame number, so
 * a test can compare the exact order after advancing the engine with Frame or Frames. A routine
 * runs inside StartRoutine up to its first wait, and later resumes come after Update in a frame.
 */
#include "tests/support/RuntimeTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Owner : Component {
    std::vector<std::string> steps;
    int updates = 0;

    // Takes one step in the frame it starts and one after each wait that follows, so Counting(2)
    // started at frame 0 logs steps at frames 0 and 1 and its done line at frame 2.
    Routine Counting(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            steps.push_back("step " + std::to_string(i) + " at frame " + std::to_string(Time::FrameCount()));
            co_await WaitFrame {};
        }
        steps.push_back("done at frame " + std::to_string(Time::FrameCount()));
    }

    Routine Immediate()
    {
        steps.push_back("ran");
        co_return;
    }

    Routine Outer()
    {
        steps.push_back("outer start");
        co_await Counting(2);
        steps.push_back("outer after inner at frame " + std::to_string(Time::FrameCount()));
    }

    Routine UpdatesSeen()
    {
        co_await WaitFrame {};
        steps.push_back("resumed after " + std::to_string(updates) + " updates");
    }

protected:
    void Update() override { ++updates; }
};

} // namespace

class RoutineTest : public RuntimeTest {
protected:
    Owner& MakeOwner()
    {
        GameObject& object = GameObject::Create("owner");
        return object.AddComponent<Owner>();
    }
};

TEST_F(RoutineTest, TheFirstStepRunsInsideTheStartCall)
{
    Owner& owner = MakeOwner();
    RoutineHandle handle = owner.StartRoutine(owner.Counting(2));
    EXPECT_EQ(owner.steps, (std::vector<std::string> { "step 0 at frame 0" }));
    EXPECT_TRUE(handle.IsRunning());
    Frames(2);
    EXPECT_EQ(owner.steps.back(), "done at frame 2");
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, ARoutineWithoutWaitsEndsBeforeStartReturns)
{
    Owner& owner = MakeOwner();
    RoutineHandle handle = owner.StartRoutine(owner.Immediate());
    EXPECT_EQ(owner.steps, (std::vector<std::string> { "ran" }));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, StepsRunAfterTheFramesUpdateHooks)
{
    Owner& owner = MakeOwner();
    Frame(); // Start and the first Update
    // One update has been counted by now. The next frame adds the second, and a routine resumed
    // ahead of that hook would report 1.
    owner.StartRoutine(owner.UpdatesSeen());
    Frame();
    EXPECT_EQ(owner.steps, (std::vector<std::string> { "resumed after 2 updates" }));
}

TEST_F(RoutineTest, WaitingOnANestedRoutineResumesInTheFrameItEnds)
{
    Owner& owner = MakeOwner();
    owner.StartRoutine(owner.Outer());
    Frames(2);
    EXPECT_EQ(owner.steps,
        (std::vector<std::string> {
            "outer start", "step 0 at frame 0", "step 1 at frame 1", "done at frame 2", "outer after inner at frame 2" }));
}

struct EndCase {
    const char* name;
    void (*end)(Owner&);
    bool keepsRunning;
};

class RoutineEndTest : public RoutineTest, public ::testing::WithParamInterface<EndCase> { };

TEST_P(RoutineEndTest, RoutinesEndWithTheirObjectButNotWithTheComponentsEnabledFlag)
{
    Owner& owner = MakeOwner();
    RoutineHandle handle = owner.StartRoutine(owner.Counting(5));
    Ref<Owner> ref(owner);
    GetParam().end(owner);
    Frames(2);
    EXPECT_EQ(handle.IsRunning(), GetParam().keepsRunning);
    // Two frames after step 0, a surviving routine has added steps 1 and 2, which makes three,
    // while an ended one still has its single step. The reference is tested first because the
    // destroy case takes the owner away.
    if (ref) {
        EXPECT_EQ(ref->steps.size(), GetParam().keepsRunning ? 3u : 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RoutineEndTest,
    ::testing::Values(EndCase { "disable", [](Owner& owner) { owner.SetEnabled(false); }, true },
        EndCase { "deactivate", [](Owner& owner) { owner.gameObject().SetActive(false); }, false },
        EndCase { "deactivate parent",
            [](Owner& owner) {
                // The owner's own active flag is left alone here: the routine has to end because
                // of a parent that goes inactive after the attach.
                GameObject& parent = GameObject::Create("parent");
                owner.transform().SetParent(&parent.transform());
                parent.SetActive(false);
            },
            false },
        EndCase { "destroy", [](Owner& owner) { Destroy(owner.gameObject()); }, false },
        EndCase { "stop all", [](Owner& owner) { owner.StopAllRoutines(); }, false }),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest accepts letters, digits and underscores in these names, so "stop all" becomes
        // stop_all.
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(RoutineTest, StoppingByHandleEndsOnlyThatRoutine)
{
    Owner& owner = MakeOwner();
    RoutineHandle first = owner.StartRoutine(owner.Counting(5));
    RoutineHandle second = owner.StartRoutine(owner.Counting(5));
    owner.StopRoutine(first);
    Frame();
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(second.IsRunning());
}

TEST_F(RoutineTest, AnInactiveObjectCannotStartRoutines)
{
    Owner& owner = MakeOwner();
    owner.gameObject().SetActive(false);
    LogCapture log;
    RoutineHandle handle = owner.StartRoutine(owner.Counting(1));
    // Calling Counting builds the routine without running its body, so a refused start leaves no
    // step behind and gives an empty handle.
    EXPECT_FALSE(handle);
    EXPECT_TRUE(owner.steps.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "inactive"));
}

TEST_F(RoutineTest, WaitObjectsAreAskedAtTheAwaitAndThenOncePerFrame)
{
    Owner& owner = MakeOwner();
    int asked = 0;
    // The lambda stays in a named local because a coroutine reaches captures through the closure
    // object, which must outlive the routine. A temporary closure would be gone by the first
    // resume.
    auto routine = [&]() -> Routine {
        co_await WaitUntil { [&] { return ++asked >= 3; } };
        owner.steps.push_back("released at frame " + std::to_string(Time::FrameCount()));
    };
    owner.StartRoutine(routine());
    EXPECT_EQ(asked, 1);
    // The await asked once, and frames 1 and 2 bring the count to 3, which releases the routine.
    // The third frame shows that a finished wait is not asked again.
    Frames(3);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(owner.steps, (std::vector<std::string> { "released at frame 2" }));
}

TEST_F(RoutineTest, EachClockHasItsOwnWait)
{
    Owner& owner = MakeOwner();
    auto scaled = [&]() -> Routine {
        co_await WaitForScaledSeconds(0.25f);
        owner.steps.push_back("scaled");
    };
    auto real = [&]() -> Routine {
        co_await WaitForRealSeconds(0.25f);
        owner.steps.push_back("real");
    };
    owner.StartRoutine(scaled());
    owner.StartRoutine(real());
    // Both waits need three frames of 0.1 s, since 0.2 falls short of 0.25 and 0.3 passes it. The
    // scale is zero before the first frame, so the scaled wait gains nothing until the scale
    // returns to 1 and then needs its own three frames.
    Time::SetTimeScale(0);
    Frames(2, 0.1f);
    EXPECT_TRUE(owner.steps.empty());
    Frame(0.1f);
    EXPECT_EQ(owner.steps, (std::vector<std::string> { "real" })) << "real time runs on while scaled time stands";
    Frames(7, 0.1f);
    Time::SetTimeScale(1);
    Frames(2, 0.1f);
    EXPECT_EQ(owner.steps.size(), 1u);
    Frame(0.1f);
    EXPECT_EQ(owner.steps, (std::vector<std::string> { "real", "scaled" }));
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndEnded)
{
    Owner& owner = MakeOwner();
    auto routine = []() -> Routine {
        // The wait moves the throw out of StartRoutine and into Frame, which has to log the
        // exception and return normally.
        co_await WaitFrame {};
        throw std::runtime_error("routine failed");
    };
    RoutineHandle handle = owner.StartRoutine(routine());
    LogCapture log;
    Frame();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "routine failed"));
}
