/*
 * Turns authored CSV text into a list of terms and language names, and indexes the terms by key.
 * FromCSV finds the special columns by their normalised header names, then decides which columns
 * are languages, and only then hands each later row to LocalizerTerm::FromRow, which needs both
 * results. The constructor builds the index last, from the finished list. The index stores
 * positions in _terms, so it has to be rebuilt whenever that list changes.
 */
#include "localisation/LocalizerTable.h"

#include "engine/core/Log.h"
#include "localisation/InvariantText.h"
#include "localisation/LocalizerData.h"
#include "localisation/LocalizerUtils.h"

#include <algorithm>

namespace Brackle::Localisation {

namespace {

template<std::size_t Count> bool IsOneOf(std::string_view cell, const std::array<std::string_view, Count>& names)
{
    return std::find(names.begin(), names.end(), cell) != names.end();
}

bool ReadsTrue(const std::vector<std::string>& row, std::size_t column)
{
    // A row shorter than the header reads as false for the columns it does not reach.
    return column < row.size() && InvariantText::Normalize(row[column]) == "true";
}

// The column of one kind: the first match wins, later matches are logged and stay ordinary columns.
struct ColumnFinder {
    std::string_view label;
    int index = -1;

    template<std::size_t Count> void Offer(std::string_view cell, int column, const std::array<std::string_view, Count>& names)
    {
        if (!IsOneOf(cell, names))
            return;
        // With "Key" in column 0 and "Term" in column 4, index stays 0 and the second match only
        // causes the warning.
        if (index < 0) {
            index = column;
            return;
        }
        engine::Log::Warning("[Localizer] Detected multiple '" + std::string(label) + "' columns. Using first");
    }
};

} // namespace

LocalizerTable::LocalizerTable(std::vector<LocalizerTerm> terms, std::vector<std::string> languages)
    : _terms(std::move(terms))
    , _languages(std::move(languages))
{
    BuildIndex();
}

void LocalizerTable::BuildIndex()
{
    _index.clear();
    _longestKeyLength = 0;
    _bracesInKeys = false;
    // One flag per term, at the same position as the term, so that HasBracesInValues can index it
    // directly.
    _bracesInValues.assign(_terms.size(), false);
    _index.reserve(_terms.size());
    const auto hasBraces = [](std::string_view text) { return text.find_first_of("{}") != std::string_view::npos; };
    for (std::size_t position = 0; position < _terms.size(); ++position) {
        const std::string& key = _terms[position].Key();
        // A duplicate key keeps all its positions, in rising order because the loop runs forward.
        // If rows 2 and 7 of the list share a key, its entry is {2, 7}.
        _index[key].push_back(position);
        _longestKeyLength = std::max(_longestKeyLength, key.size());
        _bracesInKeys = _bracesInKeys || hasBraces(key);
        const auto& values = _terms[position].Values();
        _bracesInValues[position] = std::any_of(values.begin(), values.end(), hasBraces);
    }
}

std::span<const std::size_t> LocalizerTable::Find(std::string_view key) const
{
    // The transparent hash and comparison let the view be looked up without building a string from
    // it.
    auto found = _index.find(key);
    if (found == _index.end())
        return {};
    // The span views the vector inside the index, so it is valid only while this table lives and
    // is not rebuilt.
    return found->second;
}

std::optional<LocalizerTable> LocalizerTable::FromCSV(std::string_view csv)
{
    std::vector<std::vector<std::string>> rows;
    LocalizerUtils::ParseCSV(csv, rows);
    if (rows.empty()) {
        engine::Log::Error(std::string("[Localizer] CSV returned an empty list") + "\r\r\n\n" + "Input CSV string:" + "\r\n" + "--------"
            + "\r\n" + std::string(csv) + "\r\n" + "--------" + "\r\r\n\n");
        return std::nullopt;
    }

    // A reference into rows: the term loop below starts at row 1 and moves only those rows away,
    // so the header cells stay intact.
    const std::vector<std::string>& header = rows.front();
    std::vector<std::string> headerNames;
    headerNames.reserve(header.size());
    ColumnFinder key { "Key" };
    ColumnFinder type { "Type" };
    ColumnFinder description { "Description" };
    ColumnFinder metadata { "Metadata" };
    for (std::size_t column = 0; column < header.size(); ++column) {
        headerNames.push_back(InvariantText::Normalize(header[column]));
        const std::string& cell = headerNames.back();
        int index = static_cast<int>(column);
        key.Offer(cell, index, KEY_NAMES);
        type.Offer(cell, index, TYPE_NAMES);
        description.Offer(cell, index, DESCRIPTION_NAMES);
        metadata.Offer(cell, index, METADATA_NAMES);
    }
    if (key.index < 0) {
        engine::Log::Error("[Localizer] No 'Key' column detected. Aborting");
        return std::nullopt;
    }
    if (type.index < 0) {
        engine::Log::Error("[Localizer] No 'Type' column detected. Aborting");
        return std::nullopt;
    }

    // The last enabled row decides; without one no column is a language.
    const std::vector<std::string>* enabledRow = nullptr;
    // This search has to run before the term loop, which moves the cells out of the rows that
    // enabledRow may point to.
    for (const auto& row : rows) {
        if (!row.empty() && InvariantText::Normalize(row.front()) == LocalizerData::LANGUAGE_ENABLED_KEY)
            enabledRow = &row;
    }

    std::vector<bool> ignored(header.size(), true);
    std::vector<std::string> languages;
    for (std::size_t column = 0; column < header.size(); ++column) {
        bool commented = std::any_of(
            IGNORE_STRINGS.begin(), IGNORE_STRINGS.end(), [&](std::string_view prefix) { return headerNames[column].starts_with(prefix); });
        // A column is kept only when its header is not commented out and the enabled row says true
        // for it. A "#Notes" header is ignored even with "TRUE" below it.
        ignored[column] = commented || !enabledRow || !ReadsTrue(*enabledRow, column);
        // The first three columns never count as languages. FromRow uses the same limit and the
        // same flags, which is what keeps value n of a term in line with language n. The name is
        // stored as the header writes it, not normalised.
        if (column >= 3 && !ignored[column])
            languages.push_back(header[column]);
    }

    std::vector<LocalizerTerm> terms;
    // At least the header row exists here, so the subtraction cannot wrap around.
    terms.reserve(rows.size() - 1);
    for (std::size_t row = 1; row < rows.size(); ++row) {
        auto term = LocalizerTerm::FromRow(std::move(rows[row]), key.index, type.index, description.index, metadata.index, ignored);
        // The row that switches languages on is data about the columns, so it does not become a
        // term.
        if (term && term->Key() != LocalizerData::LANGUAGE_ENABLED_KEY)
            terms.push_back(std::move(*term));
    }
    return LocalizerTable(std::move(terms), std::move(languages));
}

} // namespace Brackle::Localisation
