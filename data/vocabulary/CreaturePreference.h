#pragma once

#include "foundation/EnumUtils.h"

#include <cstdint>

// A species' attitude to a game, a food or a care action.
enum class CreaturePreference : std::int32_t {
    Dislike = -1,
    None = 0,
    Like = 1,
};

constexpr auto EnumEntries(CreaturePreference)
{
    using enum CreaturePreference;
    return std::to_array<EnumEntry<CreaturePreference>>({
        { Dislike, "Dislike" },
        { None, "None" },
        { Like, "Like" },
    });
}
