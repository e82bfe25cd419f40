/*
 * Accumulates play time and logs each session as a count plus a date in binary form. Validate
 * resets a bad count or time to zero but leaves the dates alone.
 */
#include "data/save/PlayerPlayData.h"

#include "data/save/SaturatingAdd.h"
#include "engine/core/Log.h"
#include "foundation/JsonSerialize.h"

#include <cmath>

void PlayerPlayData::IncrementTotalPlayTime(double unscaledDeltaSeconds)
{
    // A single NaN or infinite delta would spoil the total for good, since no later addition makes
    // it finite again.
    if (unscaledDeltaSeconds > 0 && std::isfinite(unscaledDeltaSeconds))
        _totalPlayTime += unscaledDeltaSeconds;
}

void PlayerPlayData::IncrementSessionCount()
{
    _sessionCount = SaturatingAdd(_sessionCount, 1);
    _sessionDates.push_back(DateTime::Now().ToBinary());
}

std::vector<DateTime> PlayerPlayData::GetSessionDates() const
{
    std::vector<DateTime> dates;
    dates.reserve(_sessionDates.size());
    for (std::int64_t date : _sessionDates)
        dates.push_back(DateTime::FromBinary(date));
    return dates;
}

void PlayerPlayData::Validate()
{
    if (_sessionCount < 0) {
        JsonSerialize::NoteRepair("[PlayerPlayData] Repaired a negative session count");
        _sessionCount = 0;
    }
    // The negated comparison is also true for NaN; positive infinity gets past it and is caught by
    // isfinite.
    if (!(_totalPlayTime >= 0) || !std::isfinite(_totalPlayTime)) {
        JsonSerialize::NoteRepair("[PlayerPlayData] Repaired an invalid total play time");
        _totalPlayTime = 0;
    }
}
