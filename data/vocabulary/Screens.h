/*
 * Defines the screen ids and pairs each with its name as text. The ids are sparse, running from 0
 * to 50000 for 34 members, so they suit lookup by value rather than use as an array index.
 */
#pragma once

#include "foundation/EnumUtils.h"

#include <cstdint>

// The device screen ids; the save keeps the home-screen icons visited by these numbers.
enum class Screens : std::int32_t {
    // Because visited icons are saved as numbers, changing the number of an existing screen would
    // make an older save point at another screen or at none.
    None = 0,
    Start = 1,
    Home = 10,
    Home_Egg = 100,
    Home_Default = 110,
    Home_Fail = 120,
    Sleep = 130,
    Stars = 300,
    Egg_Select = 500,
    Stats = 1000,
    Food = 1010,
    Care = 1040,
    Hygiene = 1050,
    Poop = 1060,
    Hospital = 1070,
    Graveyard = 1080,
    GameEndScreen = 5000,
    GameSelect = 5001,
    Game_Test = 5010,
    // In the game screens the hundreds digit separates the families: 51xx arcade, 52xx gym, 53xx
    // school. These are not CreatureGame numbers: Arcade_Invaders is 10000 there and its screen is
    // 5101, so a cast between the two enums gives a wrong value.
    Game_Arcade_Invaders = 5101,
    Game_Arcade_Maze = 5102,
    Game_Arcade_Street = 5103,
    Game_Arcade_4 = 5104,
    Game_Gym_Lifting = 5201,
    Game_Gym_Swimming = 5202,
    Game_Gym_Stretching = 5203,
    Game_Gym_JumpRope = 5204,
    Game_School_Math = 5301,
    Game_School_Apples = 5302,
    Game_School_3 = 5303,
    Game_School_4 = 5304,
    Map = 10000,
    IdleLove = 20000,
    Gift = 50000,
};

// The rows are name and value pairs, so their order need not follow the numbers, though here it
// does.
constexpr auto EnumEntries(Screens)
{
    using enum Screens;
    return std::to_array<EnumEntry<Screens>>({
        { None, "None" },
        { Start, "Start" },
        { Home, "Home" },
        { Home_Egg, "Home_Egg" },
        { Home_Default, "Home_Default" },
        { Home_Fail, "Home_Fail" },
        { Sleep, "Sleep" },
        { Stars, "Stars" },
        { Egg_Select, "Egg_Select" },
        { Stats, "Stats" },
        { Food, "Food" },
        { Care, "Care" },
        { Hygiene, "Hygiene" },
        { Poop, "Poop" },
        { Hospital, "Hospital" },
        { Graveyard, "Graveyard" },
        { GameEndScreen, "GameEndScreen" },
        { GameSelect, "GameSelect" },
        { Game_Test, "Game_Test" },
        { Game_Arcade_Invaders, "Game_Arcade_Invaders" },
        { Game_Arcade_Maze, "Game_Arcade_Maze" },
        { Game_Arcade_Street, "Game_Arcade_Street" },
        { Game_Arcade_4, "Game_Arcade_4" },
        { Game_Gym_Lifting, "Game_Gym_Lifting" },
        { Game_Gym_Swimming, "Game_Gym_Swimming" },
        { Game_Gym_Stretching, "Game_Gym_Stretching" },
        { Game_Gym_JumpRope, "Game_Gym_JumpRope" },
        { Game_School_Math, "Game_School_Math" },
        { Game_School_Apples, "Game_School_Apples" },
        { Game_School_3, "Game_School_3" },
        { Game_School_4, "Game_School_4" },
        { Map, "Map" },
        { IdleLove, "IdleLove" },
        { Gift, "Gift" },
    });
}
