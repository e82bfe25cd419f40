/*
 * Drives the creature display of a built device scene by changing the creature's record or the
 * display's overrides, stepping frames and reading back the view, animator, sounds and alpha.
 * Tests that need a creature hatch it into a slot first and then build the scene; later changes go
 * straight into the live record, which the display picks up on the next frame. Where an override
 * is switched on, its value is shown in place of the record's. Table tests share one scene across
 * their rows, so each row has to set or restore the state it depends on.
 */
#include "tests/pet/DeviceSceneTest.h"

#include "data/catalogues/CreatureProperties.h"
#include "data/catalogues/DeviceDatabase.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "pet/creature/CreatureSicknessIcon.h"
#include "pet/creature/CreatureView.h"

#include <functional>
#include <optional>

namespace {

// The main scene's devices with creatures in their slots; each device's creature display sits under
// its screen as the device template has it.
class CreatureDisplayTest : public DeviceSceneTest {
protected:
    // A hatched creature of the species in the slot, healthy and awake, before the scene is built.
    static PlayerCreatureData& HatchInSlot(int index, CreatureID species)
    {
        PlayerCurrentDevicesData::DeviceData& slot = Slot(index);
        slot.deviceSkinID = DeviceDatabase::DeviceDefault;
        // The container works on the slot's own record, so the hatched state stays there after
        // this local is gone.
        CreatureDataContainer creature(slot.creatureData);
        creature.Init(EggID::Plain);
        creature.Hatch(CreatureID::Default);
        // The creature hatches as Default and the ID is swapped afterwards, which gives every
        // species the same hatched record. The display chooses its view by this ID.
        slot.creatureData.creatureID = species;
        // A sick date in the future means healthy. Three days is far beyond the few seconds a test
        // steps through; tests that want sickness move the date into the past.
        slot.creatureData.SetSickDate(DateTime::Now().AddDays(3));
        PlayerData::Save();
        return slot.creatureData;
    }

    static CreatureManager& CreatureOf(const Device& device) { return *device.CreatureDisplay(); }
    static engine::Animator& AnimatorOf(const Device& device)
    {
        // Needs a slot with a species, since there is no view without one. These are EXPECT checks
        // because gtest's ASSERT macros cannot be used in a function that returns a value.
        CreatureView* view = CreatureOf(device).View();
        EXPECT_NE(view, nullptr);
        EXPECT_NE(view ? view->StateMachine() : nullptr, nullptr);
        return *view->StateMachine();
    }
    static bool Plays(const engine::Animator& animator, std::string_view state)
    {
        return animator.GetCurrentAnimatorStateInfo(0).IsName(state);
    }
    // Steps frames until the animator plays the state; false when it does not within `seconds`.
    bool Reaches(const Device& device, std::string_view state, float seconds = 1.5f)
    {
        // Looks before it steps, so a state that already plays costs no frame. The check after the
        // loop covers the state reached by the very last frame.
        for (float time = 0; time <= seconds; time += FrameDelta) {
            if (Plays(AnimatorOf(device), state))
                return true;
            Frame();
        }
        return Plays(AnimatorOf(device), state);
    }
    static std::string ViewName(const CreatureManager& manager)
    {
        // Views already marked for destruction are skipped and the rest joined with commas, so a
        // match with one name also proves that no second live view is left beside it.
        std::string names;
        for (const auto& child : manager.transform().Children())
            if (!child->IsDestroyRequested())
                names += (names.empty() ? "" : ", ") + child->Name();
        return names;
    }

    // Set by each test once its slots are filled, because the records must be hatched before the
    // scene is built.
    DeviceManager* manager = nullptr;
};

} // namespace

