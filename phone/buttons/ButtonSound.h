#pragma once

#include "foundation/EnumUtils.h"

// The sounds a phone button plays on press and release.
enum class ButtonSound : int {
    None = -1,
    Default = 0,
    Confirm = 10,
    Cancel = 11,
    Back = 20,
    Custom = 100000,
};

constexpr auto EnumEntries(ButtonSound)
{
    using enum ButtonSound;
    return std::to_array<EnumEntry<ButtonSound>>({
        { None, "None" },
        { Default, "Default" },
        { Confirm, "Confirm" },
        { Cancel, "Cancel" },
        { Back, "Back" },
        { Custom, "Custom" },
    });
}
