/*
 * Checks how a creature's care values move with time. A value is known by a recorded number, the
 * date it was recorded and its speed; from these come the present value, the date it reaches its
 * bound and the date of death after that. Each test sets up a creature, moves the fake clock by
 * hand and reads the result, so nothing waits. Re-anchoring, which records the present value
 * afresh, must not shift the dates already set, and sleep changes the speeds.
 */
#include "data/catalogues/CreatureDatabase.h"
#include "data/save/PlayerCreatureData.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/resources/Resources.h"
#include "tests/support/TestRun.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

// A fake clock at 2024-06-01 12:00 UTC (+2 h) and the game's species catalogue.
class CareValueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::SetConsoleEnabled(false);
        clock = &TestRun::Current().clock();
        clock->Set(engine::Instant(seconds(1'717'243'200)));
        clock->SetOffset(hours(2));
        // The hours and seconds expected below come from the species tunables in these assets, so
        // a change of those tunables changes the expected numbers too.
        TestRun::Current().UseAssets(ZOFZOF_ASSETS_DIR);
    }

    // Negative for a date already past. Now is the fake clock's time, so the result changes only
    // when a test moves the clock.
    static double SecondsUntil(DateTime date) { return TotalSeconds(date - DateTime::Now()); }

    // A hatched Default creature, freshly reset.
    static PlayerCreatureData Creature()
    {
        PlayerCreatureData creature;
        creature.isInitialized = true;
        // Both the hatched flag and the species are needed: an egg keeps the rates of a new value
        // instead of its species' own.
        creature.isHatched = true;
        creature.creatureID = CreatureID::Default;
        return creature;
    }

    // GetTimedValue returns null for a stat it does not know, so only the six care stats may be
    // passed here.
    static double Read(PlayerCreatureData& creature, CreatureStat stat) { return creature.GetTimedValue(stat)->Value(); }

    engine::FakeWallClock* clock = nullptr;
};

// The hours count from a fresh reset, so they depend on the stat's starting value as well as on
// its speed.
struct AloneCase {
    CreatureStat stat;
    double hoursUntilBound;
    double bound;
};

class LeftAloneTest : public CareValueTest, public ::testing::WithParamInterface<AloneCase> { };

// An awake creature of the default tunables, left alone from a fresh reset.
TEST_P(LeftAloneTest, ReachesItsBoundOnTime)
{
    PlayerCreatureData creature = Creature();
    const AloneCase& row = GetParam();
    clock->Advance(std::chrono::duration_cast<seconds>(std::chrono::duration<double, std::ratio<3600>>(row.hoursUntilBound * 0.99)));
    EXPECT_NE(Read(creature, row.stat), row.bound) << "not yet at " << row.hoursUntilBound * 0.99 << " h";
    // The two steps add up to 1.001 of the time, just past the bound even though each is cut to
    // whole seconds. For Fullness, 7.2 h is 25920 s; the steps are 25660 s and 285 s, which ends
    // 25 s late. The exact comparison holds because the value is clamped.
    clock->Advance(std::chrono::duration_cast<seconds>(std::chrono::duration<double, std::ratio<3600>>(row.hoursUntilBound * 0.011)));
    EXPECT_EQ(Read(creature, row.stat), row.bound);
}

// Fullness starts at 0.9 and crosses its range in 8 hours, so it is empty after 7.2. Bladder
// starts at 0.25 and fills in 10 hours, so the remaining 0.75 takes 7.5.
INSTANTIATE_TEST_SUITE_P(TimedValue, LeftAloneTest,
    ::testing::Values(AloneCase { CreatureStat::Fullness, 7.2, 0 }, AloneCase { CreatureStat::Fun, 7.8, 0 },
        AloneCase { CreatureStat::Care, 6.5, 0 }, AloneCase { CreatureStat::Bladder, 7.5, 1 }, AloneCase { CreatureStat::Fatigue, 12, 1 },
        AloneCase { CreatureStat::Filth, 16, 1 }));

TEST_F(CareValueTest, AValueLongPastItsBoundReadsTheBound)
{
    PlayerCreatureData creature = Creature();
    clock->Advance(hours(12));
    auto* fun = creature.GetTimedValue(CreatureStat::Fun);
    // Fun starts at 0.65 and loses its whole range in 12 hours, so the raw value is 0.65 - 1 =
    // -0.35. RawValue runs on past the bound; Value stops at it.
    EXPECT_NEAR(fun->RawValue(), -0.35, 1e-9);
    EXPECT_EQ(fun->Value(), 0);
}

struct SetCase {
    const char* name;
    CreatureStat stat;
    double value;
    double recorded;
    double secondsToTarget;
};

class SettingTest : public CareValueTest, public ::testing::WithParamInterface<SetCase> { };

// Setting clamps the value and dates its bound at the present speed.
TEST_P(SettingTest, ClampsAndDatesTheBound)
{
    PlayerCreatureData creature = Creature();
    auto* value = creature.GetTimedValue(GetParam().stat);
    value->SetValue(GetParam().value);
    EXPECT_EQ(value->RecordedValue(), GetParam().recorded);
    EXPECT_NEAR(SecondsUntil(value->DateAtTarget()), GetParam().secondsToTarget, 1e-3);
    // Death is counted from the moment the bound is reached, not from the moment the value was
    // set.
    EXPECT_NEAR(TotalSeconds(value->DateAtDeath() - value->DateAtTarget()), value->SecondsUntilDeath(), 1e-3);
}

// 1.3 is recorded as 1 and then needs the full 28800 s to drain; -4 is recorded as 0 and needs the
// full 57600 s to fill. Bladder at 0.5 has half of its 36000 s left, and a value already at its
// target is dated now.
INSTANTIATE_TEST_SUITE_P(TimedValue, SettingTest,
    ::testing::Values(SetCase { "FullnessAboveOne", CreatureStat::Fullness, 1.3, 1, 28800 },
        SetCase { "DrainingAtZero", CreatureStat::Fun, 0, 0, 0 }, SetCase { "FillingBelowZero", CreatureStat::Filth, -4, 0, 57600 },
        SetCase { "HalfwayBladder", CreatureStat::Bladder, 0.5, 0.5, 18000 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CareValueTest, ReanchoringAValueThatRanEmptyKeepsTheMomentItDid)
{
    PlayerCreatureData creature = Creature();
    auto* fun = creature.GetTimedValue(CreatureStat::Fun);
    fun->SetValue(0.5); // empty in 6 hours
    DateTime emptied = fun->DateAtTarget();
    DateTime death = fun->DateAtDeath();
    clock->Advance(hours(9));
    // Three hours after fun ran empty, the value is recorded as 0 but dated at the moment it
    // emptied. Dating it now would put off the death by those three hours.
    creature.SetAllValuesToCurrent();
    EXPECT_EQ(fun->RecordedValue(), 0);
    EXPECT_EQ(fun->DateOfLastRecordedValue(), emptied);
    EXPECT_EQ(fun->DateAtDeath(), death);
}

// A value at the bound it moves away from has passed nothing: re-anchored at once, it moves on from now.
TEST_F(CareValueTest, ReanchoringAValueAtTheBoundItLeavesKeepsItMoving)
{
    PlayerCreatureData creature = Creature();
    auto* fun = creature.GetTimedValue(CreatureStat::Fun);
    auto* filth = creature.GetTimedValue(CreatureStat::Filth);
    fun->SetValue(1);   // falling
    filth->SetValue(0); // rising
    DateTime funEmpty = fun->DateAtTarget();
    // No time has passed, so both values still stand exactly on a bound. Whether that bound was
    // reached or is being left depends on the direction, not on the number alone.
    creature.SetAllValuesToCurrent();
    EXPECT_EQ(fun->RecordedValue(), 1);
    EXPECT_EQ(fun->DateOfLastRecordedValue(), DateTime::Now());
    EXPECT_EQ(fun->DateAtTarget(), funEmpty);
    EXPECT_EQ(filth->DateOfLastRecordedValue(), DateTime::Now());
    // One hour takes fun from 1 to about 0.917 (a twelfth) and filth from 0 to 0.0625 (a
    // sixteenth).
    clock->Advance(hours(1));
    EXPECT_LT(fun->GetClampedCalculatedValue(), 1.0);
    EXPECT_GT(filth->GetClampedCalculatedValue(), 0.0);
}

TEST_F(CareValueTest, ReanchoringAValueInsideItsRangeSetsItAgain)
{
    PlayerCreatureData creature = Creature();
    auto* filth = creature.GetTimedValue(CreatureStat::Filth);
    clock->Advance(hours(8));
    creature.SetAllValuesToCurrent();
    // Eight of filth's sixteen hours give 0.5, and the other half still takes 28800 s from now.
    EXPECT_NEAR(filth->RecordedValue(), 0.5, 1e-9);
    EXPECT_EQ(filth->DateOfLastRecordedValue(), DateTime::Now());
    EXPECT_NEAR(SecondsUntil(filth->DateAtTarget()), 28800, 1e-3);
}

struct SleepCase {
    const char* name;
    bool doubled;
    minutes after;
    double fatigue;
};

class SleepTest : public CareValueTest, public ::testing::WithParamInterface<SleepCase> { };

TEST_P(SleepTest, FatigueFallsWhileAsleep)
{
    PlayerCreatureData creature = Creature();
    // The activity and the doubling are set before SetValue, because setting dates the bound at
    // the speed of that moment.
    creature.currentActivity = CreatureActivity::Sleeping;
    creature.isSleepSpeedDoubled = GetParam().doubled;
    creature.GetTimedValue(CreatureStat::Fatigue)->SetValue(1);
    clock->Advance(GetParam().after);
    EXPECT_NEAR(Read(creature, CreatureStat::Fatigue), GetParam().fatigue, 1e-9);
}

// Sleep takes fatigue from 1 to 0 in four hours, so two hours leave 0.5; doubled, one hour does
// the same.
INSTANTIATE_TEST_SUITE_P(TimedValue, SleepTest,
    ::testing::Values(SleepCase { "TwoHours", false, minutes(120), 0.5 }, SleepCase { "OneHourDoubled", true, minutes(60), 0.5 },
        SleepCase { "FourHours", false, minutes(240), 0 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CareValueTest, AsleepTheOtherValuesMoveSlowerAndFatigueCannotKill)
{
    PlayerCreatureData creature = Creature();
    creature.currentActivity = CreatureActivity::Sleeping;
    auto* fullness = creature.GetTimedValue(CreatureStat::Fullness);
    fullness->SetValue(1);
    // Asleep, fullness moves at 0.45 of its speed, so crossing its range takes 64000 s instead of
    // 28800.
    EXPECT_NEAR(fullness->SecondsFrom0To1(), 28800 / 0.45, 1e-2);
    EXPECT_EQ(fullness->SecondsUntilDeath(), 72000) << "only the crossing time slows";
    auto* fatigue = creature.GetTimedValue(CreatureStat::Fatigue);
    fatigue->SetValue(0.5);
    // 9e9 seconds is about 285 years, which puts the death out of reach.
    EXPECT_GT(TotalSeconds(fatigue->DateAtDeath() - fatigue->DateAtTarget()), 9e9);
}

TEST_F(CareValueTest, AnEggKeepsTheRatesOfANewValue)
{
    // The capture starts before the egg exists, so a failed species lookup at any step would be
    // seen.
    engine::LogCapture log;
    PlayerCreatureData egg;
    auto* fun = egg.GetTimedValue(CreatureStat::Fun);
    EXPECT_EQ(fun->Direction(), 1);
    EXPECT_EQ(fun->SecondsFrom0To1(), 86400);
    EXPECT_TRUE(log.Entries().empty()) << "an egg has no species to look up";
}

TEST_F(CareValueTest, AStatOutsideTheSixIsRefused)
{
    PlayerCreatureData creature = Creature();
    engine::LogCapture log;
    // The caller gets null and a warning, not a substitute value. The message shows the number
    // because 9 has no enumerator name.
    EXPECT_EQ(creature.GetTimedValue(static_cast<CreatureStat>(9)), nullptr);
    EXPECT_TRUE(log.ContainsExactly(engine::LogLevel::Warning, "[PlayerCreatureData] CreatureStat.9 has not yet been configured"));
}

TEST_F(CareValueTest, ANewRecordStartsWithItsDefaults)
{
    PlayerCreatureData creature;
    EXPECT_EQ(creature.eggID, EggID::None);
    EXPECT_EQ(creature.creatureID, CreatureID::None);
    EXPECT_EQ(creature.Happiness, CreatureMood::Happy);
    // Recorded defaults are compared exactly, while the dates below allow a millisecond for
    // rounding in the date arithmetic.
    EXPECT_EQ(creature.GetTimedValue(CreatureStat::Fullness)->RecordedValue(), 0.9);
    EXPECT_EQ(creature.GetTimedValue(CreatureStat::Bladder)->RecordedValue(), 0.25);
    EXPECT_NEAR(SecondsUntil(creature.FailDate()), 2 * 86400, 1e-3);
    EXPECT_NEAR(SecondsUntil(creature.SickDate()), 2 * 86400, 1e-3);
    EXPECT_NEAR(SecondsUntil(creature.IdleLoveDate()), 3650.0 * 86400, 1e-3);
    EXPECT_EQ(PlayerCreatureData::GetNextCreatureInFamily(creature).familyLineageLength, 1);
}

} // namespace
