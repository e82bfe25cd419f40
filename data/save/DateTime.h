#pragma once

#include "engine/core/WallClock.h"

#include <chrono>
#include <compare>
#include <cstdint>
#include <string>

// A span of time in ticks of 100 nanoseconds.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// A calendar date and time in ticks of 100 ns since 0001-01-01 00:00:00, with the kind of time it is.
// The game reckons in local wall-clock time: Now() is the device's local time, and arithmetic moves
// the local ticks. Saved dates use the binary form (ToBinary): a local time is stored as its UTC
// instant with the local marker in the top bit, so it reads back right after a time-zone or
// daylight-saving change; 0 is MinValue and means never.
class DateTime {
public:
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr std::int64_t TICKS_PER_DAY = TICKS_PER_SECOND * 86'400;
    static constexpr std::int64_t MAX_TICKS = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999
    // Ticks of 1970-01-01 00:00:00.
    static constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    // Ticks outside 0..MAX_TICKS are clamped into it.
    DateTime(std::int64_t ticks, DateTimeKind kind);
    DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind = DateTimeKind::Local);

    // The device's local time now, from the engine's wall clock.
    static DateTime Now();
    // The local time of a UTC instant.
    static DateTime FromInstant(engine::Instant instant);
    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MAX_TICKS, DateTimeKind::Unspecified); }

    // The saved form; see the class comment.
    std::int64_t ToBinary() const;
    // Never fails: a value out of range reads as the nearest representable date.
    static DateTime FromBinary(std::int64_t binary);

    std::int64_t Ticks() const { return _ticks; }
    DateTimeKind Kind() const { return _kind; }
    // The UTC instant of a local time (the zone's rule decides a time that the clock passes twice).
    engine::Instant ToInstant() const;

    DateTime Add(TimeSpan span) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const { return AddSeconds(minutes * 60.0); }
    DateTime AddHours(double hours) const { return AddSeconds(hours * 3600.0); }
    DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }

    // Calendar fields of the local ticks.
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    // Seconds since midnight.
    double TimeOfDaySeconds() const;

    // "yyyy-MM-dd HH:mm:ss".
    std::string ToString() const;

    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a._ticks - b._ticks); }
    // Dates compare by their ticks, whatever their kind.
    friend bool operator==(DateTime a, DateTime b) { return a._ticks == b._ticks; }
    friend std::strong_ordering operator<=>(DateTime a, DateTime b) { return a._ticks <=> b._ticks; }

private:
    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
    // The UTC offset a local time was made with, when it came from an instant: keeps the hour that a
    // daylight-saving change repeats on the right instant when it is saved again.
    bool _hasOffset = false;
    std::int32_t _offsetSeconds = 0;
};

// Seconds of a span as a double.
inline double TotalSeconds(TimeSpan span) { return static_cast<double>(span.count()) / DateTime::TICKS_PER_SECOND; }
inline double TotalMinutes(TimeSpan span) { return TotalSeconds(span) / 60.0; }