// With no species the display must still take animation calls: reactions do nothing, and a wait
// returns an empty handle instead of a routine that would never end.
TEST_F(CreatureDisplayTest, ASlotWithoutACreatureShowsNothingAndItsAnimationsDoNothing)
{
    manager = &MakeScene();
    Frames(2);
    CreatureManager& creature = CreatureOf(*manager->CurrentDevice());
    EXPECT_EQ(creature.transform().childCount(), 0);
    EXPECT_EQ(creature.View(), nullptr);
    EXPECT_EQ(creature.Properties(), nullptr);
    EXPECT_FALSE(creature.Animation().AbleToAnimate());
    creature.Animation().ReactHappy();
    creature.Animation().Hatch();
    EXPECT_FALSE(creature.Animation().WaitForAnimation()) << "nothing to wait for";
    EXPECT_FALSE(creature.Animation().WaitForAnimation(CreatureAnimation::Hatch));
}

TEST_F(CreatureDisplayTest, TheSpeciesViewIsMadeAtSetUpAndKeptWhileTheSpeciesStays)
{
    HatchInSlot(0, CreatureID::Bee);
    manager = &MakeScene();
    const Device& device = *manager->CurrentDevice();
    CreatureManager& creature = CreatureOf(device);
    // Read before any frame has run, so the view has to come from the scene's set-up. The pointer
    // is kept to show later that the same object is still in use, which equal names alone would
    // not prove.
    CreatureView* view = creature.View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(ViewName(creature), "Creature_Bee(Clone)");
    EXPECT_EQ(view->Manager(), &creature);
    ASSERT_NE(creature.Properties(), nullptr);
    EXPECT_EQ(creature.Properties()->ID(), CreatureID::Bee);

    // A screen may stage its scene before the first frame; the view it staged must be the one kept.
    creature.Animation().ReactHappy();
    Frames(3);
    EXPECT_EQ(creature.View(), view);
    EXPECT_EQ(ViewName(creature), "Creature_Bee(Clone)");
    EXPECT_TRUE(Plays(AnimatorOf(device), "reactions.reaction_happy"));
}

TEST_F(CreatureDisplayTest, ANewSpeciesReplacesTheViewAndNoSpeciesRemovesIt)
{
    PlayerCreatureData& record = HatchInSlot(0, CreatureID::Bee);
    manager = &MakeScene();
    Frame();
    CreatureManager& creature = CreatureOf(*manager->CurrentDevice());
    // A Ref turns false once its object is destroyed, so it can be tested after the swap, where a
    // raw pointer would dangle.
    engine::Ref<CreatureView> bee(creature.View());

    record.creatureID = CreatureID::Fly;
    Frame();
    EXPECT_FALSE(bee) << "the old view goes at the end of the frame it was replaced in";
    EXPECT_EQ(ViewName(creature), "Creature_Fly(Clone)");
    EXPECT_EQ(creature.Properties()->ID(), CreatureID::Fly);
    EXPECT_TRUE(creature.Animation().AbleToAnimate());

    // Removing the species takes the view away and stops animation, but Properties() keeps the
    // last species. Code that asks whether a creature is shown must therefore not go by
    // Properties().
    record.creatureID = CreatureID::None;
    Frame();
    EXPECT_EQ(creature.transform().childCount(), 0);
    EXPECT_FALSE(creature.Animation().AbleToAnimate());
    EXPECT_EQ(creature.Properties()->ID(), CreatureID::Fly) << "the species stays as it was";
}

