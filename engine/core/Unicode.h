#pragma once

#include <string_view>

namespace engine {

// What the character database says of a character, for text that must show something.
class Unicode {
public:
    // Whether the character draws as something to see: a letter, a digit, a symbol or a punctuation
    // mark. Blanks, controls, format and direction marks (U+200E, U+202E, U+2068), zero-width
    // characters, combining marks on their own, the fillers drawn as nothing (U+3164), private-use
    // and unassigned values do not.
    static bool Draws(char32_t character);
    // Whether any character of the UTF-8 text draws; malformed bytes count as U+FFFD, which does.
    static bool AnyDraws(std::string_view text);
};

} // namespace engine
