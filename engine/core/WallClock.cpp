/*
 * Answers what time it is and how far local time is from UTC, either from the operating system or
 * from values set by hand. The fake clock keeps its offset changes sorted by start, and its lookup
 * relies on that order.
 */
#include "engine/core/WallClock.h"

#include <algorithm>
#include <ctime>

namespace engine {

Instant SystemWallClock::Now() const { return std::chrono::system_clock::now(); }

std::chrono::seconds SystemWallClock::UtcOffsetAt(Instant instant) const
{
    std::time_t seconds = std::chrono::system_clock::to_time_t(instant);
    std::tm local {};
    localtime_r(&seconds, &local);
    return std::chrono::seconds { local.tm_gmtoff };
}

FakeWallClock::FakeWallClock(Instant now, std::chrono::seconds offset)
    : _now(now)
    , _baseOffset(offset)
{
}

void FakeWallClock::SetOffset(std::chrono::seconds offset)
{
    _baseOffset = offset;
    // A fixed offset replaces the whole table, not just the part before the first change.
    _changes.clear();
}

void FakeWallClock::AddOffsetChange(Instant from, std::chrono::seconds offset)
{
    _changes.push_back({ from, offset });
    // Changes may be added in any order, but the lookup stops at the first one that starts later.
    std::sort(_changes.begin(), _changes.end(), [](const Change& a, const Change& b) { return a.from < b.from; });
}

std::chrono::seconds FakeWallClock::UtcOffsetAt(Instant instant) const
{
    auto offset = _baseOffset;
    for (const auto& change : _changes) {
        if (instant < change.from)
            break;
        offset = change.offset;
    }
    return offset;
}

} // namespace engine