TEST_F(CreatureDisplayTest, TheIdleFollowsTheMoodSicknessAndTheOverride)
{
    struct MoodCase {
        const char* name;
        CreatureMood care;
        bool sick;
        std::optional<CreatureMood> shown; // the screens' override
        // Expected both from Mood() and as the animator's IdleState: 1 for happy, 0 for neutral,
        // -1 for sad.
        int idleState;
        const char* state;
    };
    using enum CreatureMood;
    // The order of precedence is override, then sickness, then the care mood. In the last row the
    // care mood is Sad and the creature is sick, yet the Happy override wins and gives 1.
    const MoodCase cases[] = {
        { "happy", Happy, false, std::nullopt, 1, "idle.idle_happy" },
        { "neutral", Neutral, false, std::nullopt, 0, "idle.idle_neutral" },
        { "sad", Sad, false, std::nullopt, -1, "idle.idle_sad" },
        { "sick shows sad whatever the care values say", Happy, true, std::nullopt, -1, "idle.idle_sad" },
        { "the override shows sad on a healthy creature", Happy, false, Sad, -1, "idle.idle_sad" },
        { "the override shows happy on a sick creature", Sad, true, Happy, 1, "idle.idle_happy" },
    };
    PlayerCreatureData& record = HatchInSlot(0, CreatureID::Default);
    manager = &MakeScene();
    const Device& device = *manager->CurrentDevice();
    CreatureManager& creature = CreatureOf(device);
    for (const MoodCase& mood : cases) {
        SCOPED_TRACE(mood.name);
        record.Happiness = mood.care;
        // One hour either way of now switches sickness on or off; no row steps long enough to
        // cross that hour.
        record.SetSickDate(DateTime::Now().AddHours(mood.sick ? -1 : 1));
        creature.IsMoodOverridden = mood.shown.has_value();
        // The Neutral fallback has no effect in rows without an override, because the flag set
        // just above is then false. The first row proves it by expecting 1, not 0.
        creature.MoodOverride = mood.shown.value_or(Neutral);
        Frame();
        EXPECT_EQ(static_cast<int>(creature.Mood()), mood.idleState);
        EXPECT_EQ(AnimatorOf(device).GetInteger("IdleState"), mood.idleState);
        EXPECT_TRUE(Reaches(device, mood.state));
    }
}

TEST_F(CreatureDisplayTest, SleepAndFailureShowFromTheRecordUnlessOverridden)
{
    struct StateCase {
        const char* name;
        std::function<void(PlayerCreatureData&, CreatureManager&)> set;
        const char* state;
    };
    // Rows that switch on an override without giving a value rely on its reset value: awake for
    // sleep, None for the fail state. That is why the flag alone shows a sleeping creature awake
    // and a dead one alive.
    const StateCase cases[] = {
        { "asleep", [](PlayerCreatureData& r, CreatureManager&) { r.currentActivity = CreatureActivity::Sleeping; },
            "sleep.sleep_sleeping" },
        { "asleep but shown awake",
            [](PlayerCreatureData& r, CreatureManager& c) {
                r.currentActivity = CreatureActivity::Sleeping;
                c.IsSleepOverridden = true;
            },
            "idle.idle_happy" },
        { "awake but shown asleep",
            [](PlayerCreatureData&, CreatureManager& c) {
                c.IsSleepOverridden = true;
                c.SleepOverride = true;
            },
            "sleep.sleep_sleeping" },
        { "dead", [](PlayerCreatureData& r, CreatureManager&) { r.failState = CreatureFailState::Dead; }, "fail.fail_dead" },
        { "dead but shown alive",
            [](PlayerCreatureData& r, CreatureManager& c) {
                r.failState = CreatureFailState::Dead;
                c.IsFailStateOverridden = true;
            },
            "idle.idle_happy" },
        { "a rotten egg runs off", [](PlayerCreatureData& r, CreatureManager&) { r.failState = CreatureFailState::RottenEgg; },
            "fail.fail_ran" },
    };
    PlayerCreatureData& record = HatchInSlot(0, CreatureID::Default);
    manager = &MakeScene();
    const Device& device = *manager->CurrentDevice();
    CreatureManager& creature = CreatureOf(device);
    for (const StateCase& state : cases) {
        SCOPED_TRACE(state.name);
        // Undoes the previous row in both places, record and overrides. Leaving out either would
        // let a sleeping or dead state leak into the next row.
        record.currentActivity = CreatureActivity::None;
        record.failState = CreatureFailState::None;
        record.Happiness = CreatureMood::Happy;
        creature.ResetOverrides();
        // Each row starts from the happy idle, with up to 5 s to get back there from sleep or
        // failure. An ASSERT stops the test here, since the later rows would mean nothing from a
        // wrong starting state.
        ASSERT_TRUE(Reaches(device, "idle.idle_happy", 5));
        state.set(record, creature);
        EXPECT_TRUE(Reaches(device, state.state, 3));
        // The animator must carry the state after overrides, as the manager reports it, not the
        // raw record. For a dead creature shown alive, both sides hold None while the record still
        // says Dead.
        EXPECT_EQ(AnimatorOf(device).GetBool("IsSleeping"), creature.IsSleeping());
        EXPECT_EQ(AnimatorOf(device).GetInteger("FailState"), static_cast<int>(creature.FailState()));
    }
}

