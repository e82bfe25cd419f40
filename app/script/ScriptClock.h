#pragma once

#include "app/script/Script.h"
#include "engine/core/WallClock.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace script {

// A named time zone's offsets from UTC, read from the machine's zone database once, as a table of
// changes between 1970 and 2100 (outside it the nearest offset holds).
class TimeZone {
public:
    // "UTC", or a zone database name such as "Europe/Berlin"; nothing (and `error` set) for a name
    // the database lacks.
    static std::optional<TimeZone> Load(const std::string& name, std::string& error);
    static TimeZone Utc();

    const std::string& Name() const { return _name; }
    std::chrono::seconds OffsetAt(engine::Instant instant) const;
    // The instant a local time names; the earlier one when the clocks go back over it, nothing (and
    // `error` set) when the clocks skip it or the date is out of the table's range.
    std::optional<engine::Instant> FromLocal(const LocalDateTime& local, std::string& error) const;

private:
    struct Change {
        engine::Instant from;
        std::chrono::seconds offset;
    };
    std::string _name;
    std::chrono::seconds _baseOffset { 0 };
    std::vector<Change> _changes;
};

// Whether the date is a real one (the month's day count, leap years, hours 0..23 and so on) within
// 1970..2100.
bool IsValidDate(const LocalDateTime& date);

// The script's wall clock: where it stands and in which zone. It moves with each frame's time and
// with the script's clock steps, and outlives a restart of the game.
struct ClockState {
    engine::Instant now;
    TimeZone zone = TimeZone::Utc();
};

// The game's clock while a script plays: reads the shared state.
class ScriptClock final : public engine::WallClock {
public:
    explicit ScriptClock(std::shared_ptr<ClockState> state)
        : _state(std::move(state))
    {
    }
    engine::Instant Now() const override { return _state->now; }
    std::chrono::seconds UtcOffsetAt(engine::Instant instant) const override { return _state->zone.OffsetAt(instant); }

private:
    std::shared_ptr<ClockState> _state;
};

// Where a script's clock starts unless the script sets it: 2026-03-01 12:00 UTC.
engine::Instant DefaultScriptStart();

} // namespace script
