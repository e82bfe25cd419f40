/*
 * Gives each creature animation state a fixed number and pairs it with its name in a table. The
 * dispatcher builds state machine paths from these names, so renaming a member also changes which
 * state is waited for.
 */
#pragma once

#include "foundation/EnumUtils.h"

#include <cstdint>

// The states of a creature view's state machine that screens wait on.
enum class CreatureAnimation : std::int32_t {
    Hatch = -100,
    Idle = 0,
    Idle_Happy = 100,
    Idle_Neutral = 200,
    Idle_Sad = 300,
    Idle_Tired = 400,
    Idle_Uneasy = 500,
    Reaction_Happy = 11000,
    Reaction_Sad = 12000,
    Sleep_Start = 21000,
    Sleep_Sleeping = 22000,
    Sleep_End = 23000,
    Poop_Happy = 31000,
    Poop_Sad = 32000,
    Fail_Dead = 41000,
    Fail_Ran = 42000,
};

// The unnamed parameter only selects this overload by type. Nothing here ties the rows to the
// enum, so a new member needs its row added by hand.
constexpr auto EnumEntries(CreatureAnimation)
{
    using enum CreatureAnimation;
    return std::to_array<EnumEntry<CreatureAnimation>>({
        { Hatch, "Hatch" },
        { Idle, "Idle" },
        { Idle_Happy, "Idle_Happy" },
        { Idle_Neutral, "Idle_Neutral" },
        { Idle_Sad, "Idle_Sad" },
        { Idle_Tired, "Idle_Tired" },
        { Idle_Uneasy, "Idle_Uneasy" },
        { Reaction_Happy, "Reaction_Happy" },
        { Reaction_Sad, "Reaction_Sad" },
        { Sleep_Start, "Sleep_Start" },
        { Sleep_Sleeping, "Sleep_Sleeping" },
        { Sleep_End, "Sleep_End" },
        { Poop_Happy, "Poop_Happy" },
        { Poop_Sad, "Poop_Sad" },
        { Fail_Dead, "Fail_Dead" },
        { Fail_Ran, "Fail_Ran" },
    });
}
