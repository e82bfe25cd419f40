/*
 * Checks the animated view of each species in the creature catalogue, from its files up to its
 * behaviour. Species() lists the creatures, TemplateOf() and SheetOf() turn an id into asset
 * paths, and Make() builds the view whose animator the tests then drive. The tables of states and
 * parameters hold what a controller must have; one test looks them up, another plays each state
 * for its length. The Behaviour cases set parameters and triggers as the game would and watch
 * which state follows, stepping the runtime through Steps. Each case runs on a fresh view per
 * species, destroyed afterwards.
 */
#include "tests/assets/ViewAnimatorTest.h"

#include "data/catalogues/CreatureDatabase.h"
#include "data/vocabulary/EnumText.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <string>

namespace {

using engine::Animator;

// Every state the creature display names, with the sheet state it shows and the parameters that keep
// it on screen for a first look ("idle" is the hub the phone plays and the mood picks from).
struct CreatureState {
    // The state's path on layer 0: group and state joined by a dot, as in "sleep.sleep_start", or
    // the bare name for "idle" and "hatch".
    const char* name;
    const char* sheetState; // empty: the state draws nothing of its own
    // Called before the state is played, so that the first frame's transitions do not leave it at
    // once: idle_happy needs IdleState 1, and sleep_sleeping needs IsSleeping true.
    std::function<void(Animator&)> hold;
};

// Stands for "no parameter needed". An empty std::function would throw when called, so the table
// holds this one and the test can call hold without asking.
void Nothing(Animator&) { }

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<CreatureState>& CreatureStates()
{
    static const std::vector<CreatureState> states = {
        { "idle", "", Nothing },
        { "hatch", "hatch", Nothing },
        { "idle.idle_happy", "idle_happy", [](Animator& a) { a.SetInteger("IdleState", 1); } },
        { "idle.idle_neutral", "idle_neutral", Nothing },
        { "idle.idle_sad", "idle_sad", [](Animator& a) { a.SetInteger("IdleState", -1); } },
        { "idle.idle_tired", "idle_tired", Nothing },
        { "idle.idle_uneasy", "idle_uneasy", Nothing },
        { "reactions.reaction_happy", "reaction_happy", Nothing },
        { "reactions.reaction_sad", "reaction_sad", Nothing },
        { "sleep.sleep_start", "sleep_start", Nothing },
        { "sleep.sleep_sleeping", "sleep_sleeping", [](Animator& a) { a.SetBool("IsSleeping", true); } },
        { "sleep.sleep_end", "sleep_end", Nothing },
        { "poop.poop_happy", "poop_happy", Nothing },
        { "poop.poop_sad", "poop_sad", Nothing },
        { "fail.fail_dead", "fail_dead", [](Animator& a) { a.SetInteger("FailState", 1); } },
        { "fail.fail_ran", "fail_ran", [](Animator& a) { a.SetInteger("FailState", 2); } },
    };
    return states;
}

// The type counts as much as the name, since a parameter is driven through the call for its type:
// SetInteger, SetBool or SetTrigger.
struct Parameter {
    const char* name;
    engine::AnimatorParameterType type;
};

const std::vector<Parameter>& CreatureParameters()
{
    using Type = engine::AnimatorParameterType;
    static const std::vector<Parameter> parameters = {
        { "IdleState", Type::Int },
        { "FailState", Type::Int },
        { "IsSleeping", Type::Bool },
        { "OnHatch", Type::Trigger },
        { "OnReset", Type::Trigger },
        { "OnReactionHappy", Type::Trigger },
        { "OnReactionSad", Type::Trigger },
        { "OnSleep", Type::Trigger },
        { "OnWake", Type::Trigger },
        { "OnPoopHappy", Type::Trigger },
        { "OnPoopSad", Type::Trigger },
    };
    return parameters;
}

class CreatureViews : public ViewAnimatorTest {
protected:
    // The species of the catalogue (None and Unknown are no species).
    static std::vector<CreatureID> Species()
    {
        std::vector<CreatureID> species;
        // Without a database the list stays empty and the caller decides what that means; the
        // loops over it then do nothing.
        if (const CreatureDatabase* database = CreatureDatabase::Instance())
            for (const auto& creature : database->Creatures())
                if (creature.ID() != CreatureID::None && creature.ID() != CreatureID::Unknown)
                    species.push_back(creature.ID());
        return species;
    }

