#pragma once

#include "foundation/EnumUtils.h"

#include <cstdint>

// Whether a creature died or its egg rotted.
enum class CreatureFailState : std::int32_t {
    None = 0,
    Dead = 1,
    RottenEgg = 2,
};

constexpr auto EnumEntries(CreatureFailState)
{
    using enum CreatureFailState;
    return std::to_array<EnumEntry<CreatureFailState>>({
        { None, "None" },
        { Dead, "Dead" },
        { RottenEgg, "RottenEgg" },
    });
}

// A state the care rules act on: a saved value outside the table loads as the field's default.
constexpr bool EnumIsClosed(CreatureFailState) { return true; }
