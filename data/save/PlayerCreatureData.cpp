/*
 * Sets up a creature's dates and six timed stats and keeps those stats in step with its species
 * and activity. Time is taken from CurrentDate, which never runs behind the latest recorded date,
 * so a device clock set back cannot put new records before old ones. ValidateTimedValues passes
 * that limit and the species' rates to the stats, and runs before they are handed out or brought
 * up to date.
 */
#include "data/save/PlayerCreatureData.h"

#include "data/catalogues/CreatureDatabase.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <limits>

PlayerCreatureData::PlayerCreatureData()
{
    DateTime now = DateTime::Now();
    // ResetStats reads the creation, hatch and last visit dates through CurrentDate, so they are
    // set before it runs. Its sick and fail dates, two days ahead, then replace the distant ones
    // given here.
    SetCreationDate(now);
    SetHatchDate(now);
    SetLastVisitDate(now);
    SetSickDate(now.AddDays(3650));
    SetIdleLoveDate(now.AddDays(3650));
    SetFailDate(DateTime::MaxValue());
    ResetStats();
}

PlayerCreatureData PlayerCreatureData::GetNextCreatureInFamily(const PlayerCreatureData& previous)
{
    PlayerCreatureData next;
    // Only the lineage length passes to the new creature. It stops at the largest 32-bit value,
    // since going past it would overflow.
    if (previous.familyLineageLength < std::numeric_limits<std::int32_t>::max())
        next.familyLineageLength = previous.familyLineageLength + 1;
    else
        next.familyLineageLength = previous.familyLineageLength;
    return next;
}

void PlayerCreatureData::ResetStats()
{
    // One reading serves all six stats and the dates, so they start from the same moment.
    DateTime now = CurrentDate();
    _fun = TimedValue(NEW_FUN, now);
    _care = TimedValue(NEW_CARE, now);
    _fullness = TimedValue(NEW_FULLNESS, now);
    _filth = TimedValue(NEW_FILTH, now);
    _bladder = TimedValue(NEW_BLADDER, now);
    _fatigue = TimedValue(NEW_FATIGUE, now);
    SetFailDate(now.AddDays(2));
    SetSickDate(now.AddDays(2));
    SetLastVisitDate(now);
}

PlayerCreatureData::TimedValue* PlayerCreatureData::GetTimedValue(CreatureStat stat)
{
    // Refreshes the rates first. A caller that keeps the pointer does not get new rates after a
    // change of activity until validation runs again.
    ValidateTimedValues();
    switch (stat) {
    case CreatureStat::Fun: return &_fun;
    case CreatureStat::Care: return &_care;
    case CreatureStat::Fullness: return &_fullness;
    case CreatureStat::Filth: return &_filth;
    case CreatureStat::Bladder: return &_bladder;
    case CreatureStat::Fatigue: return &_fatigue;
    }
    engine::Log::Warning("[PlayerCreatureData] CreatureStat." + EnumName(stat) + " has not yet been configured");
    return nullptr;
}

void PlayerCreatureData::SetAllValuesToCurrent()
{
    ValidateTimedValues();
    for (TimedValue* value : { &_fun, &_care, &_fullness, &_filth, &_bladder, &_fatigue })
        value->SetValuesToCurrent();
}

DateTime PlayerCreatureData::LatestRecordedDate() const
{
    // The sick, fail and idle love dates are left out because they lie ahead; counting them would
    // push CurrentDate into the future.
    DateTime latest = std::max({ CreationDate(), HatchDate(), LastVisitDate() });
    for (const TimedValue* value : { &_fun, &_care, &_fullness, &_filth, &_bladder, &_fatigue })
        latest = std::max(latest, value->DateOfLastRecordedValue());
    return latest;
}

// With a latest record at 12:00 and a device clock showing 09:00, this gives 12:00 until the clock
// catches up.
DateTime PlayerCreatureData::CurrentDate() const { return std::max(DateTime::Now(), LatestRecordedDate()); }

void PlayerCreatureData::ValidateTimedValues()
{
    // Taken once and set before the early returns below, so all six stats share one limit even
    // when no species is known.
    const DateTime floor = LatestRecordedDate();
    for (TimedValue* value : { &_fun, &_care, &_fullness, &_filth, &_bladder, &_fatigue })
        value->SetClockFloor(floor);
    // An egg has no species yet; asking the catalogue would only log a miss on every read.
    if (creatureID == CreatureID::None || creatureID == CreatureID::Unknown)
        return;
    const CreatureDatabase* database = CreatureDatabase::Instance();
    const CreatureProperties* species = database ? database->GetCreature(creatureID) : nullptr;
    if (!species)
        return;

    // Divides the fill and empty times of the five stats other than fatigue: at 0.5, a time of 100
    // becomes 200, so the stat changes half as fast. The death times are not scaled.
    float multiplier = 1;
    if (currentActivity == CreatureActivity::Sleeping) {
        // Doubled sleep speed means half the time: 600 becomes 300.
        float sleepTime = isSleepSpeedDoubled ? species->SleepTime() * 0.5f : species->SleepTime();
        // The last argument is the direction: fatigue falls during sleep (-1) and rises while
        // awake (1).
        _fatigue.SetMetadata(sleepTime, SLEEP_SECONDS_UNTIL_DEATH, -1);
        multiplier = species->SleepStatsMultiplier();
    } else {
        _fatigue.SetMetadata(species->FatigueFillTime(), species->FatigueFullDeathTime(), 1);
    }
    _fun.SetMetadata(species->FunEmptyTime() / multiplier, species->FunEmptyDeathTime(), -1);
    _care.SetMetadata(species->CareEmptyTime() / multiplier, species->CareEmptyDeathTime(), -1);
    _fullness.SetMetadata(species->FullnessEmptyTime() / multiplier, species->FullnessEmptyDeathTime(), -1);
    _filth.SetMetadata(species->FilthFillTime() / multiplier, species->FilthFullDeathTime(), 1);
    _bladder.SetMetadata(species->BladderFillTime() / multiplier, species->BladderFullDeathTime(), 1);
}
