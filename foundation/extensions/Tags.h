/*
 * Names the object tags in code and ties each to the text that tag comparisons use.
 */
#pragma once

#include "foundation/EnumUtils.h"

// The object tags; the tag text is the member's name.
enum class Tags : int {
    Untagged = 0,
    Respawn = 1,
    Finish = 2,
    EditorOnly = 3,
    MainCamera = 4,
    Player = 5,
    GameController = 6,
};

// Renaming a member doesn't change its text: the row here must be edited too.
constexpr auto EnumEntries(Tags)
{
    using enum Tags;
    return std::to_array<EnumEntry<Tags>>({
        { Untagged, "Untagged" },
        { Respawn, "Respawn" },
        { Finish, "Finish" },
        { EditorOnly, "EditorOnly" },
        { MainCamera, "MainCamera" },
        { Player, "Player" },
        { GameController, "GameController" },
    });
}
