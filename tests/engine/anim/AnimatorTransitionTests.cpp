/*
 * Checks how an animator changes state: through parameters, triggers, exit times, fades and direct
 * `Play` calls. Many tests build an object with the shared creature controller, set parameters,
 * run frames and then read the current state, because a parameter takes effect in the next step
 * and not when it is set. Where a test needs its own fade, exit time or layers, it parses a small
 * controller from JSON, which the fixture keeps alive because the animator is given its address.
 * The rest covers inactive animators, wake order and unknown names.
 */
#include "AnimTest.h"

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <functional>

#include <ostream>

using namespace engine;

namespace {

class AnimatorTransitions : public AnimTest {
protected:
    Animator& MakeCreature()
    {
        GameObject& object = GameObject::Create("Creature");
        GameObject::Create("Shadow", object.transform());
        auto& animator = object.AddComponent<Animator>();
        animator.SetControllerPath("Controllers/creature");
        return animator;
    }

    // Looks at layer 0, so it says nothing about states on other layers.
    static bool In(const Animator& animator, const char* state) { return animator.GetCurrentAnimatorStateInfo(0).IsName(state); }
};

// One row of the table below: `steer` sets parameters on an animator in its start state, then a
// single frame runs.
struct TransitionCase {
    const char* name;
    std::function<void(Animator&)> steer;
    const char* expected; // the state after one frame
};

// GoogleTest finds this by overload and prints the row's name in failure messages instead of the
// raw bytes of the struct.
void PrintTo(const TransitionCase& value, std::ostream* out) { *out << value.name; }

class ParameterTransitions : public AnimatorTransitions, public ::testing::WithParamInterface<TransitionCase> { };

TEST_P(ParameterTransitions, LeadToTheirState)
{
    Animator& animator = MakeCreature();
    // Asserted first because some rows expect to stay in this very state, which means nothing
    // unless the animator began there.
    ASSERT_TRUE(In(animator, "idle.idle_neutral"));
    GetParam().steer(animator);
    Frame();
    EXPECT_TRUE(In(animator, GetParam().expected)) << "now in " << animator.GetCurrentAnimatorStateInfo(0).nameHash;
}

// The rows for `Energy` pin down a strict comparison: 0.1 leads to the tired idle, while exactly
// 0.2 does not. `IdleState` reacts to 1 and to -1, and 2 satisfies no transition. The names become
// part of the test names through the last lambda, so they have to be unique and valid there.
INSTANTIATE_TEST_SUITE_P(Conditions, ParameterTransitions,
    ::testing::Values(TransitionCase { "IntEquals", [](Animator& a) { a.SetInteger("IdleState", 1); }, "idle.idle_happy" },
        TransitionCase { "IntLess", [](Animator& a) { a.SetInteger("IdleState", -1); }, "idle.idle_sad" },
        TransitionCase { "IntMatchingNothing", [](Animator& a) { a.SetInteger("IdleState", 2); }, "idle.idle_neutral" },
        TransitionCase { "BoolIf", [](Animator& a) { a.SetBool("IsSleeping", true); }, "sleep.sleeping" },
        TransitionCase { "FloatLess", [](Animator& a) { a.SetFloat("Energy", 0.1f); }, "idle.idle_tired" },
        TransitionCase { "FloatAtTheThresholdIsNotLess", [](Animator& a) { a.SetFloat("Energy", 0.2f); }, "idle.idle_neutral" },
        TransitionCase { "TriggerFromAnyState", [](Animator& a) { a.SetTrigger("OnReactionHappy"); }, "reactions.reaction_happy" },
        TransitionCase { "TriggerResetBeforeTheFrame",
            [](Animator& a) {
                // Triggers are looked at when the frame is stepped, so one that is reset before
                // then leaves no trace.
                a.SetTrigger("OnReactionHappy");
                a.ResetTrigger("OnReactionHappy");
            },
            "idle.idle_neutral" },
        TransitionCase { "AnyStateGoesBeforeTheStatesOwn",
            [](Animator& a) {
                // Both conditions hold in the same step. The any-state transition is tried first,
                // so the state's own move to the happy idle is not taken.
                a.SetInteger("IdleState", 1);
                a.SetTrigger("OnReactionHappy");
            },
            "reactions.reaction_happy" },
        TransitionCase { "FirstMatchingTransitionWins",
            [](Animator& a) {
                // Each of these parameters leads away from the neutral idle on its own, as rows
                // above show. With both set, the order of the state's transitions decides, and one
                // frame takes one of them.
                a.SetInteger("IdleState", 1);
                a.SetBool("IsSleeping", true);
            },
            "idle.idle_happy" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTransitions, ATakenTransitionUsesUpItsTrigger)
{
    Animator& animator = MakeCreature();
    animator.SetTrigger("OnReactionHappy");
    EXPECT_TRUE(animator.IsTriggerSet("OnReactionHappy"));
    Frame();
    EXPECT_TRUE(In(animator, "reactions.reaction_happy"));
    // The trigger stays set until a transition takes it, and is then cleared in the same step.
    // Otherwise it could start the reaction again later.
    EXPECT_FALSE(animator.IsTriggerSet("OnReactionHappy"));
}

TEST_F(AnimatorTransitions, ATriggerNoTransitionCanUseStaysSet)
{
    Animator& animator = MakeCreature();
    animator.SetTrigger("OnReactionHappy");
    Frame();
    // Inside the reaction the any-state transition would lead to itself, which it may not.
    animator.SetTrigger("OnReactionHappy");
    Frames(3);
    EXPECT_TRUE(In(animator, "reactions.reaction_happy"));
    // Frames alone do not clear a trigger. No transition took this one, so it is still waiting.
    EXPECT_TRUE(animator.IsTriggerSet("OnReactionHappy"));
}

TEST_F(AnimatorTransitions, AnExitTimeReturnsOnceTheStateHasPlayedThrough)
{
    Animator& animator = MakeCreature();
    animator.SetTrigger("OnReactionHappy");
    // This frame is spent on entering the reaction, which starts at time 0.
    Frame(0.125f);
    ASSERT_TRUE(In(animator, "reactions.reaction_happy"));
    Frames(3, 0.125f); // 0.375 s of a 0.5 s clip
    EXPECT_TRUE(In(animator, "reactions.reaction_happy"));
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
    // The fourth step inside the reaction reaches 0.5 s, the full length of the clip, so the exit
    // time is met and the neutral idle takes over in this same frame.
    Frame(0.125f);
    EXPECT_TRUE(In(animator, "idle.idle_neutral"));
}

TEST_F(AnimatorTransitions, AnAnyStateTransitionToTheCurrentStateDoesNotRestartIt)
{
    Animator& animator = MakeCreature();
    Frames(3, 0.1f);
    float before = animator.GetCurrentAnimatorStateInfo(0).normalizedTime;
    animator.SetTrigger("OnReset");
    Frame(0.1f);
    EXPECT_TRUE(In(animator, "idle.idle_neutral"));
    // The time goes on from 0.3 to 0.4. A restart would have put it back to 0.
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, before + 0.1f, 1e-4f);
}

TEST_F(AnimatorTransitions, ALoopingStateCountsItsLoopsInTheNormalisedTime)
{
    Animator& animator = MakeCreature();
    Frames(25, 0.1f);
    AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
    // 25 steps of 0.1 s over a 1 s clip give 2.5: two whole loops and half of the third. The
    // tolerance is there because 0.1 has no exact binary form and the error adds up.
    EXPECT_NEAR(info.normalizedTime, 2.5f, 1e-3f);
    EXPECT_TRUE(info.loop);
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    // The full path starts with the layer's name, while `IsName` also accepts the path without it.
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.idle.idle_neutral"));
}

TEST_F(AnimatorTransitions, ACrossFadeKeepsTheSourceCurrentUntilItEnds)
{
    const AnimatorController& controller = Controller(R"({
        "parameters": [ { "name": "Go", "type": "trigger" } ],
        "layers": [ { "name": "Base Layer", "states": [
            { "name": "a", "transitions": [ { "to": "b", "duration": 0.25, "conditions": [ { "parameter": "Go" } ] } ] },
            { "name": "b" } ] } ] })");
    auto& animator = GameObject::Create("Fader").AddComponent<Animator>();
    animator.SetController(&controller);
    animator.SetTrigger("Go");
    // The fade begins in this frame and has used none of its 0.25 s yet. Until it ends, `a` is the
    // current state and `b` the next one.
    Frame(0.1f);
    EXPECT_TRUE(animator.IsInTransition(0));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("a"));
    EXPECT_TRUE(animator.GetNextAnimatorStateInfo(0).IsName("b"));
    Frames(2, 0.1f); // 0.2 s of the 0.25 s fade
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("a"));
    // Brings the fade to 0.3 s, past its 0.25 s. Now `b` becomes current and there is no next
    // state any more.
    Frame(0.1f);
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("b"));
    EXPECT_FALSE(animator.GetNextAnimatorStateInfo(0).IsValid());
    // The destination has played since the frame after the fade began.
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-4f);
}

