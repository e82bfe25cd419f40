/*
 * Converts between ticks, calendar fields, engine instants and the 64-bit saved form. The UTC
 * offset, asked of the engine's clock, links the two time scales: UTC plus offset is local time.
 * From UTC one lookup is enough; from local time the offset has to be searched for, since a local
 * time can match two instants or none. A local date made from an instant keeps its offset to skip
 * that search, while Add and AddSeconds return dates without one.
 */
#include "data/save/DateTime.h"

#include "engine/core/Services.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Comes to 719162 days, the shift between day counts from year 1 and those of std::chrono, which
// start in 1970.
constexpr std::int64_t DAYS_BEFORE_UNIX_EPOCH = DateTime::UNIX_EPOCH_TICKS / DateTime::TICKS_PER_DAY;
// The top two bits hold the kind and the lower 62 the ticks. MAX_TICKS is below 2^62, so a valid
// date never reaches the kind bits.
constexpr std::uint64_t LOCAL_MASK = 0x8000'0000'0000'0000ULL;
constexpr std::uint64_t UTC_MASK = 0x4000'0000'0000'0000ULL;
constexpr std::int64_t TICKS_MASK = 0x3FFF'FFFF'FFFF'FFFFLL;
// Adding this to a negative stored instant keeps the kind bits clear.
constexpr std::int64_t TICKS_CEILING = 0x4000'0000'0000'0000LL;
// The system clock counts nanoseconds in 64 bits (about 292 years either side of 1970); offsets of
// dates beyond this window are taken at its edge.
constexpr std::int64_t OFFSET_WINDOW_TICKS = 250LL * 365 * DateTime::TICKS_PER_DAY;

std::int64_t ClampTicks(std::int64_t ticks) { return std::clamp<std::int64_t>(ticks, 0, DateTime::MAX_TICKS); }

engine::Instant InstantFromUtcTicks(std::int64_t utcTicks)
{
    std::int64_t sinceEpoch = std::clamp(utcTicks - DateTime::UNIX_EPOCH_TICKS, -OFFSET_WINDOW_TICKS, OFFSET_WINDOW_TICKS);
    return engine::Instant(std::chrono::duration_cast<engine::Instant::duration>(TimeSpan(sinceEpoch)));
}

std::int64_t UtcTicksFromInstant(engine::Instant instant)
{
    return DateTime::UNIX_EPOCH_TICKS + std::chrono::duration_cast<TimeSpan>(instant.time_since_epoch()).count();
}

std::int64_t OffsetSecondsAtUtc(std::int64_t utcTicks)
{
    return engine::Services::Clock().UtcOffsetAt(InstantFromUtcTicks(utcTicks)).count();
}

// The offset in force at a local time. A local time that the clock shows twice (the hour repeated when
// daylight saving ends) or never (the hour skipped when it starts) takes the standard offset, the
// smaller of the two.
std::int64_t OffsetSecondsForLocal(std::int64_t localTicks)
{
    // Local ticks are passed here as if they were UTC. They miss the true instant by less than a
    // day, so the two probes fall on either side of it.
    std::int64_t before = OffsetSecondsAtUtc(localTicks - DateTime::TICKS_PER_DAY);
    std::int64_t after = OffsetSecondsAtUtc(localTicks + DateTime::TICKS_PER_DAY);
    // No change of offset within a day either side (nearly always): that offset is the one.
    if (before == after && OffsetSecondsAtUtc(localTicks - before * DateTime::TICKS_PER_SECOND) == before)
        return before;
    const std::int64_t candidates[] = { before, OffsetSecondsAtUtc(localTicks), after };
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    for (std::int64_t offset : candidates) {
        // An offset fits when the UTC time it gives has that same offset. If the zone goes from
        // 7200 to 3600 at 01:00 UTC, local 02:30 gives 00:30 with 7200 and 01:30 with 3600; both
        // fit and 3600 wins.
        if (OffsetSecondsAtUtc(localTicks - offset * DateTime::TICKS_PER_SECOND) == offset)
            best = std::min(best, offset);
    }
    // Nothing fits a skipped time. With a change from 3600 to 7200 at 01:00 UTC, local 02:30 gives
    // 01:30 or 00:30, where the other offset holds, so 3600 is taken.
    if (best == std::numeric_limits<std::int64_t>::max())
        best = *std::min_element(std::begin(candidates), std::end(candidates));
    return best;
}

