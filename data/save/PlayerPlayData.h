#pragma once

#include "data/save/DateTime.h"

#include <cstdint>
#include <vector>

// Play time and the play sessions counted.
class PlayerPlayData {
public:
    // One session is counted per run of the game: at once on a record without sessions, else once
    // the game has run longer than this.
    static constexpr double MIN_SESSION_DURATION = 60.0;

    std::int32_t SessionCount() const { return _sessionCount; }
    // Seconds of real frame time played in the main scene. Kept in double precision: a 32-bit float
    // stops advancing by a frame's time after a few hundred hours.
    double TotalPlayTime() const { return _totalPlayTime; }
    void IncrementTotalPlayTime(double unscaledDeltaSeconds);
    void IncrementSessionCount();
    // The session dates as local date-times, oldest first.
    std::vector<DateTime> GetSessionDates() const;

    // Repairs values no game could have written (negative counts and times).
    void Validate();

    template<typename Visitor> void Fields(Visitor& visitor)
    {
        visitor.Field("_sessionCount", _sessionCount);
        visitor.Field("_totalPlayTime", _totalPlayTime);
        visitor.Field("_sessionDates", _sessionDates);
    }

private:
    std::int32_t _sessionCount = 0;
    double _totalPlayTime = 0;
    std::vector<std::int64_t> _sessionDates;
};
