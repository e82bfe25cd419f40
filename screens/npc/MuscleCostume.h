#pragma once

#include "foundation/EnumUtils.h"

#include <cstdint>

// What the muscle character wears: the diner's chef, the hospital's nurse, the game selection's looks.
enum class MuscleCostume : std::int32_t {
    None = 0,
    Nurse = 10,
    Chef = 20,
    Gamer = 30,
    Smart = 40,
};

constexpr auto EnumEntries(MuscleCostume)
{
    using enum MuscleCostume;
    return std::to_array<EnumEntry<MuscleCostume>>({
        { None, "None" },
        { Nurse, "Nurse" },
        { Chef, "Chef" },
        { Gamer, "Gamer" },
        { Smart, "Smart" },
    });
}
