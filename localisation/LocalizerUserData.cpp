/*
 * Keeps one language choice in memory and mirrors it to the preferences store as JSON. Instance
 * fills the shared slot on first use, from the store if possible and through Reset otherwise. The
 * name is what counts; the index is derived from it through the localiser and forgotten whenever
 * the name changes.
 */
#include "localisation/LocalizerUserData.h"

#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/platform/Platform.h"
#include "localisation/Localizer.h"

#include <nlohmann/json.hpp>

namespace Brackle::Localisation {

namespace {

std::unique_ptr<LocalizerUserData>& Slot()
{
    static engine::RunLocal<std::unique_ptr<LocalizerUserData>> instance;
    return *instance;
}

} // namespace

LocalizerUserData& LocalizerUserData::Instance()
{
    auto& instance = Slot();
    if (!instance) {
        if (DoesDataExist())
            instance = Load();
        // Covers both a missing record and a failed Load, and fills the slot, so the dereference
        // below has an object.
        if (!instance)
            Reset();
    }
    return *instance;
}

std::unique_ptr<LocalizerUserData> LocalizerUserData::Load()
{
    auto text = engine::Platform::Prefs().GetString(DATA_KEY);
    try {
        // Thrown inside the try block so that a wrong kind of record ends in the same warning and
        // null result as a parse error.
        if (!text)
            throw std::runtime_error("the record is not a text");
        auto json = nlohmann::json::parse(*text);
        if (!json.is_object())
            throw std::runtime_error("the record is not an object");
        std::unique_ptr<LocalizerUserData> record(new LocalizerUserData());
        // A missing or null name leaves the choice empty. A name of another type, such as a
        // number, makes get throw, and the whole record is rejected.
        if (auto language = json.find("_language"); language != json.end() && !language->is_null())
            record->_language = language->get<std::string>();
        // The index is always worked out from the name after a load.
        record->_languageIndex = -1;
        return record;
    } catch (const std::exception& exception) {
        engine::Log::Warning(
            std::string("[Localizer] The saved language choice could not be read (") + exception.what() + "); it is reset");
        return nullptr;
    }
}

void LocalizerUserData::Reset()
{
    // Destroys the previous record, so a reference obtained earlier from Instance must not be used
    // afterwards. The same holds for ReleaseInstance.
    Slot().reset(new LocalizerUserData());
    Slot()->Save();
}

bool LocalizerUserData::DoesDataExist() { return engine::Platform::Prefs().HasKey(DATA_KEY); }

void LocalizerUserData::ReleaseInstance() { Slot().reset(); }

int LocalizerUserData::LanguageIndex()
{
    // A negative index means not worked out yet.
    if (_languageIndex >= 0)
        return _languageIndex;
    int index = Localizer::GetLanguageIndex(_language);
    // Without a table the answer is only a fallback; the table may load on a later access.
    if (Localizer::Data())
        _languageIndex = index;
    return index;
}

void LocalizerUserData::SetLanguage(std::string_view name)
{
    engine::Log::Info("[Localizer] Setting language to '" + std::string(name) + "'");
    _language = name;
    // Cleared before Save, so the old language's index is neither stored nor returned by the next
    // LanguageIndex call.
    _languageIndex = -1;
    Save();
}

bool LocalizerUserData::Save() const
{
    nlohmann::ordered_json json;
    json["_language"] = _language;
    json["_languageIndex"] = _languageIndex;
    auto& preferences = engine::Platform::Prefs();
    // Invalid UTF-8 in the name is written as replacement characters; the default handler would
    // throw here. The -1 gives compact output on one line.
    preferences.SetString(DATA_KEY, json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    return preferences.Save();
}

} // namespace Brackle::Localisation