    // The template's path under the assets folder without its suffix; an id named Abc gives
    // "Creatures/Creature_Abc".
    static std::string TemplateOf(CreatureID id) { return "Creatures/Creature_" + EnumName(id); }
    // The path shared by the species' sheet and its controller; Abc gives "Creatures/Abc/Abc", and
    // a frame adds its name to it, as in "Creatures/Abc/Abc#idle_sad_0".
    static std::string SheetOf(CreatureID id) { return "Creatures/" + EnumName(id) + "/" + EnumName(id); }
};

// The catalogue's species and the creature view templates are one set: each species has its view,
// and no view is left over for a species the catalogue no longer has.
TEST_F(CreatureViews, EverySpeciesHasAView)
{
    const std::vector<CreatureID> species = Species();
    // The other tests loop over the species and would have nothing to run on an empty list, so a
    // catalogue that failed to load shows here.
    ASSERT_FALSE(species.empty()) << "the species catalogue did not load";
    std::set<std::string> named;
    for (CreatureID id : species)
        named.insert(TemplateOf(id));
    std::set<std::string> found;
    const std::string suffix = ".template.json";
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ZOFZOF_ASSETS_DIR) / "Creatures")) {
        const std::string file = entry.path().filename().string();
        // Cuts the suffix off so that the name has the form TemplateOf() gives:
        // "Creature_Abc.template.json" is 26 characters, less the 14 of the suffix leaves
        // "Creature_Abc". Other files in the folder are passed over.
        if (file.starts_with("Creature_") && file.ends_with(suffix))
            found.insert("Creatures/" + file.substr(0, file.size() - suffix.size()));
    }
    // Comparing whole sets catches both a species without a view and a view without a species.
    // Being sorted, they do not depend on the order the folder is read in.
    EXPECT_EQ(found, named);
}

TEST_F(CreatureViews, HaveEveryStateParameterAndTrigger)
{
    for (CreatureID id : Species()) {
        SCOPED_TRACE(TemplateOf(id));
        // Opened before Make(), so that warnings from loading the template, sheet and controller
        // count as well.
        engine::LogCapture log;
        View view = Make(TemplateOf(id));
        ASSERT_NE(view.animator, nullptr) << "no template or no animator in it";
        EXPECT_NE(view.sprite, nullptr) << "the animator has no sprite renderer beside it to swap frames on";
        EXPECT_EQ(view.animator->controllerPath(), SheetOf(id));
        const engine::AnimatorController* controller = view.animator->controller();
        ASSERT_NE(controller, nullptr) << "the controller did not load";
        for (const auto& parameter : CreatureParameters()) {
            int index = controller->FindParameter(Animator::StringToHash(parameter.name));
            // A missing parameter gives a negative index; the assertion ends the test before that
            // is used to reach into parameters().
            ASSERT_GE(index, 0) << "no parameter " << parameter.name;
            EXPECT_EQ(controller->parameters()[static_cast<std::size_t>(index)].type, parameter.type) << parameter.name;
        }
        for (const auto& state : CreatureStates())
            EXPECT_GE(controller->FindState(0, Animator::StringToHash(state.name)), 0) << "no state " << state.name;
        EXPECT_TRUE(In(*view.animator, "idle")) << "a new view starts in the idle hub";
        // The hub draws nothing of its own, so the picture before a mood is chosen is the first
        // neutral frame.
        EXPECT_EQ(Shown(view), SheetOf(id) + "#idle_neutral_0");
        EXPECT_EQ(Problems(log), "");
    }
}

