/*
 * Builds a term from one CSV row, given the column positions and language flags worked out by the
 * table. The row is first checked for reasons to skip it, then the key is cleaned, the type
 * parsed, and the description, metadata and language values taken out. Cells are moved rather than
 * copied where possible, so the order of these steps matters: a cell must not be read after it has
 * been handed over.
 */
#include "localisation/LocalizerTerm.h"

#include "engine/core/Log.h"
#include "localisation/InvariantText.h"
#include "localisation/LocalizerEnumNames.h"
#include "localisation/LocalizerTable.h"

#include <algorithm>

namespace Brackle::Localisation {

namespace {

// An absent column (-1) and a row too short to reach the column both read as empty. The static
// string keeps the returned reference valid in those cases.
const std::string& CellAt(const std::vector<std::string>& row, int index)
{
    static const std::string empty;
    if (index < 0 || static_cast<std::size_t>(index) >= row.size())
        return empty;
    return row[static_cast<std::size_t>(index)];
}

bool IsCommentedOut(std::string_view text)
{
    return std::any_of(LocalizerTable::IGNORE_STRINGS.begin(), LocalizerTable::IGNORE_STRINGS.end(),
        [&](std::string_view prefix) { return text.starts_with(prefix); });
}

// Backslashes become '/', then one leading and one trailing '/' go.
void ApplySlashRules(std::string& key)
{
    // Backslashes go first so that the tests below catch them at the ends too: "\menu\play\"
    // becomes "/menu/play/" and then "menu/play". Only one slash goes from each end, so "a//"
    // keeps one.
    std::replace(key.begin(), key.end(), '\\', '/');
    if (!key.empty() && key.front() == '/')
        key.erase(key.begin());
    // Tested again for empty because a key of just "/" has already lost its only character.
    if (!key.empty() && key.back() == '/')
        key.pop_back();
}

} // namespace

LocalizerTerm::LocalizerTerm(
    std::string key, Localizer::FieldType type, std::vector<std::string> values, std::string description, std::string metadata)
    : _key(std::move(key))
    , _description(std::move(description))
    , _type(type)
    , _metadata(std::move(metadata))
    , _values(std::move(values))
{
}

std::optional<LocalizerTerm> LocalizerTerm::FromRow(std::vector<std::string> row, int keyIndex, int typeIndex, int descriptionIndex,
    int metadataIndex, const std::vector<bool>& ignoredColumns)
{
    // The first cell decides, whatever the key column is.
    if (CellAt(row, 0).empty())
        return std::nullopt;

    std::string lowered = InvariantText::Normalize(CellAt(row, keyIndex));
    // This has to come before the slash rules: they would turn "//old" into "/old", which no
    // longer looks commented out.
    if (IsCommentedOut(lowered))
        return std::nullopt;

    LocalizerTerm term;
    term._key = std::move(lowered);
    ApplySlashRules(term._key);

    const std::string& typeCell = CellAt(row, typeIndex);
    std::string typeName = InvariantText::Normalize(typeCell);
    if (!typeName.empty()) {
        // An empty type cell silently leaves the default, Text; an unknown name leaves it too but
        // is logged.
        if (auto type = LocalizerEnumNames::ParseFieldType(typeName)) {
            term._type = *type;
        } else {
            engine::Log::Error("[Localizer] Term '" + term._key + "' has an invalid Type '" + typeCell + "', defaulting to Text");
        }
    }

    auto isLanguage = [&](std::size_t column) { return column >= 3 && column < ignoredColumns.size() && !ignoredColumns[column]; };
    // A cell that is also a language value is copied; any other is handed over.
    auto take = [&](int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= row.size())
            return std::string();
        auto column = static_cast<std::size_t>(index);
        // Moving a language cell here would leave nothing certain for the value loop below to
        // read.
        return isLanguage(column) ? row[column] : std::move(row[column]);
    };
    term._description = take(descriptionIndex);
    term._metadata = take(metadataIndex);

    term._values.reserve(row.size());
    // Values are appended without gaps for ignored columns. With columns 3 and 5 enabled and 4
    // ignored, column 5 becomes value 1.
    for (std::size_t column = 3; column < row.size(); ++column) {
        if (!isLanguage(column))
            continue;
        std::string& cell = row[column];
        std::string_view trimmed = InvariantText::Trim(cell);
        // The offset is taken before the cell changes, and the tail is cut before the front so
        // that it still fits. For "  Play " the start is 2: erasing from 6 leaves "  Play", and
        // erasing the first 2 leaves "Play".
        std::size_t start = static_cast<std::size_t>(trimmed.data() - cell.data());
        cell.erase(start + trimmed.size());
        cell.erase(0, start);
        term._values.push_back(std::move(cell));
    }
    return term;
}

} // namespace Brackle::Localisation
