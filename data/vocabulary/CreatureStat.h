/*
 * Numbers the care values from 0 to 5 without gaps and pairs each with its name as text.
 */
#pragma once

#include "foundation/EnumUtils.h"

#include <cstdint>

// The six care values of a creature.
enum class CreatureStat : std::int32_t {
    // There is no "none" member: zero, the value-initialised state, means Fun.
    Fun = 0,
    Care = 1,
    Fullness = 2,
    Filth = 3,
    Bladder = 4,
    Fatigue = 5,
};

constexpr auto EnumEntries(CreatureStat)
{
    using enum CreatureStat;
    return std::to_array<EnumEntry<CreatureStat>>({
        { Fun, "Fun" },
        { Care, "Care" },
        { Fullness, "Fullness" },
        { Filth, "Filth" },
        { Bladder, "Bladder" },
        { Fatigue, "Fatigue" },
    });
}
