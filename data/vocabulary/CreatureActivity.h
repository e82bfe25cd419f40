#pragma once

#include "foundation/EnumUtils.h"

#include <cstdint>

// What a creature is doing.
enum class CreatureActivity : std::int32_t {
    None = 0,
    Sleeping = 1,
    Failed = 100000,
    Trading_In = 200000,
};

constexpr auto EnumEntries(CreatureActivity)
{
    using enum CreatureActivity;
    return std::to_array<EnumEntry<CreatureActivity>>({
        { None, "None" },
        { Sleeping, "Sleeping" },
        { Failed, "Failed" },
        { Trading_In, "Trading_In" },
    });
}

// A state the care rules act on: a saved value outside the table loads as the field's default.
constexpr bool EnumIsClosed(CreatureActivity) { return true; }
