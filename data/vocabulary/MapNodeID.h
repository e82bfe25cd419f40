#pragma once

#include "foundation/EnumUtils.h"

#include <cstdint>

// A place on a device's map; the save keeps the places entered by these numbers.
enum class MapNodeID : std::int32_t {
    None = -1,
    Home = 0,
    Diner = 1000,
    Hospital = 2000,
    School = 3000,
    Graveyard = 4000,
    Arcade = 5000,
    Gym = 6000,
};

constexpr auto EnumEntries(MapNodeID)
{
    using enum MapNodeID;
    return std::to_array<EnumEntry<MapNodeID>>({
        { None, "None" },
        { Home, "Home" },
        { Diner, "Diner" },
        { Hospital, "Hospital" },
        { School, "School" },
        { Graveyard, "Graveyard" },
        { Arcade, "Arcade" },
        { Gym, "Gym" },
    });
}
