/*
 * Defines the eggs as sparse numbers and a table that pairs each with its name as text.
 */
#pragma once

#include "foundation/EnumUtils.h"

#include <cstdint>

// An egg, saved as its number. Unknown and None are no egg.
enum class EggID : std::int32_t {
    // Both members that stand for no egg are negative and the real eggs start at 0. A test for "no
    // egg" must therefore look for these two, not for zero, which is Plain.
    Unknown = -100,
    None = -1,
    Plain = 0,
    Spotted = 1,
    Cool = 100,
    Present = 200,
    Poop = 1000,
    Ghost = 2000,
    Posh = 3000,
    Cafe = 4000,
    Candy = 5000,
    Coconut = 6000,
    Fire = 7000,
    Office = 8000,
    Picnic = 9000,
    Snow = 10000,
    Tech = 11000,
    Water = 12000,
    Zen = 13000,
    Muscle = 14000,
    Halloween = 15000,
    Christmas = 16000,
    ValentinesDay = 17000,
};

// The using-declaration inside keeps short names such as Poop local to this function, so they do
// not clash with the same names in Screens.
constexpr auto EnumEntries(EggID)
{
    using enum EggID;
    return std::to_array<EnumEntry<EggID>>({
        { Unknown, "Unknown" },
        { None, "None" },
        { Plain, "Plain" },
        { Spotted, "Spotted" },
        { Cool, "Cool" },
        { Present, "Present" },
        { Poop, "Poop" },
        { Ghost, "Ghost" },
        { Posh, "Posh" },
        { Cafe, "Cafe" },
        { Candy, "Candy" },
        { Coconut, "Coconut" },
        { Fire, "Fire" },
        { Office, "Office" },
        { Picnic, "Picnic" },
        { Snow, "Snow" },
        { Tech, "Tech" },
        { Water, "Water" },
        { Zen, "Zen" },
        { Muscle, "Muscle" },
        { Halloween, "Halloween" },
        { Christmas, "Christmas" },
        { ValentinesDay, "ValentinesDay" },
    });
}