TEST_F(CreatureDisplayTest, TheHomeScreensResetEveryOverride)
{
    manager = &MakeScene();
    CreatureManager& creature = CreatureOf(*manager->CurrentDevice());
    // Every flag and value is first moved off its reset state, so a field that the reset forgets
    // keeps its old value and fails below. No creature is hatched, as the overrides belong to the
    // display and not to the record.
    creature.IsMoodOverridden = creature.IsFailStateOverridden = creature.IsSleepOverridden = true;
    creature.MoodOverride = CreatureMood::Sad;
    creature.FailStateOverride = CreatureFailState::Dead;
    creature.SleepOverride = true;
    creature.LoopReactionHappy = creature.LoopReactionSad = true;
    creature.UpdateFromSleepScreen();
    EXPECT_FALSE(creature.IsMoodOverridden || creature.IsFailStateOverridden || creature.IsSleepOverridden);
    EXPECT_FALSE(creature.LoopReactionHappy || creature.LoopReactionSad || creature.SleepOverride);
    EXPECT_EQ(creature.MoodOverride, CreatureMood::Happy);
    EXPECT_EQ(creature.FailStateOverride, CreatureFailState::None);
}

TEST_F(CreatureDisplayTest, AHiddenCreatureDrawsNothing)
{
    HatchInSlot(0, CreatureID::Bee);
    manager = &MakeScene();
    CreatureManager& creature = CreatureOf(*manager->CurrentDevice());
    auto* group = creature.gameObject().GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    std::vector<engine::SpriteRenderer*> sprites = creature.View()->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true);
    ASSERT_FALSE(sprites.empty());
    // Going hidden, shown and hidden again covers both directions of the change. The group and the
    // sprites are checked apart because each carries an alpha of its own. The sprite pointers stay
    // valid as the species, and with it the view, does not change.
    for (bool visible : { false, true, false }) {
        creature.SetVisible(visible);
        Frame();
        EXPECT_EQ(group->alpha(), visible ? 1.f : 0.f);
        for (const engine::SpriteRenderer* sprite : sprites)
            EXPECT_EQ(sprite->color().a, visible ? 1.f : 0.f) << sprite->gameObject().Name();
    }
}

TEST_F(CreatureDisplayTest, ALoopedReactionRepeatsUntilItIsCleared)
{
    HatchInSlot(0, CreatureID::Default);
    manager = &MakeScene();
    const Device& device = *manager->CurrentDevice();
    CreatureManager& creature = CreatureOf(device);
    // Only a visible creature makes sounds, and the sound count below depends on them.
    creature.SetVisible(true);
    creature.LoopReactionHappy = true;
    int frames = 0;
    int reacting = 0;
    for (float time = 0; time < 3; time += FrameDelta, ++frames) {
        Frame();
        reacting += Plays(AnimatorOf(device), "reactions.reaction_happy") ? 1 : 0;
    }
    // Between two plays the reaction passes through the hub for a frame at most.
    EXPECT_GE(reacting, frames - 5);
    const auto happySounds = std::count(sounds.begin(), sounds.end(), "creature_happy");
    // Four plays would fit exactly, so asking for three leaves room for the frames lost between
    // them.
    EXPECT_GE(happySounds, 3) << "a 0.75 s reaction played again and again over 3 s";
    creature.LoopReactionHappy = false;
    EXPECT_TRUE(Reaches(device, "idle.idle_happy", 2));
}

