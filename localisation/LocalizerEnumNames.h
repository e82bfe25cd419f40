#pragma once

#include "localisation/Localizer.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brackle::Localisation {

// Names of the localisation enumerations, for logs and for reading authored cells. A value without a
// name prints as its number.
class LocalizerEnumNames {
public:
    static std::string NameOf(Localizer::FieldType type);
    static std::string NameOf(Localizer::MissingTermMode mode);
    static std::string NameOf(Localizer::Direction direction);
    static std::string NameOf(Localizer::ProcessorType type);
    static std::string NameOf(Localizer::TextCase textCase);

    // Every processor kind in ascending order, which is the order of execution.
    static const std::vector<Localizer::ProcessorType>& ProcessorTypes();

    // A member name in any letter case, or the number of a member; none for anything else.
    static std::optional<Localizer::FieldType> ParseFieldType(std::string_view text);
    static std::optional<Localizer::Direction> ParseDirection(std::string_view text);
};

} // namespace Brackle::Localisation
