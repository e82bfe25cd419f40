/*
 * Changes letter case and wraps text in rich-text tags, returning a new string each time. The tag
 * methods share Wrap and differ in the opening and closing tags they hand it. The text goes in
 * unescaped, so tags it already contains stay active and calls can be nested.
 */
#include "foundation/utils/StringExtensions.h"

#include "foundation/color/ColorExtensions.h"

#include <cctype>

namespace {

// The cast to unsigned char matters because std::toupper is undefined for negative values other
// than EOF, which a plain char above 127 can be.
char ToUpper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

char ToLower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::string Wrap(std::string_view open, std::string_view text, std::string_view close)
{
    std::string result;
    result.reserve(open.size() + text.size() + close.size());
    result.append(open).append(text).append(close);
    return result;
}

} // namespace

std::string StringExtensions::UpperFirst(std::string_view text)
{
    std::string result(text);
    if (!result.empty())
        result[0] = ToUpper(result[0]);
    return result;
}

std::string StringExtensions::LowerFirst(std::string_view text)
{
    std::string result(text);
    if (!result.empty())
        result[0] = ToLower(result[0]);
    return result;
}

std::string StringExtensions::UppercaseWords(std::string_view text)
{
    std::string result(text);
    bool startOfWord = true;
    for (char& c : result) {
        // Only the first character of a word can change, so "foo_bar/bAZ" becomes "Foo_Bar/BAZ".
        if (startOfWord && std::islower(static_cast<unsigned char>(c)))
            c = ToUpper(c);
        // Other characters do not start a word: "well-known" becomes "Well-known".
        startOfWord = c == ' ' || c == '/' || c == '_';
    }
    return result;
}

std::string StringExtensions::Colored(std::string_view text, const glm::vec4& color)
{
    // The # is added here, in front of the hex digits.
    return Wrap("<color=#" + ColorExtensions::ToHex(color) + ">", text, "</color>");
}

std::string StringExtensions::Colored(std::string_view text, StringColor color)
{
    return Wrap("<color=" + EnumUtils<StringColor>::ToString(color) + ">", text, "</color>");
}

std::string StringExtensions::Colored(std::string_view text, std::string_view colorCode)
{
    // The code is inserted as given, so a hex colour must bring its own #.
    return Wrap("<color=" + std::string(colorCode) + ">", text, "</color>");
}

std::string StringExtensions::Sized(std::string_view text, int size)
{
    return Wrap("<size=" + std::to_string(size) + ">", text, "</size>");
}

std::string StringExtensions::Bold(std::string_view text) { return Wrap("<b>", text, "</b>"); }

std::string StringExtensions::Italics(std::string_view text) { return Wrap("<i>", text, "</i>"); }
