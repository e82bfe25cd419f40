#pragma once

#include "foundation/EnumUtils.h"

#include <cstdint>

// The kinds of input an egg hatcher's driver reads. Drivers exist for Button_Any, Shake and
// Microphone; the other modes are declared only.
enum class EggHatcherInputMode : std::int32_t {
    Button_Any = 0,
    Button_Left = 101,
    Button_Center = 102,
    Button_Right = 103,
    Shake = 200,
    Microphone = 300,
    Tap = 400,
    Rub = 500,
    Time_OnScreen = 600,
    Time_SinceEggChosen = 601,
};

constexpr auto EnumEntries(EggHatcherInputMode)
{
    using enum EggHatcherInputMode;
    return std::to_array<EnumEntry<EggHatcherInputMode>>({
        { Button_Any, "Button_Any" },
        { Button_Left, "Button_Left" },
        { Button_Center, "Button_Center" },
        { Button_Right, "Button_Right" },
        { Shake, "Shake" },
        { Microphone, "Microphone" },
        { Tap, "Tap" },
        { Rub, "Rub" },
        { Time_OnScreen, "Time_OnScreen" },
        { Time_SinceEggChosen, "Time_SinceEggChosen" },
    });
}

// The four button modes crack by the button table.
constexpr bool IsButtonMode(EggHatcherInputMode mode)
{
    using enum EggHatcherInputMode;
    return mode == Button_Any || mode == Button_Left || mode == Button_Center || mode == Button_Right;
}
