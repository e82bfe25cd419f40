#pragma once

#include "localisation/Localizer.h"

#include <optional>
#include <string>
#include <vector>

namespace Brackle::Localisation {

// One row of the term table: a lower-case '/'-separated key with one value per language column.
class LocalizerTerm {
public:
    LocalizerTerm() = default;
    LocalizerTerm(std::string key, Localizer::FieldType type, std::vector<std::string> values, std::string description = {},
        std::string metadata = {});

    // Builds the term of one CSV row; none for a row that is skipped (empty first cell, commented key).
    // Column indices of -1 mean the table has no such column; `ignoredColumns[i]` is true for a column
    // that is not a language, and columns past its end are not languages either.
    // The row is taken by value so that an importer can hand its cells over without copying them.
    static std::optional<LocalizerTerm> FromRow(std::vector<std::string> row, int keyIndex, int typeIndex, int descriptionIndex,
        int metadataIndex, const std::vector<bool>& ignoredColumns);

    const std::string& Key() const { return _key; }
    const std::string& Description() const { return _description; }
    Localizer::FieldType Type() const { return _type; }
    const std::string& Metadata() const { return _metadata; }
    // One value per language column the row reaches; a short row has fewer values than languages.
    const std::vector<std::string>& Values() const { return _values; }

private:
    std::string _key;
    std::string _description;
    Localizer::FieldType _type = Localizer::FieldType::Text;
    std::string _metadata;
    std::vector<std::string> _values;
};

} // namespace Brackle::Localisation
