/*
 * Checks in which frame a coroutine awaiting an animator state resumes, and that it also resumes
 * when the state cannot come. The fixture builds a creature with an animator plus a separate
 * driver; Start gives the driver a routine that awaits and then writes the frame count to done.
 * Tests change the animator, step frames and compare done with a frame number. Routines run before
 * the animator within a frame, so a wait notices a change of state one frame after it happened.
 */
#include "AnimTest.h"

#include "engine/anim/Animator.h"
#include "engine/anim/WaitForStateEnter.h"
#include "engine/anim/WaitForStateEnterThenExit.h"
#include "engine/anim/WaitForStateExit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Owns the routines under test.
class Driver final : public Component { };

// The wait is taken by value so that it lives in the coroutine's own frame; a reference would
// dangle once Start returned. The target of doneFrame has to outlive the routine, here a member of
// the fixture.
template<typename Wait> Routine AwaitThenMark(Wait wait, std::int64_t* doneFrame)
{
    co_await std::move(wait);
    *doneFrame = static_cast<std::int64_t>(Time::FrameCount());
}

class AnimatorWaits : public AnimTest {
protected:
    void SetUp() override
    {
        AnimTest::SetUp();
        GameObject& object = GameObject::Create("Creature");
        GameObject::Create("Shadow", object.transform());
        animator = &object.AddComponent<Animator>();
        animator->SetControllerPath("Controllers/creature");
        // The routines' owner is a separate object, so a test can destroy or deactivate the
        // creature without touching the driver.
        driver = &GameObject::Create("Driver").AddComponent<Driver>();
    }

    template<typename Wait> void Start(Wait wait) { driver->StartRoutine(AwaitThenMark(std::move(wait), &done)); }

    Animator* animator = nullptr;
    Driver* driver = nullptr;
    // -1 means still waiting. 0 is a real result, from a wait that ended before the first frame.
    std::int64_t done = -1;
};

TEST_F(AnimatorWaits, ExitEndsInTheFrameAfterTheStateIsLeft)
{
    animator->SetTrigger("OnReactionHappy");
    Frame(0.125f); // frame 1: the reaction begins
    // Started after frame 1, so the state to be left is the reaction and not the idle before it.
    Start(WaitForStateExit(*animator));
    Frames(3, 0.125f); // frames 2 to 4: 0.375 s of the 0.5 s reaction
    EXPECT_EQ(done, -1);
    Frame(0.125f); // frame 5: back to the idle, after the routines ran
    EXPECT_EQ(done, -1);
    Frame(0.125f);
    EXPECT_EQ(done, 6);
}

TEST_F(AnimatorWaits, ExitNeverEndsWhileTheLayerStaysInItsState)
{
    Start(WaitForStateExit(*animator));
    Frames(100, 0.125f);
    EXPECT_EQ(done, -1);
}

TEST_F(AnimatorWaits, EnterThenExitWaitsForTheStateToComeAndGo)
{
    Start(WaitForStateEnterThenExit(*animator, "reactions.reaction_happy"));
    Frames(10, 0.125f);
    EXPECT_EQ(done, -1);
    animator->SetTrigger("OnReactionHappy");
    Frames(5, 0.125f); // frame 11 enters, frame 15 leaves
    EXPECT_EQ(done, -1);
    Frame(0.125f);
    EXPECT_EQ(done, 16);
}

TEST_F(AnimatorWaits, EnterEndsOnceTheStateIsCurrent)
{
    Start(WaitForStateEnter(*animator, "Base Layer.sleep.sleeping"));
    animator->SetBool("IsSleeping", true);
    Frame();
    EXPECT_EQ(done, -1);
    Frame();
    EXPECT_EQ(done, 2);
}

TEST_F(AnimatorWaits, AStateAlreadyCurrentStillHasToBeLeft)
{
    // Play makes the state current before frame 1, so four frames of 0.125 s use up the 0.5 s
    // reaction and frame 5 sees it gone.
    animator->Play("reactions.reaction_happy");
    Start(WaitForStateEnterThenExit(*animator, "reactions.reaction_happy"));
    Frames(4, 0.125f);
    EXPECT_EQ(done, -1);
    Frame(0.125f);
    EXPECT_EQ(done, 5);
}

TEST_F(AnimatorWaits, AMissingStateEndsTheWaitAtOnceWithAWarning)
{
    LogCapture log;
    Start(WaitForStateEnterThenExit(*animator, "reactions.reaction_confused"));
    EXPECT_EQ(done, 0); // inside StartRoutine, before any frame
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no state 'reactions.reaction_confused'"));

    // Without this reset the 0 left by the first wait would satisfy the next check.
    done = -1;
    Start(WaitForStateEnter(*animator, "idle", 0));
    EXPECT_EQ(done, 0);
}

TEST_F(AnimatorWaits, AMissingClipEndsTheWaitAtOnceWithAWarning)
{
    animator->SetControllerPath("Malformed/bad_transitions");
    // Opened after the controller is set, which keeps the warnings from reading that file out of
    // the count of 2, one for each wait.
    LogCapture log;
    Start(WaitForStateExit(*animator));
    EXPECT_EQ(done, 0);
    done = -1;
    Start(WaitForStateEnterThenExit(*animator, "a"));
    EXPECT_EQ(done, 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the clip of the state 'a' of 'Creature' is missing"));
}

TEST_F(AnimatorWaits, AnAnimatorWithoutAControllerEndsTheWait)
{
    auto& bare = GameObject::Create("Bare").AddComponent<Animator>();
    LogCapture log;
    Start(WaitForStateExit(bare));
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Bare' plays nothing on layer 0"));
}

TEST_F(AnimatorWaits, ADestroyedAnimatorEndsTheWait)
{
    Start(WaitForStateExit(*animator));
    Frame();
    // Destruction waits for the end of frame 2, after the routines ran, so the wait finds the
    // animator gone in frame 3.
    Destroy(animator->gameObject());
    Frame(); // destroyed at the end of this frame
    EXPECT_EQ(done, -1);
    LogCapture log;
    Frame();
    EXPECT_EQ(done, 3);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the animator is gone"));
}

TEST_F(AnimatorWaits, AnAnimatorSwitchedOffBeforeTheStateComesEndsTheWait)
{
    Start(WaitForStateEnterThenExit(*animator, "sleep.sleeping"));
    Frame();
    animator->gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(done, 2);
}

} // namespace
