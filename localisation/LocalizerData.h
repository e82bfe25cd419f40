#pragma once

#include "localisation/Localizer.h"
#include "localisation/LocalizerTable.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brackle::Localisation {

// The packaged term table "localizer_data" with its missing-term setting. The game only reads it;
// the importer builds it from the authored CSV.
class LocalizerData {
public:
    static constexpr std::string_view RESOURCES_PATH = "localizer_data";
    static constexpr std::string_view LANGUAGE_ENABLED_KEY = "language/enabled";
    static constexpr std::string_view LANGUAGE_NAME_KEY = "language/name";
    static constexpr std::string_view LANGUAGE_DIRECTION_KEY = "language/direction";

    // Whether the packaged asset could be loaded.
    static bool IsInitialized();

    // The packaged form: a JSON object with "_table", "_missingTermMode" and "_missingTermCustomString".
    // None, with the reason in `error`, when the text is not such an object.
    static std::optional<LocalizerData> FromJson(std::string_view json, std::string* error = nullptr);
    std::string ToJson() const;

    const LocalizerTable& Table() const { return _table; }
    void SetTable(LocalizerTable table) { _table = std::move(table); }
    // Replaces the table with the one built from the CSV; a CSV that yields none keeps the old table (false).
    bool SetTableDataWithCSV(std::string_view csv);

    Localizer::MissingTermMode GetMissingTermMode() const { return _missingTermMode; }
    void SetMissingTermMode(Localizer::MissingTermMode mode) { _missingTermMode = mode; }
    const std::string& GetMissingTermCustomString() const { return _missingTermCustomString; }
    void SetMissingTermCustomString(std::string text) { _missingTermCustomString = std::move(text); }

    // The text a lookup gives for a missing term, by the missing-term mode.
    std::string GetMissingTermOutput() const;
    // Term references ("{key}") of the text passed in, then the global replacements, in that language.
    std::string ProcessReplacements(std::string_view text, int languageIndex) const;

    // Keys are lower-cased before they are compared.
    std::string GetTermWithLanguageIndex(std::string_view key, int languageIndex) const;
    // The value GetTermWithLanguageIndex finds; none where it would give the missing-term text.
    std::optional<std::string> FindTermValue(std::string_view key, int languageIndex) const;
    bool DoesTermExist(std::string_view key) const;
    bool DoesGroupExist(std::string_view path) const;
    std::vector<std::string> GetAllTermKeys() const;
    Localizer::FieldType GetTermType(std::string_view key) const;
    std::string GetTermMetadata(std::string_view key) const;
    int GetLanguageIndex(std::string_view name) const;
    const std::vector<std::string>& GetLanguageNames() const { return _table.Languages(); }
    std::vector<std::string> GetNativeLanguageNames() const;
    Localizer::Direction GetLanguageDirection(int languageIndex) const;

private:
    // The first term with the key whose value at `languageIndex` is not empty; null when none.
    const std::string* FindValue(std::string_view storedKey, int languageIndex) const;
    const LocalizerTerm* FindFirst(std::string_view key) const;
    // The text with its term references expanded, one pass over the terms it names.
    std::string ExpandReferences(std::string_view original, int languageIndex) const;
    // The same by replacing every referenced term's "{key}" in table order, for references that
    // overlap or values that hold braces themselves.
    std::string ExpandReferencesInTableOrder(std::string_view original, int languageIndex) const;

    LocalizerTable _table;
    Localizer::MissingTermMode _missingTermMode = Localizer::MissingTermMode::DefaultString;
    std::string _missingTermCustomString { Localizer::DEFAULT_MISSING_TERM_STRING };
};

} // namespace Brackle::Localisation
