/*
 * Serves the static lookups from one shared table slot and the player's stored language. Data
 * fills the slot from the packaged resource on demand, and DataOrEmpty puts an empty table in its
 * place when there is none, so lookups need no null test. Lookups that depend on the language but
 * are given no index take the current one from LocalizerUserData. Language changes go through
 * TrySetLanguage, which stores the language's name and then raises the two events.
 */
#include "localisation/Localizer.h"

#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/resources/Resources.h"
#include "localisation/InvariantText.h"
#include "localisation/LocalizerData.h"
#include "localisation/LocalizerUserData.h"
#include "localisation/SystemLanguage.h"

#include <algorithm>

using Brackle::Localisation::InvariantText;
using Brackle::Localisation::LocalizerData;
using Brackle::Localisation::LocalizerUserData;

namespace {

// The loaded table and the mark of a failed parse. With no table and no mark, the next access
// tries to load.
struct DataSlot {
    std::unique_ptr<LocalizerData> data;
    // Set once the asset was found but could not be read: it is reported once and not read again.
    bool unreadable = false;
};

DataSlot& Slot()
{
    static engine::RunLocal<DataSlot> slot;
    return *slot;
}

// What lookups read while the asset is missing: an empty table with the default missing-term text.
const LocalizerData& DataOrEmpty()
{
    static const LocalizerData empty;
    // Asked anew on each call, so a table that is loaded or set later is picked up by the next
    // lookup.
    LocalizerData* data = Localizer::Data();
    return data ? *data : empty;
}

} // namespace

// Returns the table in the slot, loading it first if need be. When the asset is not found or its
// text does not load, the slot stays untouched and the next access tries again. A parse failure
// sets the mark, and null is returned from then on until SetData clears it.
LocalizerData* Localizer::Data()
{
    auto& slot = Slot();
    if (slot.data)
        return slot.data.get();
    if (slot.unreadable)
        return nullptr;
    // Locate first: a missing asset is reported once at start-up, not on every lookup.
    if (!engine::Resources::Locate(LocalizerData::RESOURCES_PATH, { ".txt", ".json", ".csv", ".bytes" }))
        return nullptr;
    auto text = engine::Resources::LoadText(LocalizerData::RESOURCES_PATH);
    if (!text)
        return nullptr;
    std::string error;
    auto data = LocalizerData::FromJson(*text, &error);
    if (!data) {
        engine::Log::Error("[Localizer] The term table \"" + std::string(LocalizerData::RESOURCES_PATH) + "\" could not be read: " + error);
        slot.unreadable = true;
        return nullptr;
    }
    // The table moves to the heap, so the pointer handed out stays the same until SetData replaces
    // it.
    slot.data = std::make_unique<LocalizerData>(std::move(*data));
    return slot.data.get();
}

void Localizer::SetData(std::unique_ptr<LocalizerData> data)
{
    // This destroys the previous table, so pointers taken from Data() earlier must not be used
    // afterwards.
    Slot().data = std::move(data);
    // Clearing the mark lets a null table be loaded afresh even after a failed parse.
    Slot().unreadable = false;
    // The cached language index belongs to the old table.
    LocalizerUserData::ReleaseInstance();
}

std::string Localizer::GetTerm(std::string_view key) { return GetTermWithLanguageIndex(key, CurrentLanguageIndex()); }

std::string Localizer::GetTermWithLanguageIndex(std::string_view key, int languageIndex)
{
    return DataOrEmpty().GetTermWithLanguageIndex(key, languageIndex);
}

std::optional<std::string> Localizer::GetResourcePath(std::string_view key)
{
    // Asks for the value itself and not through GetTerm, whose missing-term text would be taken
    // for a path.
    auto value = DataOrEmpty().FindTermValue(key, CurrentLanguageIndex());
    if (!value)
        return std::nullopt;
    if (!engine::Resources::IsSafePath(*value)) {
        engine::Log::Warning(
            "[Localizer] Term '" + std::string(key) + "' names a resource outside the packaged resources: '" + *value + "'");
        return std::nullopt;
    }
    return value;
}

bool Localizer::DoesTermExist(std::string_view key) { return DataOrEmpty().DoesTermExist(key); }

bool Localizer::DoesGroupExist(std::string_view path) { return DataOrEmpty().DoesGroupExist(path); }

