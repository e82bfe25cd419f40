#pragma once

#include "foundation/EnumUtils.h"

#include <cstdint>

// A creature's mood as the care rules last computed it.
enum class CreatureMood : std::int32_t {
    Sad = -1,
    Neutral = 0,
    Happy = 1,
};

constexpr auto EnumEntries(CreatureMood)
{
    using enum CreatureMood;
    return std::to_array<EnumEntry<CreatureMood>>({
        { Sad, "Sad" },
        { Neutral, "Neutral" },
        { Happy, "Happy" },
    });
}
