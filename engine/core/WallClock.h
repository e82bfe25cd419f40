#pragma once

#include <chrono>
#include <vector>

namespace engine {

using Instant = std::chrono::system_clock::time_point;

// The wall clock: the current UTC instant and the local zone's offset from UTC at any instant.
// Local time is the instant plus UtcOffsetAt(instant); the offset changes across daylight saving.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual Instant Now() const = 0;
    virtual std::chrono::seconds UtcOffsetAt(Instant instant) const = 0;

    std::chrono::seconds CurrentUtcOffset() const { return UtcOffsetAt(Now()); }
};

// The machine's clock and time zone (TZ, else /etc/localtime).
class SystemWallClock final : public WallClock {
public:
    Instant Now() const override;
    std::chrono::seconds UtcOffsetAt(Instant instant) const override;
};

// A clock that tests set and move by hand, with a fixed offset or a table of offset changes.
class FakeWallClock final : public WallClock {
public:
    explicit FakeWallClock(Instant now = Instant {}, std::chrono::seconds offset = std::chrono::seconds { 0 });

    Instant Now() const override { return _now; }
    std::chrono::seconds UtcOffsetAt(Instant instant) const override;

    void Set(Instant now) { _now = now; }
    void Advance(std::chrono::system_clock::duration by) { _now += by; }
    void SetOffset(std::chrono::seconds offset);
    // From `from` on (inclusive) the offset is `offset`; earlier changes stay in force before it.
    void AddOffsetChange(Instant from, std::chrono::seconds offset);

private:
    Instant _now;
    std::chrono::seconds _baseOffset;
    struct Change {
        Instant from;
        std::chrono::seconds offset;
    };
    std::vector<Change> _changes;
};

} // namespace engine