TEST_F(CreatureDisplayTest, CreatureSoundsPlayOnlyForTheShownDevicesVisibleCreature)
{
    struct SoundCase {
        const char* name;
        int slot;
        bool visible;
        bool muted;
        bool sounds;
    };
    // A sound needs all three conditions: the device in focus, the creature visible and not muted.
    // Each later row breaks just one of them.
    const SoundCase cases[] = {
        { "focused and visible", 0, true, false, true },
        { "hidden", 0, false, false, false },
        { "muted", 0, true, true, false },
        { "another device", 1, true, false, false },
    };
    UnlockSlots(2);
    HatchInSlot(0, CreatureID::Default);
    HatchInSlot(1, CreatureID::Default);
    manager = &MakeScene();
    Frame();
    for (const SoundCase& sound : cases) {
        SCOPED_TRACE(sound.name);
        const Device& device = *manager->GetDevice(sound.slot);
        ASSERT_EQ(device.IsActive(), sound.slot == 0);
        CreatureManager& creature = CreatureOf(device);
        creature.SetVisible(sound.visible);
        creature.SetMuted(sound.muted);
        // Cleared after visibility and mute are set and right before the reaction, so the exact
        // comparison below sees only what this row caused.
        sounds.clear();
        creature.Animation().ReactSad();
        Frames(3);
        EXPECT_EQ(sounds, sound.sounds ? std::vector<std::string> { "creature_sad" } : std::vector<std::string> {});
        // Lets the reaction run on before the next row, as three rows in turn use the creature in
        // slot 0. Sounds made here are dropped by the next clear.
        Frames(30);
    }
}

TEST_F(CreatureDisplayTest, WaitsNameTheirStatesAndIdleIsNotConfigured)
{
    struct NameCase {
        CreatureAnimation animation;
        const char* state;
    };
    using enum CreatureAnimation;
    // State names are the group and the state joined by a dot, as in "sleep.sleep_end"; hatch
    // stands outside any group and has no prefix.
    const NameCase cases[] = {
        { Hatch, "hatch" },
        { Idle_Happy, "idle.idle_happy" },
        { Idle_Uneasy, "idle.idle_uneasy" },
        { Reaction_Sad, "reactions.reaction_sad" },
        { Sleep_Sleeping, "sleep.sleep_sleeping" },
        { Sleep_End, "sleep.sleep_end" },
        { Poop_Happy, "poop.poop_happy" },
        { Fail_Ran, "fail.fail_ran" },
    };
    for (const NameCase& name : cases)
        EXPECT_EQ(CreatureManager::AnimationDispatcher::StateName(name.animation), name.state);

    HatchInSlot(0, CreatureID::Default);
    manager = &MakeScene();
    Frame();
    CreatureManager& creature = CreatureOf(*manager->CurrentDevice());
    engine::LogCapture log;
    // Idle has no configured state name, so the call logs an error and waits for the hub state
    // "idle" instead. The creature already stands in one of the idles behind the hub, so the wait
    // lasts until something sends it through the hub again.
    engine::RoutineHandle idle = creature.Animation().WaitForAnimation(Idle);
    EXPECT_TRUE(log.ContainsExactly(
        engine::LogLevel::Error, "[CreatureManager.AnimationDispatcher] CreatureAnimation.Idle has not been configured!"));
    EXPECT_TRUE(idle.IsRunning()) << "waits for the hub \"idle\", which the view has left";
    creature.Animation().Idle();
    Frames(3);
    EXPECT_FALSE(idle.IsRunning()) << "the hub was entered and left again";

    creature.Animation().ReactHappy();
    // One frame lets the animator enter the reaction, because a wait without an argument follows
    // the animation that is playing when it is called.
    Frame();
    engine::RoutineHandle reaction = creature.Animation().WaitForAnimation();
    // After 10 more frames the reaction must still hold the wait, and after another 30 it must
    // have released it. Changing the frame step or the clip length moves both bounds.
    Frames(10);
    EXPECT_TRUE(reaction.IsRunning());
    Frames(30);
    EXPECT_FALSE(reaction.IsRunning()) << "the 0.75 s reaction has ended";
}

