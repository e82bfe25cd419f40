#pragma once

#include "foundation/EnumUtils.h"

#include <cstdint>

namespace Twitter {

// The social-network accounts the game offers to follow, saved as their numbers.
enum class User : std::int32_t {
    None = 0,
    Brackle = 1000,
    Quillo = 1001,
    Varnet = 1002,
    Oskel = 1003,
    ZofZof = 1500,
    Orrimark = 2000,
};

constexpr auto EnumEntries(User)
{
    using enum User;
    return std::to_array<EnumEntry<User>>({
        { None, "None" },
        { Brackle, "Brackle" },
        { Quillo, "Quillo" },
        { Varnet, "Varnet" },
        { Oskel, "Oskel" },
        { ZofZof, "ZofZof" },
        { Orrimark, "Orrimark" },
    });
}

} // namespace Twitter
