#pragma once

#include <cstdint>
#include <string_view>

// The theme colours a HUD graphic can take from the focused device; saved in scene data as integers.
enum class UIColor : std::int32_t {
    None = -1,
    BackgroundLight = 0,
    BackgroundDark = 1,
    ButtonLight = 100,
    ButtonDark = 101,
    Icon = 200,
};

// The member's name, or its number for a value that is no member.
std::string UIColorName(UIColor color);
