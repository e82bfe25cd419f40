/*
 * Defines the minigames as numbers that carry their family, and pairs each with its name as text.
 */
#pragma once

#include "foundation/EnumUtils.h"

#include <cstdint>

// A minigame, grouped by family in the ten-thousands.
enum class CreatureGame : std::int32_t {
    None = 0,
    Test = 1,
    // Integer division by 10000 gives the number of the family in CreatureGameType: Gym_Target is
    // 20004, and 20004 / 10000 = 2, which is Gym. None and Test both give 0, the number of
    // CreatureGameType::None. A game numbered outside its family's range would break this
    // agreement.
    Arcade_Invaders = 10000,
    Arcade_Maze = 10001,
    Arcade_Street = 10002,
    Arcade_Tower = 10003,
    Arcade_Tennis = 10004,
    Gym_Lifting = 20000,
    Gym_Swimming = 20001,
    Gym_Stretching = 20002,
    Gym_Jumping = 20003,
    Gym_Target = 20004,
    School_Math = 30000,
    School_Apples = 30001,
    School_Piano = 30002,
    School_TicTacToe = 30003,
    School_ConnectThree = 30004,
};

// The compiler does not check that the table is complete: an enumerator without a row still builds
// but has no name here.
constexpr auto EnumEntries(CreatureGame)
{
    using enum CreatureGame;
    return std::to_array<EnumEntry<CreatureGame>>({
        { None, "None" },
        { Test, "Test" },
        { Arcade_Invaders, "Arcade_Invaders" },
        { Arcade_Maze, "Arcade_Maze" },
        { Arcade_Street, "Arcade_Street" },
        { Arcade_Tower, "Arcade_Tower" },
        { Arcade_Tennis, "Arcade_Tennis" },
        { Gym_Lifting, "Gym_Lifting" },
        { Gym_Swimming, "Gym_Swimming" },
        { Gym_Stretching, "Gym_Stretching" },
        { Gym_Jumping, "Gym_Jumping" },
        { Gym_Target, "Gym_Target" },
        { School_Math, "School_Math" },
        { School_Apples, "School_Apples" },
        { School_Piano, "School_Piano" },
        { School_TicTacToe, "School_TicTacToe" },
        { School_ConnectThree, "School_ConnectThree" },
    });
}
