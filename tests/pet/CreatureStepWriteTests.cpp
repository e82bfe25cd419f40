// Each care step reaches the store in one write with the goals and records that count it: a process
// stopped after any write of the step finds all of it or none of it.
#include "CareRulesTest.h"

#include "pet/CareActionResult.h"
#include "pet/FoodPurchaseResult.h"
#include "pet/GameResults.h"
#include "tests/support/SaveWrites.h"

#include <cmath>
#include <functional>
#include <vector>

namespace {

// Runs a table of care steps and checks that each one reaches the store as a single write holding
// the creature's change together with the goals, counts and flags that record it. A row gives a
// preparation, a step and a reader. The loop resets the player data, builds a new creature over
// the record, prepares it unwatched, and then hands the step and reader to SaveWrites. The reader
// turns a stored record into a list of whole numbers, so records can be compared part by part. The
// two static helpers reach the creature of slot 0 inside such a record.
class CreatureStepWriteTest : public CareRulesTest {
protected:
    // The creature of slot 0 in a record read from the store.
    static PlayerCreatureData& CreatureIn(PlayerData& record) { return record.CurrentDevicesData().GetSlot(0).creatureData; }
    // Rounds to whole millionths so that a fractional stat fits in the same integer list as counts
    // and flags: 0.25 becomes 250000. Differences below half a millionth mostly vanish, so float
    // noise does not read as a change.
    static long long Micro(double value) { return std::llround(value * 1e6); }
    static long long StatIn(PlayerData& record, CreatureStat stat) { return Micro(CreatureIn(record).GetTimedValue(stat)->Value()); }
};

// One line of the table. Only `step` runs under the watch of SaveWrites; `prepare` runs before it,
// so whatever it saves is not held against the step.
struct StepRow {
    const char* name;
    // Brings the fresh record to where the step starts.
    std::function<void(CreatureDataContainer&)> prepare;
    // Must do the whole step in one call on the creature it is given, since the test expects
    // exactly one write from it.
    std::function<void(CreatureDataContainer&)> step;
    // What the step must change, read from a stored record (a copy, as the readers are not const).
    std::function<std::vector<long long>(PlayerData&)> parts;
};

// A new care step is covered by adding a row. Its parts should list every value the step must
// store together, because a value left out of the list is not compared.
TEST_F(CreatureStepWriteTest, EveryCareStepIsOneWriteWithWhatCountsIt)
{
    // Ignores its argument because the fixture's helpers work on the fixture's own creature. That
    // is the same object, as the loop assigns it before calling `prepare`.
    auto hatched = [this](CreatureDataContainer&) {
        EndTutorial();
        Hatched();
        Refresh();
    };
    // The stated return type lets a goal's value stand in a braced list of long long, where a
    // narrowing conversion would not compile.
    auto goal = [](PlayerData& record, GoalType type) -> long long { return record.GetGoalValue(type); };
    const StepRow rows[] = {
        { "hatching", [](CreatureDataContainer& creature) { creature.Init(EggID::Plain); },
            [](CreatureDataContainer& creature) { creature.Hatch(CreatureID::Default); },
            [goal](PlayerData& record) -> std::vector<long long> {
                // Hatching touches the creature, two hatch counts, two goals and a progress flag.
                // The flags join the list as 0 or 1.
                return { CreatureIn(record).isHatched, record.GetEggHatchCount(EggID::Plain),
                    record.GetCreatureHatchCount(CreatureID::Default), goal(record, GoalType::Zofs_Hatched_Total),
                    goal(record, GoalType::Zofs_Hatched_Unique), record.HasProgressFlag(ProgressFlag::Hatched_A_Zof) };
            } },
        { "idle love",
            [hatched, this](CreatureDataContainer& creature) {
                hatched(creature);
                Advance(1.5);
                // Checks that the wait made the claim possible, as the step itself reports
                // nothing. A failed ASSERT leaves only this lambda, so the loop still goes on to
                // the step.
                ASSERT_TRUE(creature.IsReadyForIdleLove());
            },
            [](CreatureDataContainer& creature) { creature.ClaimIdleLove(); },
            [goal](PlayerData& record) -> std::vector<long long> {
                // The date is compared in its binary form, so a claim stored without its new date
                // would show as a missing part.
                return { CreatureIn(record).experience, goal(record, GoalType::Zofs_Experience_Gained),
                    CreatureIn(record).IdleLoveDate().ToBinary() };
            } },
        { "feeding", hatched,
            [](CreatureDataContainer& creature) {
                creature.HandleFoodPurchasedResult(
                    FoodPurchaseResult(CreatureFood::Fruit_Apple, 2, -0.5f, 0.25f, false, CreaturePreference::None));
            },
            [goal](PlayerData& record) -> std::vector<long long> {
                // Reads both sides of the purchase, the currency and the effect on the creature,
                // along with the goal and the record of foods eaten.
                return { CreatureIn(record).currency, StatIn(record, CreatureStat::Bladder), goal(record, GoalType::Zofs_Fed),
                    record.HasCreatureEatenFood(CreatureID::Default, CreatureFood::Fruit_Apple) };
            } },
        { "care", hatched,
            [](CreatureDataContainer& creature) { creature.HandleCareActionResult(CareActionResult(CreatureCareAction::Hit)); },
            [goal](PlayerData& record) -> std::vector<long long> {
                return { StatIn(record, CreatureStat::Care), goal(record, GoalType::Zofs_Cared_For),
                    record.HasCreatureCareActionBeenGiven(CreatureID::Default, CreatureCareAction::Hit) };
            } },
        { "paid care", hatched,
            [](CreatureDataContainer& creature) {
                // A refused purchase would leave nothing to write, so the result is asserted here
                // inside the step.
                ASSERT_TRUE(creature.TryPurchaseCareAction(1, CareActionResult(CreatureCareAction::Hit)));
            },
            [goal](PlayerData& record) -> std::vector<long long> {
                return { CreatureIn(record).currency, StatIn(record, CreatureStat::Care), goal(record, GoalType::Zofs_Cared_For) };
            } },
        { "poop on the toilet",
            [hatched, this](CreatureDataContainer& creature) {
                hatched(creature);
                // Gives the step a half-way stat to change; Micro reads 0.5 as 500000.
                SetStat(CreatureStat::Bladder, 0.5);
            },
            [](CreatureDataContainer& creature) { creature.HandleCreaturePoopHappy(); },
            [goal](PlayerData& record) -> std::vector<long long> {
                return { StatIn(record, CreatureStat::Bladder), goal(record, GoalType::Zofs_Pooped_Happy) };
            } },
        { "poop on the floor", hatched, [](CreatureDataContainer& creature) { creature.HandleCreaturePoopSad(); },
            [goal](PlayerData& record) -> std::vector<long long> {
                return { StatIn(record, CreatureStat::Filth), goal(record, GoalType::Zofs_Pooped_Sad) };
            } },
        { "bath",
            [hatched, this](CreatureDataContainer& creature) {
                hatched(creature);
                // Puts filth on the creature first, so that the bath has something to take away.
                SetStat(CreatureStat::Filth, 0.5);
            },
            [](CreatureDataContainer& creature) { creature.HandleCleanfilth(); },
            [goal](PlayerData& record) -> std::vector<long long> {
                return { StatIn(record, CreatureStat::Filth), goal(record, GoalType::Zofs_Bathed) };
            } },
        { "going to sleep", hatched, [](CreatureDataContainer& creature) { creature.StartCreatureSleep(); },
            [goal](PlayerData& record) -> std::vector<long long> {
                return { static_cast<long long>(CreatureIn(record).currentActivity), goal(record, GoalType::Zofs_Put_To_Sleep) };
            } },
        { "a minigame's result", hatched,
            [](CreatureDataContainer& creature) {
                creature.HandleGameResult(GameResults(true, 3, CreatureGame::Arcade_Invaders, CreatureGameType::Arcade));
            },
            [goal](PlayerData& record) -> std::vector<long long> {
                return { CreatureIn(record).currency, goal(record, GoalType::Zofs_Experience_Gained),
                    record.HasCreaturePlayedGame(CreatureID::Default, CreatureGame::Arcade_Invaders) };
            } },
        { "a health item's cure",
            [hatched, this](CreatureDataContainer& creature) {
                hatched(creature);
                // Lowers Fun so that the cure has a stat to raise and a sickness to count.
                SetStat(CreatureStat::Fun, 0.2);
            },
            [](CreatureDataContainer& creature) { creature.HandleItemUse({}, ConsumableItemID::Health); },
            [goal](PlayerData& record) -> std::vector<long long> {
                return { StatIn(record, CreatureStat::Fun), goal(record, GoalType::Zofs_Sicknesses_Cured) };
            } },
        { "the start of a trade-in", hatched, [](CreatureDataContainer& creature) { creature.SetAsTradedIn(); },
            [](PlayerData& record) -> std::vector<long long> {
                // Needs no `goal` capture: this step is recorded by a progress flag alone. The
                // cast makes the activity a plain number for the list.
                return { static_cast<long long>(CreatureIn(record).currentActivity), record.HasProgressFlag(ProgressFlag::Traded_A_Zof) };
            } },
        { "a murder at the graveyard", hatched, [](CreatureDataContainer& creature) { creature.SetAsMurderedAtGraveyard(); },
            [goal](PlayerData& record) -> std::vector<long long> {
                return { static_cast<long long>(CreatureIn(record).failState), static_cast<long long>(CreatureIn(record).failCause),
                    record.HasProgressFlag(ProgressFlag::Murdered_A_Zof_At_Graveyard), goal(record, GoalType::Zofs_Murdered_At_Graveyard) };
            } },
    };

    // Shared by all rows. The count of one after each row holds only while the list contains that
    // row's writes alone.
    SaveWrites writes;
    for (const StepRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The reset comes before the creature is built, because the container is made over the
        // record and each row must start without the previous row's progress.
        PlayerData::Reset();
        creature = std::make_unique<CreatureDataContainer>(Record());
        row.prepare(*creature);
        writes.ExpectWholeOrNone(
            row.name,
            [&row](const PlayerData& record) {
                PlayerData copy = record;
                return row.parts(copy);
            },
            [&] { row.step(*creature); });
        // Also catches a step that stores its parts together and then saves a second time.
        EXPECT_EQ(writes.Writes().size(), 1u) << "each step is written once, with no batch of the caller's";
    }
}

} // namespace
