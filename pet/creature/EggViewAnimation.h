#pragma once

#include "foundation/EnumUtils.h"

#include <cstdint>

// What an egg view plays (EggView::Animation); the first four carry the numbers of the hatch stages.
enum class EggViewAnimation : std::int32_t {
    Idle = 0,
    Crack_1 = 1,
    Crack_2 = 2,
    Crack_3 = 3,
    Break = 4,
    Dead = 5,
};

constexpr auto EnumEntries(EggViewAnimation)
{
    using enum EggViewAnimation;
    return std::to_array<EnumEntry<EggViewAnimation>>({
        { Idle, "Idle" },
        { Crack_1, "Crack_1" },
        { Crack_2, "Crack_2" },
        { Crack_3, "Crack_3" },
        { Break, "Break" },
        { Dead, "Dead" },
    });
}
