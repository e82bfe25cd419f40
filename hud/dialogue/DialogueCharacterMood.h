#pragma once

#include "foundation/EnumUtils.h"

#include <array>

// The speaker's mood for one dialogue line; the character's animator takes it as the integer "Mood".
enum class DialogueCharacterMood : int {
    Normal = 0,
    Happy = 1,
    Sad = 2,
    Surprised = 3,
    Angry = 4,
};

constexpr auto EnumEntries(DialogueCharacterMood)
{
    using enum DialogueCharacterMood;
    return std::to_array<EnumEntry<DialogueCharacterMood>>({
        { Normal, "Normal" },
        { Happy, "Happy" },
        { Sad, "Sad" },
        { Surprised, "Surprised" },
        { Angry, "Angry" },
    });
}
