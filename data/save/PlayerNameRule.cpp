/*
 * Trims and checks player names by whole code points rather than bytes; IsValid trims for itself,
 * so callers may pass the raw text.
 */
#include "data/save/PlayerNameRule.h"

#include "engine/core/Unicode.h"
#include "engine/core/Utf8.h"

namespace {

bool IsBlank(char32_t c)
{
    // The range from tab to carriage return also covers line feed, vertical tab and form feed.
    return c == U' ' || (c >= U'\t' && c <= U'\r') || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200B) || c == 0x2028
        || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x2060 || c == 0x3000 || c == 0xFEFF;
}

} // namespace

std::string PlayerNameRule::Trim(std::string_view name)
{
    std::u32string text = engine::Utf8::Decode(name);
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    // For a name of blanks only, begin has already reached end, so this loop is skipped and the
    // result is empty.
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return engine::Utf8::Encode(text.substr(begin, end - begin));
}

bool PlayerNameRule::IsValid(std::string_view name)
{
    const std::string trimmed = Trim(name);
    const std::size_t length = engine::Utf8::Length(trimmed);
    return length >= 1 && length <= static_cast<std::size_t>(MAX_CHARACTERS) && engine::Unicode::AnyDraws(trimmed);
}
