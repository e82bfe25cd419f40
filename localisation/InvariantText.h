#pragma once

#include <string>
#include <string_view>

namespace Brackle::Localisation {

// Case mapping, trimming and replacing that never depend on the player's locale: a Turkish or any
// other locale must not change how keys, column names or type names compare.
class InvariantText {
public:
    // Unicode simple case mappings (ASCII always; other letters where the C library knows them).
    static char32_t ToLower(char32_t codePoint);
    static char32_t ToUpper(char32_t codePoint);
    static bool IsLower(char32_t codePoint);
    static std::string ToLower(std::string_view text);
    static std::string ToUpper(std::string_view text);

    // Unicode White_Space characters.
    static bool IsWhiteSpace(char32_t codePoint);
    // The text without white space at either end.
    static std::string_view Trim(std::string_view text);

    // Lower-cased and trimmed: how header, type and flag cells are compared.
    static std::string Normalize(std::string_view text);
    static bool EqualsIgnoreCase(std::string_view first, std::string_view second);

    // Replaces every occurrence of `search`, left to right without overlaps; an empty search changes nothing.
    static void ReplaceAll(std::string& text, std::string_view search, std::string_view replacement);
};

} // namespace Brackle::Localisation
