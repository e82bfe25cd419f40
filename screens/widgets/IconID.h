/*
 * Gives every loadable icon a fixed number and a matching text name, which IconView turns into a
 * template path.
 */
#pragma once

#include "foundation/EnumUtils.h"

#include <cstdint>

// The loadable icons of the device screens; the member's name completes the icon's resource path.
enum class IconID : std::int32_t {
    None = 0,
    Home_Stats = 1000,
    Home_Map = 1001,
    Home_Shop = 1002,
    Activity_Play = 2000,
    Activity_Train = 2001,
    Activity_Work = 2002,
    Activity_Sleep = 2003,
    UI_Back = 9000,
};

// A new member needs its row here as well, spelled like the icon's resource: Home_Map leads to
// "Icons/Icon_Home_Map".
constexpr auto EnumEntries(IconID)
{
    using enum IconID;
    return std::to_array<EnumEntry<IconID>>({
        { None, "None" },
        { Home_Stats, "Home_Stats" },
        { Home_Map, "Home_Map" },
        { Home_Shop, "Home_Shop" },
        { Activity_Play, "Activity_Play" },
        { Activity_Train, "Activity_Train" },
        { Activity_Work, "Activity_Work" },
        { Activity_Sleep, "Activity_Sleep" },
        { UI_Back, "UI_Back" },
    });
}