// Each state shows its own first frame, plays through without a warning, and asks only for sounds
// the sound hub has.
TEST_F(CreatureViews, PlayEveryStateCleanly)
{
    const std::set<std::string> triggers = SoundHubTriggers();
    ASSERT_FALSE(triggers.empty()) << "the sound hub did not load";
    for (CreatureID id : Species()) {
        for (const auto& state : CreatureStates()) {
            SCOPED_TRACE(TemplateOf(id) + " " + state.name);
            View view = Make(TemplateOf(id));
            ASSERT_NE(view.animator, nullptr);
            // Opened after Make(), so that just the playing is judged here; loading has its own
            // test.
            engine::LogCapture log;
            // The order matters: the parameters must be in place before Play() and the frame after
            // it, in which the animator may already take a transition.
            state.hold(*view.animator);
            view.animator->Play(state.name, 0, 0);
            Frame();
            // Skips the idle hub, whose empty sheetState means it has no frame to compare and may
            // already have passed on to a mood's idle.
            if (*state.sheetState) {
                EXPECT_TRUE(In(*view.animator, state.name));
                EXPECT_EQ(Shown(view), SheetOf(id) + "#" + state.sheetState + "_0");
            }
            // Runs for the length of whichever state is current by now, so sounds anywhere along
            // it have been asked for before the keys are checked.
            RunFor(view.animator->GetCurrentAnimatorStateInfo(0).length);
            for (const auto& key : view.sounds->keys)
                EXPECT_TRUE(triggers.contains(LowerCase(key))) << "the sound hub has no trigger " << key;
            EXPECT_EQ(Problems(log), "");
            // Destroys the whole tree from its root and runs a frame, so that this view does not
            // play on beside the next one.
            engine::Destroy(view.animator->transform().root().gameObject());
            Frame();
        }
    }
}

// Steps the runtime for a behaviour case.
struct Steps {
    // These three wrap the fixture's Frame, RunFor and Reaches, which are out of reach for the
    // lambdas in the table of cases.
    std::function<void()> frame;
    std::function<void(float)> runFor;
    std::function<bool(std::string_view, float)> reaches; // the state within so many seconds
};

// What the display does with the parameters and triggers, for every species.
struct Behaviour {
    const char* name;
    std::function<void(Steps&, Animator&)> run; // fails the test itself
};

// GoogleTest finds this by its name and argument type and prints the case's name where it would
// otherwise dump the object's bytes.
void PrintTo(const Behaviour& behaviour, std::ostream* out) { *out << behaviour.name; }

// Adds GetParam() to the fixture, which makes each Behaviour a test of its own that goes through
// the species one after another.
class CreatureBehaviours : public CreatureViews, public ::testing::WithParamInterface<Behaviour> { };

// Whether the animator is in the state (the behaviour cases run outside the fixture).
bool Plays(const Animator& animator, std::string_view state) { return animator.GetCurrentAnimatorStateInfo(0).IsName(state); }

TEST_P(CreatureBehaviours, HoldForEverySpecies)
{
    for (CreatureID id : Species()) {
        SCOPED_TRACE(TemplateOf(id));
        View view = Make(TemplateOf(id));
        ASSERT_NE(view.animator, nullptr);
        Animator& animator = *view.animator;
        // The lambdas hold the fixture and this view's animator by reference, so the steps are
        // good only until the view is destroyed below.
        Steps steps {
            [this] { Frame(); },
            [this](float seconds) { RunFor(seconds); },
            [this, &animator](std::string_view state, float seconds) { return Reaches(animator, state, seconds); },
        };
        GetParam().run(steps, animator);
        engine::Destroy(animator.transform().root().gameObject());
        Frame();
        if (HasFailure())
            return; // one species tells the fault; the others would repeat it
    }
}

