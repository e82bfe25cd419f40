/*
 * Keeps one settings record in memory and mirrors it as JSON in the platform preferences. Data()
 * creates the record on first use, and the setters then run PushChanges and Save in that order, so
 * listeners see a change before it is written.
 */
#include "foundation/settings/SettingsData.h"

#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/platform/Platform.h"
#include "foundation/JsonSerialize.h"
#include "foundation/sequencing/UIGraphicBoil.h"

#include <memory>

namespace {

// Returns the pointer itself by reference, so that Data() can fill it and Reload() can empty it.
std::unique_ptr<SettingsData>& Instance()
{
    static engine::RunLocal<std::unique_ptr<SettingsData>> instance;
    return *instance;
}

} // namespace

SettingsData& SettingsData::Data()
{
    auto& instance = Instance();
    if (instance)
        return *instance;

    auto& preferences = engine::Platform::Prefs();
    if (auto text = preferences.GetString(KEY)) {
        try {
            // Reads into a separate object, so a parse error drops the half-read record and leaves
            // the instance empty for the defaults below.
            auto loaded = std::make_unique<SettingsData>();
            JsonSerialize::Json::Overwrite(*text, *loaded);
            // Stored before the push, so a handler that calls Data() gets this record instead of
            // starting another load.
            instance = std::move(loaded);
            instance->PushChanges();
        } catch (const JsonSerialize::JsonError& error) {
            engine::Log::Warning(std::string("[SettingsData] Unable to read the stored settings: ") + error.what());
        }
    }
    if (!instance) {
        instance = std::make_unique<SettingsData>();
        instance->Save();
    }
    engine::Log::Info("[SettingsData] Data loaded: \n" + JsonSerialize::Json::Serialize(*instance));
    return *instance;
}

// Destroys the record: references kept from Data() and subscriptions to its event end with it, so
// both must be obtained again.
void SettingsData::Reload() { Instance().reset(); }

void SettingsData::PushChanges()
{
    // The comparison matters because the setter raises its event on every call, which would
    // rebuild every enabled jittering graphic for unrelated settings.
    if (_graphicJitterEnabled != UIGraphicBoil::IsEnabledGlobal())
        UIGraphicBoil::SetIsEnabledGlobal(_graphicJitterEnabled);
    if (OnSettingsChangedEvent.HasListeners())
        OnSettingsChangedEvent.Raise();
}

void SettingsData::Save()
{
    std::string text = JsonSerialize::Json::Serialize(*this);
    auto& preferences = engine::Platform::Prefs();
    preferences.SetString(KEY, text);
    // A failed write is only logged; the new values stay in effect in memory.
    if (!preferences.Save()) {
        engine::Log::Error("[SettingsData] The settings could not be written: " + preferences.Problem());
        return;
    }
    engine::Log::Info("[SettingsData] Data Saved: \n" + text);
}