TEST_F(CreatureDisplayTest, TheOffsetPlacesEveryViewOnTheCanvas)
{
    PlayerCreatureData& record = HatchInSlot(0, CreatureID::Bee);
    manager = &MakeScene();
    CreatureManager& creature = CreatureOf(*manager->CurrentDevice());
    // The offset reaches the existing view at once, with no frame in between. It is kept by the
    // manager, so the view made for the next species gets it as well.
    creature.SetPositionOffset({ 5, -3 });
    EXPECT_EQ(creature.View()->ScreenRect()->anchoredPosition(), glm::vec2(5, -3));
    record.creatureID = CreatureID::Fly;
    Frame();
    EXPECT_EQ(creature.View()->ScreenRect()->anchoredPosition(), glm::vec2(5, -3)) << "a new view stands where the screen asked";
    creature.ResetPositionOffset();
    EXPECT_EQ(creature.View()->ScreenRect()->anchoredPosition(), glm::vec2(0, 0));
}

TEST_F(CreatureDisplayTest, TheSicknessIconShowsOnlyForAVisibleSickLivingCreature)
{
    struct IconCase {
        const char* name;
        std::function<void(PlayerCreatureData&, CreatureManager&)> set;
        bool shown;
    };
    // Every row starts as a visible, living, hatched and sick creature, and each row after the
    // first takes away one condition. The icon therefore has to check them all, not just the sick
    // date.
    const IconCase cases[] = {
        { "sick", [](PlayerCreatureData&, CreatureManager&) {}, true },
        { "healthy", [](PlayerCreatureData& r, CreatureManager&) { r.SetSickDate(DateTime::Now().AddHours(1)); }, false },
        { "hidden", [](PlayerCreatureData&, CreatureManager& c) { c.SetVisible(false); }, false },
        { "still an egg", [](PlayerCreatureData& r, CreatureManager&) { r.isHatched = false; }, false },
        { "dead", [](PlayerCreatureData& r, CreatureManager&) { r.failState = CreatureFailState::Dead; }, false },
        { "trading in", [](PlayerCreatureData& r, CreatureManager&) { r.currentActivity = CreatureActivity::Trading_In; }, false },
        { "no species", [](PlayerCreatureData& r, CreatureManager&) { r.creatureID = CreatureID::None; }, false },
    };
    PlayerCreatureData& record = HatchInSlot(0, CreatureID::Default);
    manager = &MakeScene();
    CreatureManager& creature = CreatureOf(*manager->CurrentDevice());
    engine::GameObject& iconObject = engine::GameObject::Create("Sickness", creature.transform().parent()->gameObject().transform());
    // Kept inactive while the component is added, so that its creature reference is set before the
    // icon becomes active and starts to use it.
    iconObject.SetActive(false);
    auto& icon = iconObject.AddComponent<CreatureSicknessIcon>();
    ReferenceSetter::Set(icon, "_creature", creature);
    iconObject.SetActive(true);
    auto* group = iconObject.GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // A full copy of the record, taken before any row changes it. Assigning it back restores the
    // species, hatched flag, fail state and activity together, so a new row needs no clean-up of
    // its own.
    const PlayerCreatureData healthy = record;
    for (const IconCase& icon_case : cases) {
        SCOPED_TRACE(icon_case.name);
        record = healthy;
        // Made sick before the row's own change, so that the healthy row can overrule it with a
        // later date.
        record.SetSickDate(DateTime::Now().AddHours(-1));
        // Visibility lives in the display and not in the record, so restoring the record does not
        // bring it back after the hidden row.
        creature.SetVisible(true);
        icon_case.set(record, creature);
        Frame();
        EXPECT_EQ(icon.IsVisible(), icon_case.shown);
        EXPECT_EQ(group->alpha(), icon_case.shown ? 1.f : 0.f);
    }
}