TEST_F(AnimatorTransitions, ALoopingExitTimeBelowOneFiresInAnyLoopThatPassesIt)
{
    const AnimatorController& controller = Controller(R"({
        "parameters": [ { "name": "Ready", "type": "bool" } ],
        "layers": [ { "name": "Base Layer", "states": [
            { "name": "loop", "loop": true, "transitions": [
                { "to": "done", "hasExitTime": true, "exitTime": 0.5, "conditions": [ { "parameter": "Ready" } ] } ] },
            { "name": "done" } ] } ] })");
    auto& animator = GameObject::Create("Looper").AddComponent<Animator>();
    animator.SetController(&controller);
    Frames(5, 0.125f); // 0.625: the exit time passed while the condition did not hold
    // The condition starts to hold at 0.625, after the exit time of 0.5 in this loop. Passing it
    // earlier does not count, so the next chance is 0.5 into the second loop, at 1.5.
    animator.SetBool("Ready", true);
    Frames(6, 0.125f); // 1.375: not yet at 1.5
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("loop"));
    // Reaches exactly 1.5, which is enough for the transition.
    Frame(0.125f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("done"));
}

TEST_F(AnimatorTransitions, PlayFindsStatesByNameOrFullPathAndLogsUnknownOnes)
{
    Animator& animator = MakeCreature();
    // `Play` switches at once, with no frame in between, so the state can be read straight away.
    animator.Play("idle.idle_happy");
    EXPECT_TRUE(In(animator, "idle.idle_happy"));
    animator.Play("Base Layer.sleep.sleeping");
    EXPECT_TRUE(In(animator, "sleep.sleeping"));
    LogCapture log;
    animator.Play("idle.idle_bored");
    // An unknown name leaves the current state alone and costs a warning.
    EXPECT_TRUE(In(animator, "sleep.sleeping"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the state 'idle.idle_bored' could not be found"));
}

TEST_F(AnimatorTransitions, PlayingTheCurrentStateGoesOnUnlessATimeIsGiven)
{
    Animator& animator = MakeCreature();
    Frames(3, 0.1f);
    // Without a time, playing the current state is no restart and 0.3 is kept. An explicit 0 does
    // restart it, and for another state the value sets where it begins, here halfway.
    animator.Play("idle.idle_neutral");
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-4f);
    animator.Play("idle.idle_neutral", 0, 0.f);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.f);
    animator.Play("idle.idle_happy", 0, 0.5f);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

TEST_F(AnimatorTransitions, AnInactiveAnimatorPlaysNothingAndRestartsFromItsDefaults)
{
    Animator& animator = MakeCreature();
    animator.SetBool("IsSleeping", true);
    Frame();
    ASSERT_TRUE(In(animator, "sleep.sleeping"));

    animator.gameObject().SetActive(false);
    EXPECT_FALSE(animator.GetCurrentAnimatorStateInfo(0).IsValid());
    // Nothing done to the animator while its object is inactive lasts. Neither this state nor the
    // integer set next is there after the object is switched on again.
    animator.Play("idle.idle_happy");
    animator.SetInteger("IdleState", 1);
    animator.gameObject().SetActive(true);

    EXPECT_TRUE(In(animator, "idle.idle_neutral"));
    // The value set before the object was switched off is gone too: parameters return to the
    // controller's defaults, not to their last values.
    EXPECT_FALSE(animator.GetBool("IsSleeping"));
    EXPECT_EQ(animator.GetInteger("IdleState"), 0);
    EXPECT_FLOAT_EQ(animator.GetFloat("Energy"), 0.5f);
}

// Plays a state as it wakes, as widgets do with the animator beside them.
class PlaysOnAwake final : public Component {
protected:
    void Awake() override { GetComponent<Animator>()->Play("reactions.reaction_happy"); }
};

TEST_F(AnimatorTransitions, AComponentWakingBeforeTheAnimatorCanAlreadyPlayIt)
{
    GameObject& object = GameObject::Create("Widget");
    // Keeps the object inactive while it is put together, so that no component wakes before the
    // controller path is set. `PlaysOnAwake` is added ahead of the animator to wake first.
    object.SetActive(false);
    object.AddComponent<PlaysOnAwake>();
    auto& animator = object.AddComponent<Animator>();
    animator.SetControllerPath("Controllers/creature");
    object.SetActive(true);
    // No frame has run yet, so the state comes from the call made in `Awake`.
    EXPECT_TRUE(In(animator, "reactions.reaction_happy"));
    Frame(); // the animator's own OnEnable did not start it again
    EXPECT_TRUE(In(animator, "reactions.reaction_happy"));
    EXPECT_GT(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.f);
}

TEST_F(AnimatorTransitions, UnknownParametersAreLoggedOncePerName)
{
    Animator& animator = MakeCreature();
    LogCapture log;
    for (int i = 0; i < 5; ++i) {
        // Ten wrong calls are made in five rounds, on two names, and two warnings are expected.
        // Were the warning not limited per name, it would repeat with every frame of a running
        // game.
        animator.SetInteger("FailState", i);
        animator.SetTrigger("IdleState"); // an int, not a trigger
        Frame();
    }
    int parameterWarnings = 0;
    // Counts just the messages that mention a parameter, so other log entries cannot upset the
    // total. Each match adds 1.
    for (const auto& entry : log.Entries())
        parameterWarnings += entry.message.find("parameter") != std::string::npos;
    EXPECT_EQ(parameterWarnings, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no parameter 'FailState'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the parameter 'IdleState' is not a trigger"));
    // Using an integer as a trigger changes nothing in its value.
    EXPECT_EQ(animator.GetInteger("IdleState"), 0);
}

TEST_F(AnimatorTransitions, LayersPlayTheirStatesSideBySide)
{
    // `Body` gives no weight and gets 1, while `Eyes` states 0.5. The transition on `Blink`
    // belongs to `Eyes` alone.
    const AnimatorController& controller = Controller(R"({
        "parameters": [ { "name": "Blink", "type": "trigger" } ],
        "layers": [
          { "name": "Body", "states": [ { "name": "idle" } ] },
          { "name": "Eyes", "weight": 0.5, "states": [
              { "name": "open", "transitions": [ { "to": "shut", "conditions": [ { "parameter": "Blink" } ] } ] },
              { "name": "shut" } ] } ] })");
    auto& animator = GameObject::Create("Face").AddComponent<Animator>();
    animator.SetController(&controller);
    EXPECT_EQ(animator.layerCount(), 2);
    EXPECT_EQ(animator.GetLayerIndex("Eyes"), 1);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 0.5f);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(0), 1.f);
    animator.SetTrigger("Blink");
    Frame();
    // The trigger moved the second layer and left the first in its state.
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Body.idle"));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(1).IsName("Eyes.shut"));
    // A layer name in front of the state has to match as well, so the right state under the wrong
    // layer is refused.
    EXPECT_FALSE(animator.GetCurrentAnimatorStateInfo(1).IsName("Body.shut"));
}

} // namespace
