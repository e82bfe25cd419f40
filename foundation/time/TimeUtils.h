#pragma once

#include <cstdint>

// Time helpers on the wall clock.
class TimeUtils {
public:
    // Whole seconds since 1970-01-01 08:00:00 UTC, truncated toward zero.
    static std::int64_t GetCurrentSecond();
};
