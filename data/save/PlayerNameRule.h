#pragma once

#include <string>
#include <string_view>

// The one rule a player's name meets wherever it is typed (the intro's form, the phone's name
// window): the blanks around it are dropped, 1 to MAX_CHARACTERS characters must remain, and one of
// them must draw (a letter, digit, symbol or punctuation), so a name of blanks only, or of direction
// marks only, is no name. Inside, it is kept as typed.
class PlayerNameRule {
public:
    static constexpr int MAX_CHARACTERS = 24;

    // The name without the blanks around it (spaces, tabs, line breaks and the Unicode spaces).
    static std::string Trim(std::string_view name);
    static bool IsValid(std::string_view name);
};
