#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// Counters of the save stop at the ends of their range instead of wrapping around.
inline std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b)
{
    std::int64_t sum = static_cast<std::int64_t>(a)
        + std::clamp<std::int64_t>(b, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}
