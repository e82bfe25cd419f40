#pragma once

#include <string_view>

// The one rule a player's name must meet, wherever it is typed (the intro's form, the phone's name
// window): at least one character. It is taken as typed: not trimmed, blanks count, and any length
// limit belongs to the input field.
class PlayerNameRule {
public:
    static constexpr bool IsValid(std::string_view name) { return !name.empty(); }
};
