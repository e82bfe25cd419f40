/*
 * Defines the progress flags as numbers and pairs each with its name as text. The numbers are
 * plain identifiers, not bits to be combined: First_Sleep is 5, which as a mask would be
 * Hatched_A_Zof (1) together with 4, the number of Muscle_NPC_Viewed.
 */
#pragma once

#include "foundation/EnumUtils.h"

#include <cstdint>

// One-time flags of the player's progress; None is never stored.
enum class ProgressFlag : std::int32_t {
    // The "no flag" value is -1, and 0 belongs to no member, so a value-initialised ProgressFlag
    // is neither None nor a real flag.
    None = -1,
    Hatched_A_Zof = 1,
    Traded_A_Zof = 2,
    Murdered_A_Zof_At_Graveyard = 3,
    Muscle_NPC_Viewed = 4,
    First_Sleep = 5,
    Played_First_Game = 6,
    Ready_For_Device_Buttons = 1000,
    Ready_For_Phone = 1001,
    Ready_For_Goal_List = 1002,
    Ready_For_Gifts = 1003,
    Training_Checklist_Complete = 1500,
    Mic_Introduction = 1600,
    UI_Modal_Double_Doubled = 2000,
    Item_Double_Used = 3000,
    Item_Revive_Used = 3001,
    Item_Health_Used = 3002,
    App_Rated = 4000,
};

// The array's length is deduced from the rows, so a new flag needs its enumerator and one row,
// with no count to update.
constexpr auto EnumEntries(ProgressFlag)
{
    using enum ProgressFlag;
    return std::to_array<EnumEntry<ProgressFlag>>({
        { None, "None" },
        { Hatched_A_Zof, "Hatched_A_Zof" },
        { Traded_A_Zof, "Traded_A_Zof" },
        { Murdered_A_Zof_At_Graveyard, "Murdered_A_Zof_At_Graveyard" },
        { Muscle_NPC_Viewed, "Muscle_NPC_Viewed" },
        { First_Sleep, "First_Sleep" },
        { Played_First_Game, "Played_First_Game" },
        { Ready_For_Device_Buttons, "Ready_For_Device_Buttons" },
        { Ready_For_Phone, "Ready_For_Phone" },
        { Ready_For_Goal_List, "Ready_For_Goal_List" },
        { Ready_For_Gifts, "Ready_For_Gifts" },
        { Training_Checklist_Complete, "Training_Checklist_Complete" },
        { Mic_Introduction, "Mic_Introduction" },
        { UI_Modal_Double_Doubled, "UI_Modal_Double_Doubled" },
        { Item_Double_Used, "Item_Double_Used" },
        { Item_Revive_Used, "Item_Revive_Used" },
        { Item_Health_Used, "Item_Health_Used" },
        { App_Rated, "App_Rated" },
    });
}