std::vector<std::string> Localizer::GetAllTermKeys() { return DataOrEmpty().GetAllTermKeys(); }

Localizer::FieldType Localizer::GetTermType(std::string_view key) { return DataOrEmpty().GetTermType(key); }

std::string Localizer::GetTermMetadata(std::string_view key) { return DataOrEmpty().GetTermMetadata(key); }

std::string Localizer::GetReplacementText(std::string_view text) { return GetReplacementText(text, CurrentLanguageIndex()); }

std::string Localizer::GetReplacementText(std::string_view text, int languageIndex)
{
    return DataOrEmpty().ProcessReplacements(text, languageIndex);
}

std::string Localizer::CurrentLanguageName() { return LocalizerUserData::Instance().Language(); }

int Localizer::CurrentLanguageIndex() { return LocalizerUserData::Instance().LanguageIndex(); }

int Localizer::GetLanguageIndex(std::string_view name) { return DataOrEmpty().GetLanguageIndex(name); }

std::vector<std::string> Localizer::GetLanguageNames() { return DataOrEmpty().GetLanguageNames(); }

std::vector<std::string> Localizer::GetNativeLanguageNames() { return DataOrEmpty().GetNativeLanguageNames(); }

Localizer::Direction Localizer::GetLanguageDirection() { return GetLanguageDirection(CurrentLanguageIndex()); }

Localizer::Direction Localizer::GetLanguageDirection(int languageIndex) { return DataOrEmpty().GetLanguageDirection(languageIndex); }

engine::ui::TextDirection Localizer::GetTextDirection() { return GetTextDirection(CurrentLanguageIndex()); }

engine::ui::TextDirection Localizer::GetTextDirection(int languageIndex)
{
    return GetLanguageDirection(languageIndex) == Direction::RightToLeft ? engine::ui::TextDirection::RightToLeft
                                                                         : engine::ui::TextDirection::LeftToRight;
}

void Localizer::SetLanguage(int languageIndex) { TrySetLanguage(languageIndex); }

bool Localizer::TrySetLanguage(int languageIndex)
{
    const auto& names = DataOrEmpty().GetLanguageNames();
    // With five languages, 0 to 4 pass; with an empty list every index is refused. This check also
    // guards the subscript below.
    if (languageIndex < 0 || static_cast<std::size_t>(languageIndex) >= names.size()) {
        engine::Log::Warning("[Localizer] Language index " + std::to_string(languageIndex) + " is outside the "
            + std::to_string(names.size()) + " languages of the table; keeping the current language");
        return false;
    }
    // The choice is stored before either event is raised, because handlers look terms up in the
    // current language. Choosing the language that is already current is not filtered out and
    // raises both events again.
    LocalizerUserData::Instance().SetLanguage(names[static_cast<std::size_t>(languageIndex)]);
    OnLanguageChangedInternalEvent.Raise();
    OnLanguageChangedEvent.Raise();
    return true;
}

bool Localizer::TrySetLanguageToSystemLanguage()
{
    std::string device = InvariantText::ToLower(Brackle::Localisation::SystemLanguage::Name());
    // A device without a known language matches nothing (not even an empty header).
    if (device.empty())
        return false;
    std::vector<std::string> names = GetLanguageNames();
    for (std::size_t index = 0; index < names.size(); ++index) {
        std::string name = InvariantText::ToLower(names[index]);
        // Spaces and parentheses are taken out of the table's name only, so "Chinese (Simplified)"
        // becomes "chinesesimplified" and matches a device name written as one word. The first
        // match in table order wins.
        std::erase_if(name, [](char c) { return c == ' ' || c == '(' || c == ')'; });
        if (name == device)
            return TrySetLanguage(static_cast<int>(index));
    }
    // Reached when no name matched in full. A device set to "chinesetraditional", with only
    // "Chinese (Simplified)" in the table, still gets the first language whose name contains
    // "chinese". Other languages have no such second attempt and leave the current choice alone.
    if (device.find("chinese") != std::string::npos) {
        for (std::size_t index = 0; index < names.size(); ++index) {
            if (InvariantText::ToLower(names[index]).find("chinese") != std::string::npos)
                return TrySetLanguage(static_cast<int>(index));
        }
    }
    return false;
}
