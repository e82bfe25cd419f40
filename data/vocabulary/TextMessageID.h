/*
 * Defines the ids of the tutorial and help messages and pairs each with its name as text. Viewed
 * messages are saved by number, so an existing number must keep its meaning and a retired one
 * should not be given to a new message, which older saves would then count as already viewed.
 */
#pragma once

#include "foundation/EnumUtils.h"

#include <cstdint>

// The one-time tutorial and help messages; the save keeps the viewed ones by these numbers.
enum class TextMessageID : std::int32_t {
    // None is -1 because 0 is a real message: a value-initialised id means
    // Tutorial_Device_Home_Start, so a field that should start empty must be set to None
    // explicitly.
    None = -1,
    Tutorial_Device_Home_Start = 0,
    Tutorial_Device_Home_Ready_To_Trade = 20,
    Tutorial_Device_Trade_Screen_Ready = 21,
    Tutorial_Device_After_First_Trade = 22,
    Tutorial_Device_Games_Screen = 30,
    Tutorial_Device_First_Sleep = 40,
    Tutorial_Idle_Love_First = 50,
    Tutorial_Training_Checklist_Complete = 60,
    Tutorial_Death = 1030,
    Tutorial_Modal_Double = 1040,
    Tutorial_Reminders = 1050,
    Tutorial_Microphone_Message = 1060,
    // Help messages start at 3000, with the map's places from 3501. The numbers are not those of
    // Screens, where Stats is 1000.
    Device_Screen_Stats = 3000,
    Device_Screen_Sleep = 3003,
    Device_Screen_Care = 3004,
    Device_Map_Screen_Diner = 3501,
    Device_Map_Screen_Hospital = 3502,
    Device_Map_Screen_Graveyard = 3503,
    Device_Map_Screen_Games = 3504,
};

constexpr auto EnumEntries(TextMessageID)
{
    using enum TextMessageID;
    return std::to_array<EnumEntry<TextMessageID>>({
        { None, "None" },
        { Tutorial_Device_Home_Start, "Tutorial_Device_Home_Start" },
        { Tutorial_Device_Home_Ready_To_Trade, "Tutorial_Device_Home_Ready_To_Trade" },
        { Tutorial_Device_Trade_Screen_Ready, "Tutorial_Device_Trade_Screen_Ready" },
        { Tutorial_Device_After_First_Trade, "Tutorial_Device_After_First_Trade" },
        { Tutorial_Device_Games_Screen, "Tutorial_Device_Games_Screen" },
        { Tutorial_Device_First_Sleep, "Tutorial_Device_First_Sleep" },
        { Tutorial_Idle_Love_First, "Tutorial_Idle_Love_First" },
        { Tutorial_Training_Checklist_Complete, "Tutorial_Training_Checklist_Complete" },
        { Tutorial_Death, "Tutorial_Death" },
        { Tutorial_Modal_Double, "Tutorial_Modal_Double" },
        { Tutorial_Reminders, "Tutorial_Reminders" },
        { Tutorial_Microphone_Message, "Tutorial_Microphone_Message" },
        { Device_Screen_Stats, "Device_Screen_Stats" },
        { Device_Screen_Sleep, "Device_Screen_Sleep" },
        { Device_Screen_Care, "Device_Screen_Care" },
        { Device_Map_Screen_Diner, "Device_Map_Screen_Diner" },
        { Device_Map_Screen_Hospital, "Device_Map_Screen_Hospital" },
        { Device_Map_Screen_Graveyard, "Device_Map_Screen_Graveyard" },
        { Device_Map_Screen_Games, "Device_Map_Screen_Games" },
    });
}
