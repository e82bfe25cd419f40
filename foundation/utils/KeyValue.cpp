/*
 * Parses text lists of named numbers and exposes a pair's two fields to a visitor. ListFromString
 * first filters the characters, then splits on the pair separator and again on the value
 * separator, and finally reads the number. A bad part is left out without stopping the rest.
 */
#include "foundation/utils/KeyValue.h"

#include "engine/core/Log.h"
#include "foundation/utils/NumberText.h"

#include <charconv>

namespace {

// Gives at least one part, and keeps empty ones: "a," yields "a" and "". The parts are views, so
// the text must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

bool ReadFloat(std::string_view text, float& value)
{
    // std::from_chars does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing characters, so "1.5x" is no number.
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && !text.empty();
}

} // namespace

KeyValue::KeyValue(std::string key, float value)
    : key(std::move(key))
    , value(value)
{
}

std::vector<KeyValue> KeyValue::ListFromString(std::string_view keyValueString, std::string_view allowedCharacters)
{
    std::string cleaned;
    for (char c : keyValueString) {
        // Spaces go even when allowedCharacters contains one.
        if (c == ' ')
            continue;
        if (c == PAIR_SEPARATOR || c == VALUE_SEPARATOR || allowedCharacters.find(c) != std::string_view::npos)
            cleaned.push_back(c);
    }

    std::vector<KeyValue> pairs;
    for (std::string_view part : Split(cleaned, PAIR_SEPARATOR)) {
        auto pieces = Split(part, VALUE_SEPARATOR);
        // An empty list arrives here as one part with a single piece, and so is skipped without a
        // log entry, as is "a:1:2".
        if (pieces.size() != 2)
            continue;
        std::string pairKey(pieces[0]);
        float number = 0;
        bool read = ReadFloat(pieces[1], number);
        // A failed read can still have stored a number, such as 1.5 from "1.5x"; the log shows 0
        // instead.
        if (!read)
            number = 0;
        if (pairKey.empty() || !read) {
            engine::Log::Info("KeyValue pair: " + pairKey + ":" + NumberText::Of(number) + " not properly formatted");
            continue;
        }
        pairs.emplace_back(std::move(pairKey), number);
    }
    return pairs;
}

void KeyValue::Fields(engine::FieldVisitor& visitor)
{
    visitor.Field("key", key);
    visitor.Field("value", value);
}