// The function at the end names each test after its case. GoogleTest wants such names unique and
// made of letters and digits, so a new case needs a name without spaces.
INSTANTIATE_TEST_SUITE_P(Display, CreatureBehaviours,
    ::testing::Values(Behaviour { "MoodPicksTheIdle",
                          [](Steps& step, Animator& a) {
                              // The order takes each of the six direct changes between happy, sad
                              // and neutral at least once, such as sad to happy near the end. The
                              // 5 shows that a value other than 1 and -1 counts as neutral.
                              const std::vector<std::pair<int, const char*>> moods = {
                                  { 1, "idle.idle_happy" },
                                  { -1, "idle.idle_sad" },
                                  { 0, "idle.idle_neutral" },
                                  { 1, "idle.idle_happy" },
                                  { 5, "idle.idle_neutral" },
                                  { -1, "idle.idle_sad" },
                                  { 1, "idle.idle_happy" },
                                  { 0, "idle.idle_neutral" },
                              };
                              for (auto [mood, state] : moods) {
                                  a.SetInteger("IdleState", mood);
                                  // A change of mood is given two frames to arrive; the state
                                  // after the first is not checked.
                                  step.frame();
                                  step.frame();
                                  EXPECT_TRUE(Plays(a, state)) << "IdleState " << mood;
                              }
                          } },
        Behaviour { "ReactionsReturnToTheMoodsIdle",
            [](Steps& step, Animator& a) {
                // A sad mood, because a return to idle_sad proves that the mood was read again;
                // with the mood at 0 a fixed return to neutral would look the same.
                a.SetInteger("IdleState", -1);
                a.SetTrigger("OnReactionHappy");
                step.frame();
                EXPECT_TRUE(Plays(a, "reactions.reaction_happy"));
                EXPECT_TRUE(step.reaches("idle.idle_sad", 2));
                a.SetTrigger("OnReactionSad");
                step.frame();
                EXPECT_TRUE(Plays(a, "reactions.reaction_sad"));
                EXPECT_TRUE(step.reaches("idle.idle_sad", 2));
            } },
        Behaviour { "AReactionFiredEveryFrameRepeats",
            [](Steps& step, Animator& a) {
                int starts = 0;
                bool wasReacting = false;
                for (int frame = 0; frame < 90; ++frame) { // three seconds
                    a.SetTrigger("OnReactionHappy");
                    step.frame();
                    bool reacting = Plays(a, "reactions.reaction_happy");
                    EXPECT_TRUE(reacting || Plays(a, "idle")) << "frame " << frame;
                    // Counts the frames on which a reaction begins: reacting, reacting, idle,
                    // reacting makes two starts. A reaction that restarted itself without a frame
                    // in the idle would count once.
                    starts += reacting && !wasReacting;
                    wasReacting = reacting;
                }
                EXPECT_GE(starts, 3) << "each reaction should play to its end and start again";
            } },
        Behaviour { "PoopsReturnToTheIdle",
            [](Steps& step, Animator& a) {
                for (const char* trigger : { "OnPoopHappy", "OnPoopSad" }) {
                    a.SetTrigger(trigger);
                    step.frame();
                    // The string_view makes this compare the text; two plain pointers would
                    // compare addresses.
                    EXPECT_TRUE(Plays(a, trigger == std::string_view("OnPoopHappy") ? "poop.poop_happy" : "poop.poop_sad"));
                    // IdleState was never set in this case, so the mood is neutral.
                    EXPECT_TRUE(step.reaches("idle.idle_neutral", 3)) << trigger;
                }
            } },
        Behaviour { "ResetEndsAnAnimationAtOnce",
            [](Steps& step, Animator& a) {
                a.SetInteger("IdleState", 1);
                a.SetTrigger("OnPoopSad");
                step.frame();
                // The poop has had a single frame, so reaching the idle two frames later must come
                // from the reset and not from the animation's own end. The happy idle shows that
                // the mood survives it.
                a.SetTrigger("OnReset");
                step.frame();
                step.frame();
                EXPECT_TRUE(Plays(a, "idle.idle_happy"));
            } },
        Behaviour { "HatchEndsInTheIdle",
            [](Steps& step, Animator& a) {
                a.SetInteger("IdleState", 1);
                a.SetTrigger("OnHatch");
                step.frame();
                EXPECT_TRUE(Plays(a, "hatch"));
                step.runFor(0.5f);
                EXPECT_TRUE(Plays(a, "hatch")) << "the hatch plays to its end";
                EXPECT_TRUE(step.reaches("idle.idle_happy", 2));
            } },
        Behaviour { "GoingToSleepAndWakingUp",
            [](Steps& step, Animator& a) {
                // The sleep screen fires the trigger and makes the record sleep half a second later.
                a.SetTrigger("OnSleep");
                step.frame();
                EXPECT_TRUE(Plays(a, "sleep.sleep_start"));
                step.runFor(0.5f);
                // IsSleeping is still false here, so the start of sleep has to last through the
                // half second before the record follows.
                EXPECT_TRUE(Plays(a, "sleep.sleep_start")) << "falling asleep is not cut short";
                a.SetBool("IsSleeping", true);
                EXPECT_TRUE(step.reaches("sleep.sleep_sleeping", 2));
                step.runFor(5);
                EXPECT_TRUE(Plays(a, "sleep.sleep_sleeping")) << "sleeps while the record sleeps";
                // The wake routine fires the trigger and ends the sleep a frame later.
                a.SetTrigger("OnWake");
                step.frame();
                EXPECT_TRUE(Plays(a, "sleep.sleep_end"));
                // The wake animation has already begun with IsSleeping still true. Left true, it
                // would put the creature back to sleep from the idle, as the next case shows.
                a.SetBool("IsSleeping", false);
                EXPECT_TRUE(step.reaches("idle.idle_neutral", 2));
            } },
        Behaviour { "ASleepingRecordSleepsUntilItWakes",
            [](Steps& step, Animator& a) {
                // No trigger is fired in this case: the bool alone must lead through the start,
                // the sleep and the waking. The 0.2 seconds allow about six frames, at the 30 a
                // second that 90 frames in three seconds make.
                a.SetBool("IsSleeping", true);
                EXPECT_TRUE(step.reaches("sleep.sleep_start", 0.2f));
                EXPECT_TRUE(step.reaches("sleep.sleep_sleeping", 2));
                a.SetBool("IsSleeping", false);
                EXPECT_TRUE(step.reaches("sleep.sleep_end", 0.2f));
                EXPECT_TRUE(step.reaches("idle.idle_neutral", 2));
            } },
        Behaviour { "DeathHoldsUntilRevived",
            [](Steps& step, Animator& a) {
                a.SetInteger("FailState", 1);
                step.frame();
                EXPECT_TRUE(Plays(a, "fail.fail_dead"));
                a.SetTrigger("OnSleep");
                step.runFor(3);
                EXPECT_TRUE(Plays(a, "fail.fail_dead")) << "a dead creature neither sleeps nor reacts";
                // The trigger was not taken while the creature was dead and would still be
                // waiting, ready to send it to sleep once revived.
                a.ResetTrigger("OnSleep");
                a.SetInteger("FailState", 0);
                a.SetInteger("IdleState", 1);
                EXPECT_TRUE(step.reaches("idle.idle_happy", 0.2f));
            } },
        Behaviour { "AnOtherwiseFailedRecordRunsOff",
            [](Steps& step, Animator& a) {
                a.SetInteger("FailState", 2);
                step.frame();
                EXPECT_TRUE(Plays(a, "fail.fail_ran"));
                step.runFor(3);
                EXPECT_TRUE(Plays(a, "fail.fail_ran")) << "stays on its last frame";
            } },
        Behaviour { "TiredAndUneasyPlayOnceThenTheMoodsIdle",
            [](Steps& step, Animator& a) {
                a.SetInteger("IdleState", -1);
                for (const char* state : { "idle.idle_tired", "idle.idle_uneasy" }) {
                    // No parameter in the table leads to these two, so they are played by name.
                    // The sad mood is already set and must wait until the animation has run once.
                    a.Play(state, 0, 0);
                    step.frame();
                    EXPECT_TRUE(Plays(a, state));
                    EXPECT_TRUE(step.reaches("idle.idle_sad", 3)) << state;
                }
            } }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
