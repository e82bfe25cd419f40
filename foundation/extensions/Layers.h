/*
 * Names the layer numbers and pairs each name with its text in a compile-time table.
 */
#pragma once

#include "foundation/EnumUtils.h"

// The render and physics layers; an object's layer is one of these numbers.
enum class Layers : int {
    // The values have gaps, so a number can't be taken from a member's place in the list:
    // DeviceScreen is the sixth member, yet its value is 8.
    Default = 0,
    TransparentFX = 1,
    Ignore_Raycast = 2,
    Water = 4,
    UI = 5,
    DeviceScreen = 8,
    TitleScreen = 9,
    Device = 14,
    DeviceButton = 15,
    Background = 17,
    BackgroundPlane = 18,
    BackgroundInteractable = 19,
    Poop = 22,
    Bubble = 23,
    OnScreenControls = 26,
    Editor_Locked = 31,
};

// The parameter has no name because only its type matters: it picks this table among the overloads
// for other enums. A new member needs its own row here.
constexpr auto EnumEntries(Layers)
{
    using enum Layers;
    return std::to_array<EnumEntry<Layers>>({
        { Default, "Default" },
        { TransparentFX, "TransparentFX" },
        { Ignore_Raycast, "Ignore_Raycast" },
        { Water, "Water" },
        { UI, "UI" },
        { DeviceScreen, "DeviceScreen" },
        { TitleScreen, "TitleScreen" },
        { Device, "Device" },
        { DeviceButton, "DeviceButton" },
        { Background, "Background" },
        { BackgroundPlane, "BackgroundPlane" },
        { BackgroundInteractable, "BackgroundInteractable" },
        { Poop, "Poop" },
        { Bubble, "Bubble" },
        { OnScreenControls, "OnScreenControls" },
        { Editor_Locked, "Editor_Locked" },
    });
}
