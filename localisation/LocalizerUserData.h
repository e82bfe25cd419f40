#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Brackle::Localisation {

// The player's language choice, saved in the preferences store under DATA_KEY as one JSON object
// {"_language": name, "_languageIndex": -1} and flushed at once on every change.
class LocalizerUserData {
public:
    static constexpr std::string_view DATA_KEY = "brackle.localisation";

    // The single record, read from the store on first use. A missing record is created and saved at
    // once; an unreadable one is logged and replaced by a new one.
    static LocalizerUserData& Instance();
    // Replaces the record with an empty choice (index -1) and saves it.
    static void Reset();
    // Whether the store holds a record.
    static bool DoesDataExist();
    // Forgets the record in memory so that the next use reads the store again (after the store is replaced).
    static void ReleaseInstance();

    // The chosen language's name as the table header writes it; empty when none was chosen.
    const std::string& Language() const { return _language; }
    // The chosen language's index in the table, worked out from the name once and cached in memory.
    int LanguageIndex();
    // Stores the name, forgets the cached index and saves.
    void SetLanguage(std::string_view name);
    // Writes the record and flushes the store; false when the store refused it.
    bool Save() const;

private:
    LocalizerUserData() = default;
    static std::unique_ptr<LocalizerUserData> Load();

    std::string _language;
    int _languageIndex = -1;
};

} // namespace Brackle::Localisation
