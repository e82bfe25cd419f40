#pragma once

#include "foundation/utils/StringColor.h"

#include <glm/vec4.hpp>

#include <string>
#include <string_view>

// Rich-text and capitalisation helpers on texts. Log headers are tinted with Colored and a named
// colour of MoreColors.
class StringExtensions {
public:
    // The text with its first character in upper / lower case; the empty text stays empty.
    static std::string UpperFirst(std::string_view text);
    static std::string LowerFirst(std::string_view text);
    // Upper-cases the first character and every one that follows a space, '/' or '_'.
    static std::string UppercaseWords(std::string_view text);

    // "<color=#RRGGBB>text</color>" with the colour's six-digit hex code.
    static std::string Colored(std::string_view text, const glm::vec4& color);
    // "<color=name>text</color>" with the member's name.
    static std::string Colored(std::string_view text, StringColor color);
    // "<color=code>text</color>" with the code as given.
    static std::string Colored(std::string_view text, std::string_view colorCode);

    static std::string Sized(std::string_view text, int size);
    static std::string Bold(std::string_view text);
    static std::string Italics(std::string_view text);
};