std::chrono::year_month_day CivilDate(std::int64_t ticks)
{
    std::int64_t days = ticks / DateTime::TICKS_PER_DAY - DAYS_BEFORE_UNIX_EPOCH;
    return std::chrono::year_month_day(std::chrono::sys_days(std::chrono::days(days)));
}

} // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind)
    : _ticks(ClampTicks(ticks))
    , _kind(kind)
{
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : _kind(kind)
{
    std::chrono::year_month_day date { std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
        std::chrono::day(static_cast<unsigned>(day)) };
    // A day past the month's end runs on (31 April becomes 1 May), and hour 24 is the next
    // midnight. The month must be 1 to 12, or the day count is unspecified.
    std::int64_t days = std::chrono::sys_days(date).time_since_epoch().count() + DAYS_BEFORE_UNIX_EPOCH;
    _ticks = ClampTicks(days * TICKS_PER_DAY + (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * TICKS_PER_SECOND);
}

DateTime DateTime::Now() { return FromInstant(engine::Services::Clock().Now()); }

DateTime DateTime::FromInstant(engine::Instant instant)
{
    std::int64_t utc = UtcTicksFromInstant(instant);
    std::int64_t offset = engine::Services::Clock().UtcOffsetAt(instant).count();
    DateTime date(utc + offset * TICKS_PER_SECOND, DateTimeKind::Local);
    date._hasOffset = true;
    date._offsetSeconds = static_cast<std::int32_t>(offset);
    return date;
}

std::int64_t DateTime::ToBinary() const
{
    switch (_kind) {
    case DateTimeKind::Unspecified: return _ticks;
    case DateTimeKind::Utc: return static_cast<std::int64_t>(static_cast<std::uint64_t>(_ticks) | UTC_MASK);
    case DateTimeKind::Local: break;
    }
    std::int64_t offset = _hasOffset ? _offsetSeconds : OffsetSecondsForLocal(_ticks);
    std::int64_t utc = _ticks - offset * TICKS_PER_SECOND;
    // At the start of year 1 a zone ahead of UTC gives a negative instant. Local tick 0 at offset
    // 3600 is stored as 2^62 - 36'000'000'000, which FromBinary knows by its being within a day of
    // the ceiling.
    if (utc < 0)
        utc += TICKS_CEILING;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(utc) | LOCAL_MASK);
}

DateTime DateTime::FromBinary(std::int64_t binary)
{
    auto kindBits = static_cast<std::uint64_t>(binary) >> 62;
    std::int64_t ticks = binary & TICKS_MASK;
    if (kindBits == 0)
        return DateTime(ticks, DateTimeKind::Unspecified);
    // Both the local kinds and a UTC value (which this game never writes) read as local time.
    if (kindBits >= 2 && ticks > TICKS_CEILING - TICKS_PER_DAY)
        ticks -= TICKS_CEILING;
    std::int64_t offset = OffsetSecondsAtUtc(ticks);
    DateTime date(ticks + offset * TICKS_PER_SECOND, DateTimeKind::Local);
    // If the constructor clamped the ticks, the offset no longer leads back to the stored instant,
    // so it is not marked as usable.
    date._hasOffset = date._ticks == ticks + offset * TICKS_PER_SECOND;
    date._offsetSeconds = static_cast<std::int32_t>(offset);
    return date;
}

engine::Instant DateTime::ToInstant() const
{
    if (_kind == DateTimeKind::Utc)
        return InstantFromUtcTicks(_ticks);
    std::int64_t offset = _hasOffset ? _offsetSeconds : OffsetSecondsForLocal(_ticks);
    return InstantFromUtcTicks(_ticks - offset * TICKS_PER_SECOND);
}

DateTime DateTime::Add(TimeSpan span) const
{
    std::int64_t ticks = _ticks;
    std::int64_t delta = span.count();
    // Comparing with the room left, instead of adding first, keeps the sum from overflowing. The
    // result carries no stored offset, since the step may cross a daylight-saving change.
    if (delta > 0)
        ticks = delta > MAX_TICKS - ticks ? MAX_TICKS : ticks + delta;
    else
        ticks = -delta > ticks ? 0 : ticks + delta;
    return DateTime(ticks, _kind);
}

DateTime DateTime::AddSeconds(double seconds) const
{
    // std::clamp would let NaN through, and converting NaN to an integer is undefined.
    if (std::isnan(seconds))
        return DateTime(_ticks, _kind);
    double ticks = std::round(seconds * static_cast<double>(TICKS_PER_SECOND));
    // As a double, MAX_TICKS rounds up by one tick; that still fits 64 bits, and Add stops at the
    // true limit.
    constexpr double LIMIT = static_cast<double>(MAX_TICKS);
    return Add(TimeSpan(static_cast<std::int64_t>(std::clamp(ticks, -LIMIT, LIMIT))));
}

int DateTime::Year() const { return static_cast<int>(CivilDate(_ticks).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CivilDate(_ticks).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CivilDate(_ticks).day())); }
// 14:05:09 is 50709 seconds into the day: 50709 / 3600 = 14, 50709 % 3600 / 60 = 5 and 50709 % 60
// = 9.
int DateTime::Hour() const { return static_cast<int>(_ticks % TICKS_PER_DAY / (3600 * TICKS_PER_SECOND)); }
int DateTime::Minute() const { return static_cast<int>(_ticks % (3600 * TICKS_PER_SECOND) / (60 * TICKS_PER_SECOND)); }
int DateTime::Second() const { return static_cast<int>(_ticks % (60 * TICKS_PER_SECOND) / TICKS_PER_SECOND); }
double DateTime::TimeOfDaySeconds() const { return static_cast<double>(_ticks % TICKS_PER_DAY) / TICKS_PER_SECOND; }

std::string DateTime::ToString() const
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(), Second());
    return text;
}
