/*
 * Checks what passing time does to an egg or a creature: its mood, sickness, idle love, and the
 * moment and cause of its death. A test brings the creature into a known state with the fixture's
 * helpers, moves the fake clock and calls Calculate, which is the "look" the test names speak of.
 * A look kills only when the fail date predicted by an earlier look has passed and still holds;
 * otherwise it predicts again. Hatching draws the sick date and makes the first prediction, so
 * tests that depend on sickness set rng->fraction before it.
 */
#include "CareRulesTest.h"

#include "pet/FoodPurchaseResult.h"

#include <cmath>

namespace {

using engine::LogLevel;

// Fun, care and fullness are good at 1, while filth, bladder and fatigue are good at 0. The last
// three enter the mean as one minus their value.
struct MoodCase {
    const char* name;
    double fun, care, fullness, filth, bladder, fatigue;
    CreatureMood mood;
};

class MoodTest : public CareRulesTest, public ::testing::WithParamInterface<MoodCase> { };

TEST_P(MoodTest, FollowsTheMeanOfTheSixValues)
{
    const MoodCase& row = GetParam();
    Hatched();
    SetStat(CreatureStat::Fun, row.fun);
    SetStat(CreatureStat::Care, row.care);
    SetStat(CreatureStat::Fullness, row.fullness);
    SetStat(CreatureStat::Filth, row.filth);
    SetStat(CreatureStat::Bladder, row.bladder);
    SetStat(CreatureStat::Fatigue, row.fatigue);
    // Happiness() gives the mood stored by the last look, so without this call the test would read
    // the mood left by hatching. No time has passed since, so the values count exactly as set.
    creature->Calculate();
    EXPECT_EQ(creature->Happiness(), row.mood) << row.name;
}

// The rows at 0.8 add up to 0 + 0.8 + 1 + 1 + 1 + 1 = 4.8, and 4.8 / 6 = 0.8. Those at 0.17 add up
// to 0 + 0 + 0.12 + 3 * 0.3 = 1.02, and 1.02 / 6 = 0.17. Taking 0.01 off one value lowers the mean
// by about 0.0017, enough to cross the threshold.
INSTANTIATE_TEST_SUITE_P(CareRules, MoodTest,
    ::testing::Values(MoodCase { "every value at its good bound", 1, 1, 1, 0, 0, 0, CreatureMood::Happy },
        MoodCase { "every value at one half", 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, CreatureMood::Neutral },
        MoodCase { "a mean of exactly 0.8", 0, 0.8, 1, 0, 0, 0, CreatureMood::Happy },
        MoodCase { "a mean just under 0.8", 0, 0.79, 1, 0, 0, 0, CreatureMood::Neutral },
        MoodCase { "a mean of exactly 0.17", 0, 0, 0.12, 0.7, 0.7, 0.7, CreatureMood::Neutral },
        MoodCase { "a mean just under 0.17", 0, 0, 0.11, 0.7, 0.7, 0.7, CreatureMood::Sad },
        MoodCase { "every value at its bad bound", 0, 0, 0, 1, 1, 1, CreatureMood::Sad }));

// Each threshold belongs to the better mood. nextafter gives the closest float below it, so a
// comparison that was off by its equal sign would fail here.
TEST(MoodThresholds, HappyFromPointEightSadBelowPointSeventeen)
{
    EXPECT_EQ(CreatureDataContainer::MoodOf(0.8f), CreatureMood::Happy);
    EXPECT_EQ(CreatureDataContainer::MoodOf(std::nextafter(0.8f, 0.0f)), CreatureMood::Neutral);
    EXPECT_EQ(CreatureDataContainer::MoodOf(0.17f), CreatureMood::Neutral);
    EXPECT_EQ(CreatureDataContainer::MoodOf(std::nextafter(0.17f, 0.0f)), CreatureMood::Sad);
}

// A creature just hatched is Happy, so Neutral here comes from the failure and not from the mean
// of its values.
TEST_F(CareRulesTest, AFailedCreatureIsNeutral)
{
    Hatched();
    creature->SetAsMurderedAtGraveyard();
    creature->Calculate();
    EXPECT_EQ(creature->Happiness(), CreatureMood::Neutral);
}

// Death: the earliest cause, at its moment.

struct DeathCase {
    const char* name;
    CreatureStat stat;
    double bad;
    // Counted from the moment the value reaches its bad bound, not from the last look.
    double hoursUntilDeath;
    CreatureCauseOfDeath cause;
};

class DeathCauseTest : public CareRulesTest, public ::testing::WithParamInterface<DeathCase> { };

// One value left at its bad bound from t0, every other one at its good bound from 17 h on (none of
// those can die before 45 h): the creature dies when the bad value has sat there its time until death.
TEST_P(DeathCauseTest, ABadValueKillsAfterItsTimeAtTheBound)
{
    const DeathCase& row = GetParam();
    EndTutorial();
    rng->fraction = 1; // sick only after a week
    Hatched();
    DateTime t0 = Now();
    SetStat(row.stat, row.bad);
    // One hour short of the quickest death in the table (fatigue, 18 h), so the creature still
    // lives when the other values are put right.
    Advance(17);
    for (CreatureStat other : EnumUtils<CreatureStat>::GetValues()) {
        if (other != row.stat)
            SetStat(other, other == CreatureStat::Filth || other == CreatureStat::Bladder || other == CreatureStat::Fatigue ? 0 : 1);
    }
    // This look also moves neglect on to 17 + 36 = 53 h. Counted from hatching it would fall at 36
    // h, the same moment as the death by filth.
    creature->Calculate();
    EXPECT_DOUBLE_EQ(HoursBetween(t0, Record().FailDate()), row.hoursUntilDeath) << row.name;
    EXPECT_EQ(Record().failCause, row.cause);

    // The fail date itself still counts as alive; death needs the clock to be past it, hence the
    // extra second below.
    clock().Set(Record().FailDate().ToInstant());
    creature->Calculate();
    EXPECT_FALSE(creature->HasFailed()) << "alive at the fail date itself";
    clock().Advance(std::chrono::seconds(1));
    creature->Calculate();
    EXPECT_EQ(creature->FailState(), CreatureFailState::Dead);
    // The recorded date stays the predicted moment, although the look that found the death came a
    // second later.
    EXPECT_DOUBLE_EQ(HoursBetween(t0, Record().FailDate()), row.hoursUntilDeath);
    EXPECT_EQ(Record().failCause, row.cause);
    EXPECT_EQ(analytics.CareEvents().back(), "ZofFailed:" + EnumName(row.cause));
    EXPECT_EQ(GoalManager::GetGoalValue(GoalType::Zofs_Failed), 1);
    // A death found by a look is written to the save at once, unlike the rotting of an egg.
    PlayerCreatureData saved = Saved();
    EXPECT_EQ(saved.failState, CreatureFailState::Dead);
    EXPECT_EQ(saved.failCause, row.cause);
    EXPECT_EQ(saved.FailDate(), Record().FailDate());
}

// The row names become part of the test names, which may hold only letters, digits and
// underscores, so each has to stay a single word.
INSTANTIATE_TEST_SUITE_P(CareRules, DeathCauseTest,
    ::testing::Values(DeathCase { "fun", CreatureStat::Fun, 0, 30, CreatureCauseOfDeath::Stat_Fun },
        DeathCase { "care", CreatureStat::Care, 0, 24, CreatureCauseOfDeath::Stat_Care },
        DeathCase { "fullness", CreatureStat::Fullness, 0, 20, CreatureCauseOfDeath::Stat_Fullness },
        DeathCase { "filth", CreatureStat::Filth, 1, 36, CreatureCauseOfDeath::Stat_Filth },
        DeathCase { "bladder", CreatureStat::Bladder, 1, 20, CreatureCauseOfDeath::Stat_Bladder },
        DeathCase { "fatigue", CreatureStat::Fatigue, 1, 18, CreatureCauseOfDeath::Stat_Fatigue }),
    [](const ::testing::TestParamInfo<DeathCase>& info) { return std::string(info.param.name); });

TEST_F(CareRulesTest, NeglectKills36HoursAfterTheLastLook)
{
    EndTutorial();
    rng->fraction = 1;
    Hatched();
    DateTime lastLook = Now();
    Advance(20);
    // Fresh values outlast the neglect because the quickest of them needs 28 h to kill, which
    // gives 20 + 28 = 48 h. Left alone, the fullness from hatching would kill at 26.4 h, before
    // neglect could.
    Refresh(); // the values could now last until 48 h, but nobody looks
    Advance(16);
    clock().Advance(std::chrono::seconds(1));
    creature->Calculate();
    EXPECT_EQ(creature->FailState(), CreatureFailState::Dead);
    EXPECT_EQ(Record().failCause, CreatureCauseOfDeath::Neglect);
    // Measured from hatching, the last look. Refresh at 20 h changed the values but did not count
    // as a visit.
    EXPECT_DOUBLE_EQ(HoursBetween(lastLook, Record().FailDate()), 36);
}

TEST_F(CareRulesTest, SicknessKillsTenHoursAfterTheSickDate)
{
    EndTutorial();
    rng->fraction = 0; // sick after the shortest time, 12 h
    Hatched();
    DateTime t0 = Now();
    Refresh();
    creature->Calculate();
    EXPECT_DOUBLE_EQ(HoursBetween(t0, Record().SickDate()), 12);
    // failCause belongs to the prediction, so it is already filled in while the creature lives.
    // Read it as a cause of death only together with the fail state.
    EXPECT_EQ(Record().failCause, CreatureCauseOfDeath::Sick);
    EXPECT_DOUBLE_EQ(HoursBetween(t0, Record().FailDate()), 22);
    Advance(22);
    clock().Advance(std::chrono::seconds(1));
    creature->Calculate();
    EXPECT_EQ(creature->FailState(), CreatureFailState::Dead);
    EXPECT_EQ(Record().failCause, CreatureCauseOfDeath::Sick);
}

// A later cause replaces an earlier one only if its date is strictly before it. Fun is compared
// before care, so it keeps the tie.
TEST_F(CareRulesTest, OnEqualDeathDatesTheFirstCauseInOrderStays)
{
    EndTutorial();
    rng->fraction = 1;
    Hatched();
    SetStat(CreatureStat::Fun, 0); // dies 108000 s from now
    SetStat(CreatureStat::Care, 0.6); // empty in 21600 s, dies 86400 s later: the same moment
    // The dates must match to the last tick, or the look would simply choose the earlier one and
    // the test would say nothing about ties.
    ASSERT_EQ(Record().GetTimedValue(CreatureStat::Fun)->DateAtDeath(), Record().GetTimedValue(CreatureStat::Care)->DateAtDeath());
    // Values put right now last at least 28 h, to 31 h after hatching, which is past the tie at 30
    // h. Without the three hours they could die at 28 h and win.
    Advance(3);
    for (CreatureStat stat : { CreatureStat::Fullness, CreatureStat::Filth, CreatureStat::Bladder, CreatureStat::Fatigue })
        SetStat(stat, stat == CreatureStat::Fullness ? 1 : 0);
    creature->Calculate();
    EXPECT_EQ(Record().failCause, CreatureCauseOfDeath::Stat_Fun);
    EXPECT_EQ(Record().FailDate(), Record().GetTimedValue(CreatureStat::Fun)->DateAtDeath());
}

// Fresh values carry the dates of new timed values, so the fullness of a creature looked at every
// hour but never fed dies 26.4 h after hatching (0.9 reaches 1 after 2.4 h at a new value's rate, plus
// a day).
TEST_F(CareRulesTest, AnUnfedCreatureLookedAtHourlyDiesOfFullness)
{
    EndTutorial();
    rng->fraction = 1;
    Hatched();
    DateTime hatch = Now();
    // A look every hour keeps pushing neglect 36 h ahead, so hunger is left as the first cause. It
    // must not push the fullness date as well.
    for (int hour = 1; hour <= 26; ++hour) {
        Advance(1);
        creature->Calculate();
        ASSERT_FALSE(creature->HasFailed()) << "hour " << hour;
    }
    EXPECT_DOUBLE_EQ(HoursBetween(hatch, Record().FailDate()), 26.4);
    // Lands on the fail date itself, 26 + 0.4 h after hatching. The second that follows takes the
    // clock past it.
    Advance(0.4);
    clock().Advance(std::chrono::seconds(1));
    creature->Calculate();
    EXPECT_EQ(creature->FailState(), CreatureFailState::Dead);
    EXPECT_EQ(Record().failCause, CreatureCauseOfDeath::Stat_Fullness);
}

// The fail date is a prediction made at the last look. Feeding after it moves the fullness death date;
// the rules must not kill on the stale prediction.
TEST_F(CareRulesTest, CareGivenAfterTheLastLookPostponesTheDeath)
{
    EndTutorial();
    rng->fraction = 1;
    Hatched();
    DateTime hatch = Now();
    Advance(1);
    creature->Calculate();
    ASSERT_DOUBLE_EQ(HoursBetween(hatch, Record().FailDate()), 26.4);
    Advance(25);
    // A free meal that fills fullness and leaves the bladder alone. At 26 h it comes 0.4 h before
    // the predicted death and moves the fullness death to 26 + 28 = 54 h.
    creature->HandleFoodPurchasedResult(FoodPurchaseResult(CreatureFood::None, 0, 1.0f, 0.0f, false, CreaturePreference::None));
    Advance(0.5); // past the stale prediction
    creature->Calculate();
    EXPECT_FALSE(creature->HasFailed());
    // Now the fun and care values of the fresh reset come first (0.65 reaches 1 after 8.4 h, plus a day).
    EXPECT_EQ(Record().failCause, CreatureCauseOfDeath::Stat_Fun);
    EXPECT_DOUBLE_EQ(HoursBetween(hatch, Record().FailDate()), 32.4);
    // The meal is still the last event, so no failure was reported after it.
    EXPECT_TRUE(analytics.CareEvents().back().starts_with("ZofFed"));
}

// Nothing after the last look kills retroactively: the prediction made under the tutorial stands
// until the next look, which predicts again under the full rules.
TEST_F(CareRulesTest, EndingTheTutorialKillsNoEarlierThanTheNextLook)
{
    rng->fraction = 1;
    Hatched();
    DateTime hatch = Now();
    // Must come after hatching, so that the standing prediction is the ten days of the tutorial.
    // Ended earlier, hatching would predict 26.4 h and the look at 30 h would kill.
    EndTutorial();
    Advance(30);
    creature->Calculate();
    EXPECT_FALSE(creature->HasFailed());
    EXPECT_DOUBLE_EQ(HoursBetween(hatch, Record().FailDate()), 26.4) << "fullness ran out while nobody looked";
    // The look at 30 h stored a fail date that was already past. Any later look finds it passed
    // and kills.
    Advance(0.1);
    creature->Calculate();
    EXPECT_EQ(creature->FailState(), CreatureFailState::Dead);
    EXPECT_EQ(Record().failCause, CreatureCauseOfDeath::Stat_Fullness);
}

TEST_F(CareRulesTest, BeforeTheFirstTradeInOnlyTenDaysAloneKill)
{
    engine::LogCapture log;
    creature->Init(EggID::Plain);
    creature->Hatch(CreatureID::Ghost_Goast);
    EXPECT_EQ(creature->CreatureID(), CreatureID::Default);
    EXPECT_TRUE(log.ContainsExactly(LogLevel::Info, "STILL IN TUTORIAL! Hatching CreatureID.Default INSTEAD of CreatureID.Ghost_Goast"));
    // Under the full rules these would kill within 20 h and 18 h. Here they stay bad for nine days
    // without effect.
    SetStat(CreatureStat::Fullness, 0);
    SetStat(CreatureStat::Fatigue, 1);
    for (int day = 1; day <= 3; ++day) {
        Advance(24 * 3);
        creature->Calculate();
        ASSERT_FALSE(creature->HasFailed()) << "day " << day * 3;
        // Each look moves the fail date to ten days from now, so the creature dies only when
        // nobody looks for that long.
        EXPECT_DOUBLE_EQ(HoursBetween(Now(), Record().FailDate()), 240);
        EXPECT_EQ(Record().failCause, CreatureCauseOfDeath::Neglect);
    }
    Advance(240);
    clock().Advance(std::chrono::seconds(1));
    creature->Calculate();
    EXPECT_EQ(creature->FailState(), CreatureFailState::Dead);
    EXPECT_EQ(Record().failCause, CreatureCauseOfDeath::Neglect);
}

TEST_F(CareRulesTest, AnEggRotsAfterItsTimeUntilDeath)
{
    creature->Init(EggID::Plain);
    // Puts the chosen egg into the save first, so that the comparison at the end shows only what
    // the looks wrote.
    PlayerData::Save();
    std::string before = SavedText();
    Advance(30);
    creature->Calculate();
    EXPECT_FALSE(creature->HasFailed()) << "exactly 30 h old";
    clock().Advance(std::chrono::seconds(1));
    creature->Calculate();
    EXPECT_EQ(creature->FailState(), CreatureFailState::RottenEgg);
    // An egg has no predicted date to keep: it gets the time of the look that found it rotten, a
    // second past its 30 h.
    EXPECT_EQ(Record().FailDate(), Now());
    EXPECT_EQ(creature->Happiness(), CreatureMood::Happy) << "the mood is not touched";
    EXPECT_EQ(SavedText(), before) << "the fail screen writes, not the rules";
}

// Hatching checks the age of the egg itself, without a call to Calculate. The egg counts as
// hatched and as rotten, since 31 h is over its 30 h.
TEST_F(CareRulesTest, AnEggHatchedTooLateRotsAtOnce)
{
    creature->Init(EggID::Plain);
    Advance(31);
    creature->Hatch(CreatureID::Default);
    EXPECT_TRUE(creature->HasHatched());
    EXPECT_DOUBLE_EQ(TotalSeconds(creature->EggAge()) / 3600, 31);
    EXPECT_EQ(creature->FailState(), CreatureFailState::RottenEgg);
}

// Without an egg a look must return before it reckons anything, or 1000 h of absence would count
// as a failure. It neither writes nor warns.
TEST_F(CareRulesTest, NothingRunsBeforeAnEggIsChosen)
{
    PlayerData::Save();
    std::string before = SavedText();
    engine::LogCapture log;
    Advance(1000);
    creature->Calculate();
    EXPECT_FALSE(creature->HasFailed());
    EXPECT_EQ(SavedText(), before);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

class SickWindowTest : public CareRulesTest, public ::testing::WithParamInterface<float> { };

// A new sick date lies between the species' shortest and longest times (12 h and 7 days), both included.
TEST_P(SickWindowTest, SickFromTheDrawnDate)
{
    // Set before hatching, which draws the date. A fraction of 0.25 gives 12 + 156 * 0.25 = 51 h.
    rng->fraction = GetParam();
    Hatched();
    double hours = 12 + (168 - 12) * static_cast<double>(GetParam());
    EXPECT_NEAR(HoursBetween(Now(), Record().SickDate()), hours, 1e-3);
    // IsSick compares the sick date with the clock on every call, so no look is needed. The
    // creature is still well at the date itself.
    clock().Set(Record().SickDate().ToInstant());
    EXPECT_FALSE(creature->IsSick());
    clock().Advance(std::chrono::seconds(1));
    EXPECT_TRUE(creature->IsSick());
}

INSTANTIATE_TEST_SUITE_P(CareRules, SickWindowTest, ::testing::Values(0.0f, 0.25f, 1.0f));

TEST_F(CareRulesTest, ACureDrawsANewSickDateAndCounts)
{
    rng->fraction = 0;
    Hatched();
    Advance(13);
    ASSERT_TRUE(creature->IsSick());
    // The cure draws with the new fraction and counts from now: 168 h from the cure, not from
    // hatching.
    rng->fraction = 1;
    creature->HandleSicknessCured();
    EXPECT_FALSE(creature->IsSick());
    EXPECT_NEAR(HoursBetween(Now(), Record().SickDate()), 168, 1e-3);
    EXPECT_EQ(GoalManager::GetGoalValue(GoalType::Zofs_Sicknesses_Cured), 1);
    EXPECT_EQ(analytics.CareEvents().back(), "ZofSicknessCured");
    EXPECT_EQ(Saved().SickDate(), Record().SickDate());
}

struct IdleLoveCase {
    const char* name;
    double value; // fun, care and fullness at this; filth, bladder and fatigue at one minus it
    CreatureMood mood;
    double hours;
};

class IdleLoveTest : public CareRulesTest, public ::testing::WithParamInterface<IdleLoveCase> { };

TEST_P(IdleLoveTest, ReadyOnlyAfterNobodyLookedForTheMoodsTime)
{
    const IdleLoveCase& row = GetParam();
    Hatched();
    // Run again before each look, because the values move on in the half hour between and the mood
    // must be exactly that of the row.
    auto setMood = [&] {
        for (CreatureStat stat : { CreatureStat::Fun, CreatureStat::Care, CreatureStat::Fullness })
            SetStat(stat, row.value);
        for (CreatureStat stat : { CreatureStat::Filth, CreatureStat::Bladder, CreatureStat::Fatigue })
            SetStat(stat, 1 - row.value);
    };
    Advance(0.5); // the look at hatching made it due in an hour
    setMood();
    creature->Calculate();
    ASSERT_EQ(creature->Happiness(), row.mood);
    EXPECT_DOUBLE_EQ(HoursBetween(Now(), Record().IdleLoveDate()), row.hours);
    // Half an hour stays short of the shortest wait, one hour. Once the date was reached, the look
    // would no longer push it.
    Advance(0.5);
    setMood();
    creature->Calculate();
    EXPECT_DOUBLE_EQ(HoursBetween(Now(), Record().IdleLoveDate()), row.hours) << "each look pushes it";
    // A sad creature dies of neglect long before its 1000 hours are up.
    if (row.hours > 24)
        return;
    // Idle love is ready at its date itself, whereas sickness and death need the clock to be past
    // theirs.
    Advance(row.hours);
    EXPECT_TRUE(creature->IsReadyForIdleLove());
    DateTime ready = Record().IdleLoveDate();
    creature->Calculate();
    EXPECT_EQ(Record().IdleLoveDate(), ready) << "a ready idle love is not pushed";
}

INSTANTIATE_TEST_SUITE_P(CareRules, IdleLoveTest,
    ::testing::Values(IdleLoveCase { "happy", 1, CreatureMood::Happy, 1 }, IdleLoveCase { "neutral", 0.5, CreatureMood::Neutral, 2.2 },
        IdleLoveCase { "sad", 0, CreatureMood::Sad, 1000 }),
    [](const ::testing::TestParamInfo<IdleLoveCase>& info) { return std::string(info.param.name); });

TEST_F(CareRulesTest, ASleepingCreaturesIdleLoveIsNeverPushed)
{
    Hatched();
    creature->StartCreatureSleep();
    // Read after falling asleep, so the test covers the look alone. Awake, the same look after
    // half an hour would have moved the date.
    DateTime before = Record().IdleLoveDate();
    Advance(0.5);
    creature->Calculate();
    EXPECT_EQ(Record().IdleLoveDate(), before);
}

TEST_F(CareRulesTest, ClaimingIdleLoveGivesExperienceAndSetsTheNextDate)
{
    Hatched();
    // Past the one hour that the happy mood of hatching allows. No look happens in between, so
    // that mood also sets the next date.
    Advance(2);
    ASSERT_TRUE(creature->IsReadyForIdleLove());
    creature->ClaimIdleLove();
    EXPECT_EQ(creature->Experience(), CreatureDataContainer::IDLE_LOVE_AMOUNT);
    EXPECT_EQ(GoalManager::GetGoalValue(GoalType::Zofs_Experience_Gained), 5);
    EXPECT_DOUBLE_EQ(HoursBetween(Now(), Record().IdleLoveDate()), 1) << "by the mood of the last look (happy)";
    EXPECT_EQ(Saved().experience, 5);
}

// The rules reckon in local time: the 36 hours of neglect are local hours, so across the night the
// clocks go forward they are 35 hours of real time.
TEST_F(CareRulesTest, DatesAreLocalWallClockArithmetic)
{
    using namespace std::chrono;
    // The change falls 12 h after the look, inside the 36 h of neglect. From then on local time
    // runs two hours ahead instead of one.
    engine::Instant change = clock().Now() + hours(12);
    clock().SetOffset(hours(1));
    clock().AddOffsetChange(change, hours(2));
    EndTutorial();
    rng->fraction = 1;
    Hatched();
    DateTime look = Record().LastVisitDate();
    Advance(20);
    Refresh(); // the values outlast the neglect
    // 35 h of real time plus the hour skipped make 36 h on the local clock, and the second takes
    // it past the fail date. Reckoned in real time, the creature would live another hour.
    clock().Set(look.ToInstant() + hours(35) + seconds(1));
    creature->Calculate();
    EXPECT_EQ(creature->FailState(), CreatureFailState::Dead);
    EXPECT_EQ(Record().failCause, CreatureCauseOfDeath::Neglect);
    EXPECT_EQ(Record().FailDate().ToInstant() - look.ToInstant(), hours(35));
}

} // namespace
