#pragma once

#include "data/save/DateTime.h"

#include <cstdint>

// A care value in 0..1 that moves in a straight line with wall-clock time from a recorded value and
// date, so it keeps changing while the game is closed. Only the recorded value and three dates are
// saved; the speed, the time until death and the direction come from the creature's species and are
// set (SetMetadata) before every read. PlayerCreatureData calls it PlayerCreatureData::TimedValue.
class CreatureTimedValue {
public:
    static constexpr float NEW_SECONDS_FROM_0_TO_1 = 86400;
    static constexpr float NEW_SECONDS_UNTIL_DEATH = 86400;

    // A placeholder (value 0, dates never) for records about to be read or replaced.
    CreatureTimedValue() = default;
    // The rates of a new timed value (rising over a day), then SetValue(startValue).
    explicit CreatureTimedValue(double startValue);
    // The same with a clock floor (SetClockFloor) already in place.
    CreatureTimedValue(double startValue, DateTime clockFloor);

    // The direction is falling for a negative argument, rising otherwise (0 counts as rising).
    void SetMetadata(float secondsFrom0To1, float secondsUntilDeath, int direction);
    // The earliest moment this value takes as now, besides its own recorded date: the owner's latest
    // recorded date. Never saved; set by the owner before every read, like the rates.
    void SetClockFloor(DateTime floor) { _clockFloor = floor; }
    // The wall clock's now, but never earlier than the recorded date or the clock floor: a clock set
    // back counts as no time passed, so the value never runs backwards, and it moves on again once
    // the clock has caught up.
    DateTime Now() const;

    // The current value clamped to 0..1.
    double Value() const { return GetClampedCalculatedValue(); }
    void SetValue(double value);
    // The current value, not clamped.
    double RawValue() const { return GetCalculatedValue(); }
    double GetCalculatedValue() const;
    double GetClampedCalculatedValue() const;

    // Brings the recorded value up to now: inside 0..1 the value is set again; a value that ran to a
    // bound keeps the moment it got there and its death date.
    void SetValuesToCurrent();
    void CalculateDates();
    void CalculateTargetDate();
    void CalculateDeathDate();

    DateTime DateOfLastRecordedValue() const { return DateTime::FromBinary(_recordedDate); }
    DateTime DateAtTarget() const { return DateTime::FromBinary(_targetDate); }
    DateTime DateAtDeath() const { return DateTime::FromBinary(_deathDate); }

    double RecordedValue() const { return _recordedValue; }
    float SecondsFrom0To1() const { return _secondsFrom0to1; }
    float SecondsUntilDeath() const { return _secondsUntilDeath; }
    int Direction() const { return _direction; }
    int TargetValue() const { return _targetValue; }

    template<typename Visitor> void Fields(Visitor& visitor)
    {
        visitor.Field("_recordedValue", _recordedValue);
        visitor.Field("_recordedDate", _recordedDate);
        visitor.Field("_targetDate", _targetDate);
        visitor.Field("_deathDate", _deathDate);
    }

private:
    double ValueAt(DateTime now) const;
    void SetValueAt(double value, DateTime now);
    void CalculateTargetDateFrom(DateTime now);

    double _recordedValue = 0;
    std::int64_t _recordedDate = 0;
    std::int64_t _targetDate = 0;
    std::int64_t _deathDate = 0;

    // Never saved: set from the species (and the owner's dates) before every read.
    DateTime _clockFloor;
    float _secondsFrom0to1 = NEW_SECONDS_FROM_0_TO_1;
    float _secondsUntilDeath = NEW_SECONDS_UNTIL_DEATH;
    std::int32_t _direction = 1;
    std::int32_t _targetValue = 1;
};
