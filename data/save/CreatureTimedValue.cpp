#include "data/save/CreatureTimedValue.h"

#include <algorithm>
#include <cmath>

CreatureTimedValue::CreatureTimedValue(double startValue) { SetValue(startValue); }

CreatureTimedValue::CreatureTimedValue(double startValue, DateTime clockFloor)
    : _clockFloor(clockFloor)
{
    SetValue(startValue);
}

DateTime CreatureTimedValue::Now() const { return std::max({ DateTime::Now(), DateOfLastRecordedValue(), _clockFloor }); }

void CreatureTimedValue::SetMetadata(float secondsFrom0To1, float secondsUntilDeath, int direction)
{
    _secondsFrom0to1 = secondsFrom0To1;
    _secondsUntilDeath = secondsUntilDeath;
    _direction = direction < 0 ? -1 : 1;
    _targetValue = direction >= 0 ? 1 : 0;
}

double CreatureTimedValue::ValueAt(DateTime now) const
{
    double elapsed = std::max(0.0, TotalSeconds(now - DateOfLastRecordedValue()));
    // A species authored with no crossing time jumps to its bound at once instead of dividing by zero.
    if (!(_secondsFrom0to1 > 0))
        return elapsed > 0 ? static_cast<double>(_targetValue) : _recordedValue;
    return _recordedValue + elapsed / static_cast<double>(_secondsFrom0to1) * _direction;
}

double CreatureTimedValue::GetCalculatedValue() const { return ValueAt(Now()); }

double CreatureTimedValue::GetClampedCalculatedValue() const { return std::clamp(GetCalculatedValue(), 0.0, 1.0); }

void CreatureTimedValue::SetValue(double value) { SetValueAt(value, Now()); }

void CreatureTimedValue::SetValueAt(double value, DateTime now)
{
    _recordedValue = std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
    _recordedDate = now.ToBinary();
    // Just recorded, the current value is the recorded one.
    DateTime target = now.AddSeconds(std::abs(_targetValue - _recordedValue) * std::max(0.0f, _secondsFrom0to1));
    _targetDate = target.ToBinary();
    _deathDate = target.AddSeconds(_secondsUntilDeath).ToBinary();
}

void CreatureTimedValue::CalculateDates()
{
    CalculateTargetDate();
    CalculateDeathDate();
}

void CreatureTimedValue::CalculateTargetDate() { CalculateTargetDateFrom(Now()); }

void CreatureTimedValue::CalculateTargetDateFrom(DateTime now)
{
    double remaining = std::abs(_targetValue - std::clamp(ValueAt(now), 0.0, 1.0));
    _targetDate = now.AddSeconds(remaining * std::max(0.0f, _secondsFrom0to1)).ToBinary();
}

void CreatureTimedValue::CalculateDeathDate() { _deathDate = DateAtTarget().AddSeconds(_secondsUntilDeath).ToBinary(); }

void CreatureTimedValue::SetValuesToCurrent()
{
    DateTime now = Now();
    double current = ValueAt(now);
    // Only the bound the value moves towards can have been passed: a falling value that was just set
    // to 1 (or a rising one just set to 0) is simply set again, or it would freeze until its target date.
    bool passed = _direction < 0 ? current <= 0 : current >= 1;
    if (!passed) {
        SetValueAt(current, now);
        return;
    }
    _recordedValue = _direction < 0 ? 0.0 : 1.0;
    _recordedDate = _targetDate;
}
