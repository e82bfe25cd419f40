#pragma once

#include <string>
#include <string_view>

namespace Brackle::Localisation {

// UTF-8 to code points and back. Malformed bytes decode as U+FFFD, one per byte, so that no input
// can stop the text pipeline.
class Utf8 {
public:
    static constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

    static std::u32string Decode(std::string_view text);
    static std::string Encode(std::u32string_view codePoints);
    static void Append(std::string& output, char32_t codePoint);

    // Decodes the code point that starts at `position` and moves `position` past it.
    static char32_t Next(std::string_view text, std::size_t& position);
};

} // namespace Brackle::Localisation
