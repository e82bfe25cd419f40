/*
 * Numbers the minigame families and names them; the numbers equal the ten-thousands digit of the
 * CreatureGame values, so Gym is 2 as in 20000.
 */
#pragma once

#include "foundation/EnumUtils.h"

#include <cstdint>

// The minigame families.
enum class CreatureGameType : std::int32_t {
    None = 0,
    Arcade = 1,
    Gym = 2,
    School = 3,
};

constexpr auto EnumEntries(CreatureGameType)
{
    using enum CreatureGameType;
    return std::to_array<EnumEntry<CreatureGameType>>({
        { None, "None" },
        { Arcade, "Arcade" },
        { Gym, "Gym" },
        { School, "School" },
    });
}
