/*
 * Lists the phone's apps and pairs each value with its text. The screen manager builds template
 * paths from these names, so Eggs leads to "Phone/Screens/EggsScreen"; renaming an app therefore
 * means renaming its template.
 */
#pragma once

#include "foundation/EnumUtils.h"

// The phone's apps; each name is also the name of the app's template.
enum class PhoneScreen : int {
    Home = 0,
    Creatures = 100,
    CreatureHistory = 101,
    Eggs = 200,
    Devices = 300,
    Room = 400,
    Items = 500,
    Gifts = 700,
    Rewards = 800,
    Social = 900,
    Friends = 1000,
    Camera = 1100,
    Photos = 1200,
    Progress = 1300,
    Help = 1400,
    Settings = 1500,
    Notifications = 1600,
    Avatar = 1700,
    Code = 1800,
};

// The unnamed parameter only selects this overload by its type. A new app needs a row here as well
// as its value above.
constexpr auto EnumEntries(PhoneScreen)
{
    using enum PhoneScreen;
    return std::to_array<EnumEntry<PhoneScreen>>({
        { Home, "Home" },
        { Creatures, "Creatures" },
        { CreatureHistory, "CreatureHistory" },
        { Eggs, "Eggs" },
        { Devices, "Devices" },
        { Room, "Room" },
        { Items, "Items" },
        { Gifts, "Gifts" },
        { Rewards, "Rewards" },
        { Social, "Social" },
        { Friends, "Friends" },
        { Camera, "Camera" },
        { Photos, "Photos" },
        { Progress, "Progress" },
        { Help, "Help" },
        { Settings, "Settings" },
        { Notifications, "Notifications" },
        { Avatar, "Avatar" },
        { Code, "Code" },
    });
}
