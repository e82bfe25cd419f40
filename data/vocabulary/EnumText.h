#pragma once

#include "foundation/EnumUtils.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

// Lower-case text for resource paths and term keys built from member names.
inline std::string LowerCase(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

template<NamedEnum T> std::string LowerCaseName(T value) { return LowerCase(EnumName(value)); }

// A log fragment tinted with a six-digit hex colour, as the rich-text log headers are.
inline std::string ColoredText(std::string_view text, std::string_view hexColor)
{
    return "<color=#" + std::string(hexColor) + ">" + std::string(text) + "</color>";
}
