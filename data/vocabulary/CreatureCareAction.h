/*
 * Defines the care actions as numbers grouped by thousands, and a table that gives each number its
 * name as text.
 */
#pragma once

#include "foundation/EnumUtils.h"

#include <cstdint>

// The care screen's actions.
enum class CreatureCareAction : std::int32_t {
    None = 0,
    // The thousands digit is the group: Teddy is 4004, and 4004 / 1000 = 4, the same group as
    // Brush and Book. A new action keeps the pattern by taking the next free number of its group.
    Pet = 1001,
    Hit = 1002,
    Hug = 2001,
    Kiss = 2002,
    Bite = 3001,
    Lick = 3002,
    Brush = 4001,
    Ball = 4002,
    Doll = 4003,
    Teddy = 4004,
    Power = 4005,
    Sun = 4006,
    Diving = 4007,
    TV = 4008,
    Book = 4009,
    Music = 4010,
    Skateboard = 4011,
    Talk = 5001,
    Sing = 5002,
    Yell = 5003,
    Scare = 5004,
};

// The parameter has no name because only its type counts: it selects this enum's overload.
constexpr auto EnumEntries(CreatureCareAction)
{
    using enum CreatureCareAction;
    return std::to_array<EnumEntry<CreatureCareAction>>({
        { None, "None" },
        { Pet, "Pet" },
        { Hit, "Hit" },
        { Hug, "Hug" },
        { Kiss, "Kiss" },
        { Bite, "Bite" },
        { Lick, "Lick" },
        { Brush, "Brush" },
        { Ball, "Ball" },
        { Doll, "Doll" },
        { Teddy, "Teddy" },
        { Power, "Power" },
        { Sun, "Sun" },
        { Diving, "Diving" },
        { TV, "TV" },
        { Book, "Book" },
        { Music, "Music" },
        { Skateboard, "Skateboard" },
        { Talk, "Talk" },
        { Sing, "Sing" },
        { Yell, "Yell" },
        { Scare, "Scare" },
    });
}
