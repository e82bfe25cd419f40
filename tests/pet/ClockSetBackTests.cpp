#include "CareRulesTest.h"

#include "data/catalogues/CreatureDatabase.h"

namespace {

// A wall clock set back before the creature's recorded dates: the time it spends there counts as no
// time passed, so no value runs backwards and no age goes below zero; once the clock has caught up
// with the latest recorded date, time runs on as before.
class ClockSetBackTest : public CareRulesTest {
protected:
    static const CreatureProperties& Default() { return *CreatureDatabase::Instance()->GetCreature(CreatureID::Default); }
    static TimeSpan HoursSpan(double hours) { return std::chrono::duration_cast<TimeSpan>(Hours(hours)); }
};

TEST_F(ClockSetBackTest, TimeBeforeTheLatestRecordedDateIsNoTime)
{
    EndTutorial();
    rng->fraction = 1; // sick only after a week
    Hatched();
    Advance(2);
    creature->Calculate();
    const double fun = Stat(CreatureStat::Fun);
    const double filth = Stat(CreatureStat::Filth);
    const DateTime lastVisit = Record().LastVisitDate();
    const DateTime failDate = Record().FailDate();
    ASSERT_EQ(creature->CreatureAge(), HoursSpan(2));

    Advance(-48);
    EXPECT_EQ(creature->CreatureAge(), HoursSpan(2)) << "never a negative age";
    EXPECT_GE(creature->EggAge(), TimeSpan::zero());
    EXPECT_DOUBLE_EQ(Stat(CreatureStat::Fun), fun) << "a draining value does not fill up again";
    EXPECT_DOUBLE_EQ(Stat(CreatureStat::Filth), filth) << "a filling value does not empty";
    creature->Calculate();
    EXPECT_EQ(Record().LastVisitDate(), lastVisit) << "dates never move back";
    EXPECT_GE(Record().FailDate(), failDate);
    EXPECT_FALSE(creature->HasFailed());

    Advance(47); // still an hour short of the last visit
    EXPECT_DOUBLE_EQ(Stat(CreatureStat::Fun), fun);
    Advance(2); // an hour past it
    EXPECT_EQ(creature->CreatureAge(), HoursSpan(3));
    EXPECT_NEAR(Stat(CreatureStat::Fun), fun - 3600.0 / Default().FunEmptyTime(), 1e-9);
    EXPECT_NEAR(Stat(CreatureStat::Filth), filth + 3600.0 / Default().FilthFillTime(), 1e-9);
}

TEST_F(ClockSetBackTest, CareGivenWhileTheClockIsBackCountsFromTheLatestDate)
{
    EndTutorial();
    rng->fraction = 1;
    Hatched();
    Advance(1);
    creature->Calculate();
    Advance(-24);
    SetStat(CreatureStat::Fullness, 0.5);
    EXPECT_DOUBLE_EQ(Stat(CreatureStat::Fullness), 0.5);
    creature->Calculate();
    Advance(24); // back at the last visit
    EXPECT_DOUBLE_EQ(Stat(CreatureStat::Fullness), 0.5);
    Advance(1);
    EXPECT_NEAR(Stat(CreatureStat::Fullness), 0.5 - 3600.0 / Default().FullnessEmptyTime(), 1e-9)
        << "the day the clock spent set back does not count";
    creature->Calculate();
    EXPECT_FALSE(creature->HasFailed());
}

// An egg records only its creation: a clock set back before it gives the egg no age, never a
// negative one, and its age runs from the creation again once the clock is past it.
TEST_F(ClockSetBackTest, AnEggIsNeverOfNegativeAge)
{
    EndTutorial();
    creature->Init(EggID::Plain);
    Advance(5);
    creature->Calculate();
    Advance(-30);
    EXPECT_EQ(creature->EggAge(), TimeSpan::zero());
    creature->Calculate();
    EXPECT_FALSE(creature->HasFailed());
    Advance(31);
    EXPECT_EQ(creature->EggAge(), HoursSpan(6));
}

} // namespace
