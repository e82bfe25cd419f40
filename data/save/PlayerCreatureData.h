#pragma once

#include "data/save/CreatureTimedValue.h"
#include "data/save/DateTime.h"
#include "data/vocabulary/CreatureActivity.h"
#include "data/vocabulary/CreatureCauseOfDeath.h"
#include "data/vocabulary/CreatureFailState.h"
#include "data/vocabulary/CreatureID.h"
#include "data/vocabulary/CreatureMood.h"
#include "data/vocabulary/CreatureStat.h"
#include "data/vocabulary/EggID.h"

#include <cstdint>

// The saved record of the one creature (or egg) of a device slot: its ids, six timed care values, its
// pixels and experience, its family line and the dates on which the care rules turn. Plain data: the
// care rules are the only code that changes it after creation.
class PlayerCreatureData {
public:
    using TimedValue = CreatureTimedValue;

    static constexpr double NEW_FUN = 0.65;
    static constexpr double NEW_CARE = 0.65;
    static constexpr double NEW_FULLNESS = 0.9;
    static constexpr double NEW_FILTH = 0;
    static constexpr double NEW_BLADDER = 0.25;
    static constexpr double NEW_FATIGUE = 0;
    // While asleep fatigue never causes a death.
    static constexpr float SLEEP_SECONDS_UNTIL_DEATH = 10'000'000'000.0f;

    PlayerCreatureData();

    // A new record one generation further down the slot's family.
    static PlayerCreatureData GetNextCreatureInFamily(const PlayerCreatureData& previous);

    // New timed values at their starting values, and the fail, sick and last-visit dates from now.
    void ResetStats();

    // Applies the species' rates and returns the stat's timed value; null (with a warning) for a
    // value that is not one of the six.
    TimedValue* GetTimedValue(CreatureStat stat);
    void SetAllValuesToCurrent();
    // Sets every timed value's rates from the species and the activity; without a species (an egg,
    // or a species missing from the catalogue) the rates stay. Every value also gets the record's
    // latest date as its clock floor.
    void ValidateTimedValues();

    // The latest moment the record holds as past: its creation, hatch and last-visit dates and the
    // recorded dates of its care values.
    DateTime LatestRecordedDate() const;
    // Now as the care rules see it: the wall clock, but never before LatestRecordedDate(). Time the
    // clock spends set back before the record's dates counts as no time passed.
    DateTime CurrentDate() const;

    DateTime SickDate() const { return DateTime::FromBinary(_sickDate); }
    void SetSickDate(DateTime date) { _sickDate = date.ToBinary(); }
    DateTime IdleLoveDate() const { return DateTime::FromBinary(_idleLoveDate); }
    void SetIdleLoveDate(DateTime date) { _idleLoveDate = date.ToBinary(); }
    DateTime CreationDate() const { return DateTime::FromBinary(_creationDate); }
    void SetCreationDate(DateTime date) { _creationDate = date.ToBinary(); }
    DateTime HatchDate() const { return DateTime::FromBinary(_hatchDate); }
    void SetHatchDate(DateTime date) { _hatchDate = date.ToBinary(); }
    DateTime LastVisitDate() const { return DateTime::FromBinary(_lastVisitDate); }
    void SetLastVisitDate(DateTime date) { _lastVisitDate = date.ToBinary(); }
    DateTime FailDate() const { return DateTime::FromBinary(_failDate); }
    void SetFailDate(DateTime date) { _failDate = date.ToBinary(); }

    // The mood the care rules computed last; never saved.
    CreatureMood Happiness = CreatureMood::Happy;

    bool isInitialized = false;
    bool isHatched = false;
    EggID eggID = EggID::None;
    CreatureID creatureID = CreatureID::None;
    bool isSleepSpeedDoubled = false;
    std::int32_t currency = 0;
    std::int32_t experience = 0;
    std::int32_t familyLineageLength = 0;
    CreatureCauseOfDeath failCause = CreatureCauseOfDeath::Neglect;
    CreatureFailState failState = CreatureFailState::None;
    CreatureActivity currentActivity = CreatureActivity::None;

    template<typename Visitor> void Fields(Visitor& visitor)
    {
        visitor.Field("isInitialized", isInitialized);
        visitor.Field("isHatched", isHatched);
        visitor.Field("eggID", eggID);
        visitor.Field("creatureID", creatureID);
        visitor.Field("_fun", _fun);
        visitor.Field("_care", _care);
        visitor.Field("_fullness", _fullness);
        visitor.Field("_filth", _filth);
        visitor.Field("_bladder", _bladder);
        visitor.Field("_fatigue", _fatigue);
        visitor.Field("isSleepSpeedDoubled", isSleepSpeedDoubled);
        visitor.Field("_sickDate", _sickDate);
        visitor.Field("currency", currency);
        visitor.Field("experience", experience);
        visitor.Field("_idleLoveDate", _idleLoveDate);
        visitor.Field("familyLineageLength", familyLineageLength);
        visitor.Field("_creationDate", _creationDate);
        visitor.Field("_hatchDate", _hatchDate);
        visitor.Field("_lastVisitDate", _lastVisitDate);
        visitor.Field("_failDate", _failDate);
        visitor.Field("failCause", failCause);
        visitor.Field("failState", failState);
        visitor.Field("currentActivity", currentActivity);
    }

private:
    TimedValue _fun;
    TimedValue _care;
    TimedValue _fullness;
    TimedValue _filth;
    TimedValue _bladder;
    TimedValue _fatigue;
    std::int64_t _sickDate = 0;
    std::int64_t _idleLoveDate = 0;
    std::int64_t _creationDate = 0;
    std::int64_t _hatchDate = 0;
    std::int64_t _lastVisitDate = 0;
    std::int64_t _failDate = 0;
};
