#pragma once

#include "foundation/EnumUtils.h"

#include <cstdint>

// How far an egg has cracked (AbstractEggHatcher::HatchState); the egg view's first four animations
// carry the same numbers.
enum class EggHatchState : std::int32_t {
    Idle = 0,
    Crack_1 = 1,
    Crack_2 = 2,
    Crack_3 = 3,
};

constexpr auto EnumEntries(EggHatchState)
{
    using enum EggHatchState;
    return std::to_array<EnumEntry<EggHatchState>>({
        { Idle, "Idle" },
        { Crack_1, "Crack_1" },
        { Crack_2, "Crack_2" },
        { Crack_3, "Crack_3" },
    });
}
