#pragma once

#include "localisation/LocalizerTerm.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Brackle::Localisation {

// The terms in CSV row order (the order every lookup uses) and the language names of the enabled
// language columns. Read-only once built; it keeps an index from key to table positions.
class LocalizerTable {
public:
    // Header cells are compared with these after lower-casing and trimming.
    static constexpr std::array<std::string_view, 2> KEY_NAMES { "key", "term" };
    static constexpr std::array<std::string_view, 1> TYPE_NAMES { "type" };
    static constexpr std::array<std::string_view, 3> DESCRIPTION_NAMES { "description", "desc", "info" };
    static constexpr std::array<std::string_view, 1> METADATA_NAMES { "metadata" };
    // Prefixes that comment out a column or a row.
    static constexpr std::array<std::string_view, 3> IGNORE_STRINGS { "!", "//", "#" };

    LocalizerTable() = default;
    LocalizerTable(std::vector<LocalizerTerm> terms, std::vector<std::string> languages);

    // Builds a table from the authored CSV; none (with a logged error) when it has no rows, no key
    // column or no type column.
    static std::optional<LocalizerTable> FromCSV(std::string_view csv);

    const std::vector<LocalizerTerm>& Terms() const { return _terms; }
    const std::vector<std::string>& Languages() const { return _languages; }

    // Table positions of the terms whose stored key equals `key` exactly, in table order.
    std::span<const std::size_t> Find(std::string_view key) const;
    // The length in bytes of the longest key.
    std::size_t LongestKeyLength() const { return _longestKeyLength; }
    // Whether some key holds a '{' or a '}' (then references can overlap).
    bool HasBracesInKeys() const { return _bracesInKeys; }
    // Whether some value of the term at `position` holds a '{' or a '}'.
    bool HasBracesInValues(std::size_t position) const { return _bracesInValues[position]; }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
    };

    void BuildIndex();

    std::vector<LocalizerTerm> _terms;
    std::vector<std::string> _languages;
    std::unordered_map<std::string, std::vector<std::size_t>, KeyHash, std::equal_to<>> _index;
    std::size_t _longestKeyLength = 0;
    bool _bracesInKeys = false;
    std::vector<bool> _bracesInValues;
};

} // namespace Brackle::Localisation
