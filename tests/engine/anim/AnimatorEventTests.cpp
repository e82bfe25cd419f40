/*
 * Checks which animation events an animator delivers, in what order and in which frame, as time
 * passes in steps of a chosen length. A recorder sits on the same object as the animator and keeps
 * the key and frame number of what it receives, and the tests compare that with a list worked out
 * by hand. Later tests check what drives the animator's time: manual stepping, speed, and scaled
 * or real time.
 */
#include "AnimTest.h"
#include "TestComponents.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <utility>

using namespace engine;

namespace {

class AnimatorEvents : public AnimTest {
protected:
    void SetUp() override
    {
        AnimTest::SetUp();
        GameObject& object = GameObject::Create("Creature");
        GameObject::Create("Shadow", object.transform());
        recorder = &object.AddComponent<EventRecorder>();
        animator = &object.AddComponent<Animator>();
        animator->SetControllerPath("Controllers/creature");
    }

    using Arrival = std::pair<std::string, std::uint64_t>;
    // Reduces the entries to key and frame, so one comparison covers content, order and timing.
    std::vector<Arrival> Arrivals() const
    {
        std::vector<Arrival> arrivals;
        for (const auto& entry : recorder->received)
            arrivals.emplace_back(entry.key, entry.frame);
        return arrivals;
    }

    EventRecorder* recorder = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorEvents, FireInTheFrameThatReachesTheirTime)
{
    // bounce: 1 s loop with events at 0 ("bounce_start") and 0.5 ("bounce_top"); 8 frames a second.
    Frames(9, 0.125f);
    // Four frames make 0.5 s and eight make 1.0 s, where the loop wraps and its event at 0 is due
    // again. The ninth frame shows that it is not repeated.
    std::vector<Arrival> expected { { "bounce_start", 1 }, { "bounce_top", 4 }, { "bounce_start", 8 } };
    EXPECT_EQ(Arrivals(), expected);
}

TEST_F(AnimatorEvents, ALongFrameFiresTheEventsOfEveryLoopItPasses)
{
    // The step passes 0, 0.5, 1, 1.5 and 2 s, so five events are due, in that order.
    Frame(2.25f);
    std::vector<std::string> expected { "bounce_start", "bounce_top", "bounce_start", "bounce_top", "bounce_start" };
    EXPECT_EQ(recorder->Keys(), expected);
}

TEST_F(AnimatorEvents, AStateThatDoesNotLoopFiresItsEventsOnce)
{
    Frame(0.125f);
    // Drops the "bounce_start" of the first frame. Frame numbers go on counting, which is why the
    // list below begins at 2.
    recorder->received.clear();
    animator->Play("reactions.reaction_happy");
    Frame(0.25f); // the event at 0.25 of the reaction
    Frame(0.25f); // the reaction ends; the neutral idle starts
    Frame(0.125f); // the neutral idle's first step, with its event at 0
    std::vector<Arrival> expected { { "happy", 2 }, { "bounce_start", 4 } };
    EXPECT_EQ(Arrivals(), expected);
}

TEST_F(AnimatorEvents, PlayingAStateFiresItsEventsAtTimeZeroAgain)
{
    Frames(2, 0.125f);
    // The explicit time 0 restarts the state, so its first event fires again. Playback had reached
    // just 0.25, so "bounce_top" was never due.
    animator->Play("idle.idle_neutral", 0, 0.f);
    Frame(0.125f);
    std::vector<std::string> expected { "bounce_start", "bounce_start" };
    EXPECT_EQ(recorder->Keys(), expected);
}

TEST_F(AnimatorEvents, AnEventNoReceiverHandlesIsLoggedOnce)
{
    recorder->SetEnabled(false);
    DestroyImmediate(*recorder);
    LogCapture log;
    // Twenty frames make 2.5 s, in which six events fall due, yet the log may hold one warning.
    Frames(20, 0.125f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no receiver handles the animation event 'PlaySFX'"));
}

// A receiver that switches its own object off: the animator stops in the middle of its step.
class SwitchOff final : public Component, public AnimationEventReceiver {
public:
    bool OnAnimationEvent(const AnimationEvent&) override
    {
        ++calls;
        gameObject().SetActive(false);
        return true;
    }
    int calls = 0;
};

TEST_F(AnimatorEvents, AReceiverThatDeactivatesItsObjectEndsTheStep)
{
    auto& switchOff = animator->gameObject().AddComponent<SwitchOff>();
    Frame(2.25f); // five events due; the first switches the object off
    EXPECT_EQ(switchOff.calls, 1);
    // The recorder also received the first event. The other four were dropped for both receivers.
    EXPECT_EQ(recorder->received.size(), 1u);
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).IsValid());
}

TEST_F(AnimatorEvents, ManualSteppingAdvancesOnlyWhenAsked)
{
    animator->StopPlayback();
    // With playback stopped, frames neither move the time nor fire the event at 0.
    Frames(10, 0.125f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.f);
    EXPECT_TRUE(recorder->received.empty());

    animator->SetSpeed(2);
    // 0.25 s at speed 2 is half of the 1 s loop, so both events are reached. The frame after
    // `StartPlayback` adds 0.125 × 2, giving 0.75.
    animator->Advance(0.25f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    std::vector<std::string> expected { "bounce_start", "bounce_top" };
    EXPECT_EQ(recorder->Keys(), expected);

    animator->StartPlayback();
    Frame(0.125f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
}

TEST_F(AnimatorEvents, TheUpdateModeChoosesScaledOrRealTime)
{
    Time::SetTimeScale(0);
    Frames(2, 0.125f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.f);
    animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    // The time scale is still 0, but two unscaled frames add 0.25 s.
    Frames(2, 0.125f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
}

TEST_F(AnimatorEvents, ASpeedOfZeroHoldsTheStateAndItsTransitions)
{
    animator->SetSpeed(0);
    animator->Play("reactions.reaction_happy");
    // 3.75 s would take the reaction far past its end. At speed 0 its time stays at 0, so the
    // transition back is never due.
    Frames(30, 0.125f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("reactions.reaction_happy"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.f);
}

} // namespace
