/*
 * Converts the localisation enums to names and back, mostly through constant tables of names and
 * values. Name() gives the first name listed for a value, or its number when there is none.
 * Parse() goes the other way and accepts either a name or the number of a listed value. The
 * processor table also sets an order: ProcessorTypes() returns its values as listed, and Localizer
 * starts, runs and destroys its processors in that order.
 */
#include "localisation/LocalizerEnumNames.h"

#include "localisation/InvariantText.h"

#include <array>
#include <charconv>
#include <utility>

namespace Brackle::Localisation {

namespace {

// The stated size has to equal the number of entries. A size left too large would still compile
// and add an entry with an empty name and the value 0.
constexpr std::array<std::pair<std::string_view, Localizer::FieldType>, 9> FIELD_TYPE_NAMES { {
    { "Text", Localizer::FieldType::Text },
    { "Font", Localizer::FieldType::Font },
    { "Texture", Localizer::FieldType::Texture },
    { "Sprite", Localizer::FieldType::Sprite },
    { "Material", Localizer::FieldType::Material },
    { "Mesh", Localizer::FieldType::Mesh },
    { "Audio", Localizer::FieldType::Audio },
    { "Video", Localizer::FieldType::Video },
    { "Template", Localizer::FieldType::Template },
} };

// Lets a direction be given in its long or short form; Parse() ignores case, so "rtl" works as
// well.
constexpr std::array<std::pair<std::string_view, Localizer::Direction>, 4> DIRECTION_NAMES { {
    { "LeftToRight", Localizer::Direction::LeftToRight },
    { "RightToLeft", Localizer::Direction::RightToLeft },
    { "LTR", Localizer::Direction::LTR },
    { "RTL", Localizer::Direction::RTL },
} };

// Moving an entry changes the order in which processors run, and a type left out is never started
// by Localizer.
constexpr std::array<std::pair<std::string_view, Localizer::ProcessorType>, 11> PROCESSOR_TYPE_NAMES { {
    { "Text", Localizer::ProcessorType::Text },
    { "Font", Localizer::ProcessorType::Font },
    { "Texture", Localizer::ProcessorType::Texture },
    { "Sprite", Localizer::ProcessorType::Sprite },
    { "Material", Localizer::ProcessorType::Material },
    { "Mesh", Localizer::ProcessorType::Mesh },
    { "Audio", Localizer::ProcessorType::Audio },
    { "Video", Localizer::ProcessorType::Video },
    { "List", Localizer::ProcessorType::List },
    { "Alignment", Localizer::ProcessorType::Alignment },
    { "Template", Localizer::ProcessorType::Template },
} };

constexpr std::array<std::pair<std::string_view, Localizer::TextCase>, 5> TEXT_CASE_NAMES { {
    { "Original", Localizer::TextCase::Original },
    { "UpperCase", Localizer::TextCase::UpperCase },
    { "LowerCase", Localizer::TextCase::LowerCase },
    { "UpperCaseFirst", Localizer::TextCase::UpperCaseFirst },
    { "TitleCase", Localizer::TextCase::TitleCase },
} };

template<typename Enum, std::size_t Count> std::string Name(Enum value, const std::array<std::pair<std::string_view, Enum>, Count>& names)
{
    for (const auto& [name, member] : names) {
        if (member == value)
            return std::string(name);
    }
    return std::to_string(static_cast<int>(value));
}

// Tries names first, then whole numbers. The text " +1 " is trimmed to "+1", read as 1 and matched
// to the entry with that value. Empty text, "1x", a number too large for int and a number no entry
// has all give nullopt.
template<typename Enum, std::size_t Count>
std::optional<Enum> Parse(std::string_view text, const std::array<std::pair<std::string_view, Enum>, Count>& names)
{
    std::string_view trimmed = InvariantText::Trim(text);
    if (trimmed.empty())
        return std::nullopt;
    for (const auto& [name, value] : names) {
        if (InvariantText::EqualsIgnoreCase(trimmed, name))
            return value;
    }
    int number = 0;
    const char* end = trimmed.data() + trimmed.size();
    // from_chars does not accept a leading plus, so it is stepped over. A lone "+" leaves nothing
    // to read and ends as an error.
    auto [stop, error] = std::from_chars(trimmed.data() + (trimmed.front() == '+' ? 1 : 0), end, number);
    // Stopping before the end means characters follow the digits, so the text as a whole is not a
    // number.
    if (error != std::errc() || stop != end)
        return std::nullopt;
    for (const auto& [name, value] : names) {
        if (static_cast<int>(value) == number)
            return value;
    }
    return std::nullopt;
}

} // namespace

std::string LocalizerEnumNames::NameOf(Localizer::ProcessorType type) { return Name(type, PROCESSOR_TYPE_NAMES); }

std::string LocalizerEnumNames::NameOf(Localizer::TextCase textCase) { return Name(textCase, TEXT_CASE_NAMES); }

// Built once, on the first call, and kept until the program ends, so callers may hold on to the
// reference. Nothing is sorted here: the order is simply that of the table.
const std::vector<Localizer::ProcessorType>& LocalizerEnumNames::ProcessorTypes()
{
    static const std::vector<Localizer::ProcessorType> types = [] {
        std::vector<Localizer::ProcessorType> ascending;
        for (const auto& entry : PROCESSOR_TYPE_NAMES)
            ascending.push_back(entry.second);
        return ascending;
    }();
    return types;
}

std::string LocalizerEnumNames::NameOf(Localizer::FieldType type)
{
    for (const auto& [name, value] : FIELD_TYPE_NAMES) {
        if (value == type)
            return std::string(name);
    }
    return std::to_string(static_cast<int>(type));
}

std::string LocalizerEnumNames::NameOf(Localizer::MissingTermMode mode)
{
    switch (mode) {
    case Localizer::MissingTermMode::DefaultString: return "DefaultString";
    case Localizer::MissingTermMode::CustomString: return "CustomString";
    }
    return std::to_string(static_cast<int>(mode));
}

std::string LocalizerEnumNames::NameOf(Localizer::Direction direction)
{
    switch (direction) {
    case Localizer::Direction::LeftToRight: return "LeftToRight";
    case Localizer::Direction::RightToLeft: return "RightToLeft";
    }
    // Reached by a value that equals neither case; the number is still of use in a log message.
    return std::to_string(static_cast<int>(direction));
}

std::optional<Localizer::FieldType> LocalizerEnumNames::ParseFieldType(std::string_view text) { return Parse(text, FIELD_TYPE_NAMES); }

std::optional<Localizer::Direction> LocalizerEnumNames::ParseDirection(std::string_view text) { return Parse(text, DIRECTION_NAMES); }

} // namespace Brackle::Localisation
