/*
 * Defines the named colours and the table that gives each one its text. StringExtensions::Colored
 * turns a member into its name through EnumUtils when it builds a colour tag. The explicit values
 * keep existing numbers stable when a member is inserted.
 */
#pragma once

#include "foundation/EnumUtils.h"

// A named rich-text colour; its member name is written into the colour tag.
enum class StringColor : int {
    aqua = 0,
    black = 1,
    blue = 2,
    brown = 3,
    cyan = 4,
    darkblue = 5,
    fuchsia = 6,
    green = 7,
    grey = 8,
    lightblue = 9,
    lime = 10,
    magenta = 11,
    maroon = 12,
    navy = 13,
    olive = 14,
    purple = 15,
    red = 16,
    silver = 17,
    teal = 18,
    white = 19,
    yellow = 20,
};

// Pairs each member with its spelling. The table is kept by hand, so a new colour needs an entry
// here as well as in the enum; std::to_array works out the length itself.
constexpr auto EnumEntries(StringColor)
{
    using enum StringColor;
    return std::to_array<EnumEntry<StringColor>>({
        { aqua, "aqua" },
        { black, "black" },
        { blue, "blue" },
        { brown, "brown" },
        { cyan, "cyan" },
        { darkblue, "darkblue" },
        { fuchsia, "fuchsia" },
        { green, "green" },
        { grey, "grey" },
        { lightblue, "lightblue" },
        { lime, "lime" },
        { magenta, "magenta" },
        { maroon, "maroon" },
        { navy, "navy" },
        { olive, "olive" },
        { purple, "purple" },
        { red, "red" },
        { silver, "silver" },
        { teal, "teal" },
        { white, "white" },
        { yellow, "yellow" },
    });
}
