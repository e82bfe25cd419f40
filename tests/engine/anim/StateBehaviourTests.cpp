/*
 * Records when state behaviours are told that their state begins and ends. A behaviour type is
 * registered by name, a controller in JSON attaches it to two states, and each call appends a line
 * to a journal that the tests compare with the expected sequence. The order of the lines matters:
 * the old state is left before the new one is entered. States change either through transitions
 * while frames run or at once through Play.
 */
#include "AnimTest.h"

#include "engine/anim/Animator.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Behaviours are created from their type name in the controller, so a test cannot hand them its
// list; they reach it through this pointer, which is set only while a test of the fixture runs.
std::vector<std::string>* journal = nullptr;

// Writes "enter <label> <state>" and "exit <label> <state>" to the journal; picks a clip on entry
// as the avatar's nudge node does.
class JournalBehaviour final : public StateMachineBehaviour {
public:
    // Connects the names under "fields" in the controller to the members. A name that is absent
    // leaves the default, so the idle behaviour keeps pick at -1.
    void Fields(FieldVisitor& visitor) override
    {
        visitor.Field("label", label);
        visitor.Field("pick", pick);
    }
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& info, int layer) override
    {
        // The first number is 1 if the state is 'nudge' and 0 otherwise, the second is the layer.
        journal->push_back(
            "enter " + label + " " + std::to_string(info.shortNameHash == Animator::StringToHash("nudge")) + " " + std::to_string(layer));
        // A negative pick leaves the parameter alone; 0 would be a valid choice.
        if (pick >= 0)
            animator.SetInteger("NudgeClip", pick);
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& info, int) override
    {
        // The number is 1 if the state had played its full length when it was left, and 0 if it
        // was cut short.
        journal->push_back("exit " + label + " " + std::to_string(info.normalizedTime >= 1));
    }

    std::string label;
    int pick = -1;
};

class StateBehaviours : public AnimTest {
protected:
    void SetUp() override
    {
        AnimTest::SetUp();
        journal = &_entries;
        StateBehaviourRegistry::Register<JournalBehaviour>("JournalBehaviour");
    }
    void TearDown() override
    {
        // The base class tears down first, while the journal is still set, so a behaviour called
        // during it would still have a list to write to.
        AnimTest::TearDown();
        journal = nullptr;
    }

    std::vector<std::string> _entries;
};

// The trigger leads from any state to 'nudge', which returns to 'idle' after its 0.5 s. The type
// 'Unheard' is never registered and must not keep the behaviour beside it from working.
constexpr const char* nudgeController = R"({
    "parameters": [ { "name": "OnNudge", "type": "trigger" }, { "name": "NudgeClip", "type": "int" } ],
    "layers": [ { "name": "Base Layer", "states": [
        { "name": "idle", "behaviours": [ { "type": "JournalBehaviour", "fields": { "label": "idle" } } ] },
        { "name": "nudge", "clip": { "length": 0.5 },
          "behaviours": [ { "type": "JournalBehaviour", "fields": { "label": "nudge", "pick": 1 } }, { "type": "Unheard" } ],
          "transitions": [ { "to": "idle", "hasExitTime": true, "exitTime": 1 } ] } ],
      "anyState": [ { "to": "nudge", "conditions": [ { "parameter": "OnNudge" } ] } ] } ] })";

TEST_F(StateBehaviours, AreToldWhenTheirStateIsEnteredAndLeft)
{
    const AnimatorController& controller = Controller(nudgeController);
    auto& animator = GameObject::Create("Avatar").AddComponent<Animator>();
    // Opened after the controller is parsed: the warning about 'Unheard' comes only when an
    // animator uses the controller.
    LogCapture log;
    animator.SetController(&controller);
    animator.SetTrigger("OnNudge");
    Frame(0.25f);
    EXPECT_EQ(animator.GetInteger("NudgeClip"), 1); // set by the nudge state's behaviour on entry
    // The nudge began in frame 1, so two frames of 0.25 s play it to its end and the exit line
    // ends in 1.
    Frames(2, 0.25f);
    std::vector<std::string> expected { "enter idle 0 0", "exit idle 0", "enter nudge 1 0", "exit nudge 1", "enter idle 0 0" };
    EXPECT_EQ(_entries, expected);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has a behaviour of the unknown type 'Unheard'"));
}

TEST_F(StateBehaviours, PlayLeavesAndEntersStatesToo)
{
    const AnimatorController& controller = Controller(nudgeController);
    auto& animator = GameObject::Create("Avatar").AddComponent<Animator>();
    animator.SetController(&controller);
    // Play changes the state inside the call, so no frame is needed. No time passes either, hence
    // the 0 in 'exit nudge 0'.
    animator.Play("nudge");
    animator.Play("nudge"); // already current: nothing
    animator.Play("idle");
    std::vector<std::string> expected { "enter idle 0 0", "exit idle 0", "enter nudge 1 0", "exit nudge 0", "enter idle 0 0" };
    EXPECT_EQ(_entries, expected);
}

TEST_F(StateBehaviours, EachAnimatorHasItsOwnInstances)
{
    const AnimatorController& controller = Controller(nudgeController);
    auto& first = GameObject::Create("First").AddComponent<Animator>();
    auto& second = GameObject::Create("Second").AddComponent<Animator>();
    first.SetController(&controller);
    second.SetController(&controller);
    first.Play("nudge");
    EXPECT_EQ(first.GetInteger("NudgeClip"), 1);
    // Both animators share one controller, but entering the state on the first sets only the first
    // one's parameter.
    EXPECT_EQ(second.GetInteger("NudgeClip"), 0);
}

} // namespace
