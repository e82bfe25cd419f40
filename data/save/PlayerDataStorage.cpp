#include "data/save/PlayerData.h"
#include "data/save/SaveText.h"

#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/platform/CloudSave.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Platform.h"
#include "foundation/JsonSerialize.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <set>

namespace {

struct Storage {
    std::unique_ptr<PlayerData> data;
    bool initComplete = false;
    // The record's total play time at the last push (or at load).
    double lastCloudSaveTime = 0;
    bool needCloudSave = false;
    // Whether this run has looked for history photos no entry names.
    bool photosChecked = false;
    // Reused between writes: the save is written often and is large.
    std::string text;
};

Storage& State()
{
    static engine::RunLocal<Storage> storage;
    return *storage;
}

std::unique_ptr<PlayerData> Parse(std::string_view text, std::string& error, JsonSerialize::ReadReport& report)
{
    try {
        auto record = std::make_unique<PlayerData>();
        JsonSerialize::Json::Overwrite(text, *record, report, SaveText::Limits());
        record->KeepUnknownFields(report.unknownFields);
        return record;
    } catch (const std::exception& exception) {
        error = exception.what();
    }
    return nullptr;
}

// `local` is the local copy's text when it was readable: a cloud copy with the very same text has the
// same play time, so the local copy wins and the cloud one need not be parsed again.
std::unique_ptr<PlayerData> ParseCloud(
    const std::string& base64, const std::string* local, bool& sameAsLocal, JsonSerialize::ReadReport& report)
{
    sameAsLocal = false;
    if (base64.empty())
        return nullptr;
    auto bytes = engine::Crypto::Base64DecodeText(base64);
    if (!bytes)
        return nullptr;
    if (local && *bytes == *local) {
        sameAsLocal = true;
        return nullptr;
    }
    std::string error;
    return Parse(*bytes, error, report);
}

// The most a backup keeps of a record: every text in it to the save's text cap, and the whole to
// this, so that a huge damaged record cannot grow the store without bound.
constexpr std::size_t MAX_BACKUP_BYTES = 1024 * 1024;

// The text with every JSON string longer than the save's cap cut to it (at a character boundary,
// never inside an escape), and the whole cut to MAX_BACKUP_BYTES.
std::string Bounded(const std::string& text)
{
    if (text.size() <= MAX_BACKUP_BYTES)
        return text;
    std::string bounded;
    bounded.reserve(MAX_BACKUP_BYTES);
    bool inString = false;
    std::size_t stringBytes = 0;
    for (std::size_t i = 0; i < text.size() && bounded.size() < MAX_BACKUP_BYTES; ++i) {
        const char c = text[i];
        if (!inString) {
            bounded.push_back(c);
            inString = c == '"';
            stringBytes = 0;
            continue;
        }
        if (c == '"') {
            bounded.push_back(c);
            inString = false;
            continue;
        }
        // A character or an escape is kept whole or not at all.
        const auto lead = static_cast<unsigned char>(c);
        std::size_t length = 1;
        if (c == '\\')
            length = i + 1 < text.size() && text[i + 1] == 'u' ? 6 : 2;
        else if ((lead & 0xE0) == 0xC0)
            length = 2;
        else if ((lead & 0xF0) == 0xE0)
            length = 3;
        else if ((lead & 0xF8) == 0xF0)
            length = 4;
        if (stringBytes + length <= SaveText::MAX_TEXT_BYTES) {
            bounded.append(text, i, length);
            stringBytes += length;
        }
        i += length - 1;
    }
    return bounded;
}

// Keeps a text the game could not read under a backup key before anything can overwrite it. A second
// different unreadable text goes under the next numbered key, so an earlier backup is not lost.
void KeepUnreadable(std::string_view baseKey, const std::string& whole, std::string_view what = "the unreadable save")
{
    if (whole.empty())
        return;
    const std::string text = Bounded(whole);
    auto& preferences = engine::Platform::Prefs();
    constexpr int MAX_BACKUPS = 10;
    std::string key;
    for (int i = 0; i < MAX_BACKUPS; ++i) {
        key = i == 0 ? std::string(baseKey) : std::string(baseKey) + "_" + std::to_string(i + 1);
        auto existing = preferences.GetString(key);
        if (!existing)
            break;
        if (*existing == text)
            return;
    }
    preferences.SetString(key, text);
    if (preferences.Save())
        engine::Log::Warning("[PlayerData] Kept " + std::string(what) + " under \"" + key + "\"");
    else
        engine::Log::Error("[PlayerData] Could not yet write " + std::string(what) + " under \"" + key + "\" (" + preferences.Problem()
            + "); it is written with the next save");
}

// A copy that loaded only after repairs is kept aside as it was, as an unreadable one is, so that
// the next write cannot lose what the repairs left out.
void KeepRepaired(std::string_view baseKey, const std::string& text, const JsonSerialize::ReadReport& report, std::string_view copy)
{
    if (report.repairs.empty())
        return;
    std::string repairs;
    for (const std::string& repair : report.repairs)
        repairs += (repairs.empty() ? "" : "; ") + repair;
    engine::Log::Warning("[PlayerData] The " + std::string(copy) + " was repaired while loading: " + repairs);
    KeepUnreadable(baseKey, text, "the " + std::string(copy) + " as it was before its repairs");
}

// The later of two readable records: more play time, else the later last session.
bool IsNewer(const PlayerData& candidate, const PlayerData& than)
{
    if (candidate.TotalPlayTime() != than.TotalPlayTime())
        return candidate.TotalPlayTime() > than.TotalPlayTime();
    const std::vector<DateTime> a = candidate.GetSessionDates();
    const std::vector<DateTime> b = than.GetSessionDates();
    return !a.empty() && (b.empty() || b.back() < a.back());
}

// A store set aside as unreadable may hold a later save than the local one (a store once set aside
// for a disk error, and a new game started in its place): the later one is taken, and the local one
// kept as a backup.
bool TakeLaterSetAsideSave(std::string& text, std::unique_ptr<PlayerData>& local)
{
    bool taken = false;
    for (const auto& aside : engine::Platform::SetAsidePreferences()) {
        std::optional<std::string> asideText = aside->GetString(PlayerData::KEY);
        if (!asideText || *asideText == text)
            continue;
        std::string error;
        JsonSerialize::ReadReport report;
        std::unique_ptr<PlayerData> record = Parse(*asideText, error, report);
        if (!record || (local && !IsNewer(*record, *local)))
            continue;
        engine::Log::Warning("[PlayerData] A set-aside store holds a later save than the local one; it is loaded");
        KeepUnreadable(PlayerData::UNREADABLE_BACKUP_KEY, text, "the local save a later set-aside one replaced");
        KeepRepaired(PlayerData::UNREADABLE_BACKUP_KEY, *asideText, report, "set-aside save");
        text = std::move(*asideText);
        local = std::move(record);
        taken = true;
    }
    return taken;
}

// History photos that no entry names (a photo taken by a step cut short) are removed at start;
// photos named by a kept backup stay with it. An entry names its photo by the file name alone, so a
// data folder that moved keeps its photos.
void RemoveUnnamedPhotos(PlayerData& record)
{
    auto& preferences = engine::Platform::Prefs();
    // A store that cannot save may not be the player's real one: nothing is removed on its word.
    if (!preferences.Problem().empty())
        return;
    std::set<std::string> named;
    for (int i = 0; i < record.CreatureHistoryCount(); ++i)
        if (std::string name = record.GetCreatureHistoryAtIndex(i)->PhotoName(); !name.empty())
            named.insert(std::move(name));
    std::string backups;
    for (const char* base : { PlayerData::UNREADABLE_BACKUP_KEY, PlayerData::UNREADABLE_CLOUD_BACKUP_KEY })
        for (int i = 0; i < 10; ++i)
            backups += preferences.GetString(i == 0 ? std::string(base) : std::string(base) + "_" + std::to_string(i + 1), "");
    std::error_code error;
    const std::filesystem::path folder = engine::Platform::DataFolder();
    for (auto it = std::filesystem::directory_iterator(folder, error); !error && it != std::filesystem::directory_iterator();
        it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("history_", 0) != 0 || !it->is_regular_file(error))
            continue;
        // A photo's temporary file is left only by a write cut short, and is never named.
        const bool temporary = name.ends_with(".png.tmp");
        if (!temporary && (!name.ends_with(".png") || named.count(name) || backups.find(name) != std::string::npos))
            continue;
        std::error_code removed;
        std::filesystem::remove(it->path(), removed);
        engine::Log::Warning("[PlayerData] Removed the history photo " + name + ", which no entry names");
    }
}

void MakeNew(Storage& state)
{
    state.data = std::make_unique<PlayerData>();
    PlayerData::Save();
}

bool Push(Storage& state, const char* failureMessage)
{
    engine::CloudPushResult result = engine::CloudSave::Service().Push();
    if (!result.succeeded) {
        engine::Log::Error(failureMessage + result.error);
        // The write went through locally; the next write, pause or quit tries the push again.
        state.needCloudSave = true;
        return false;
    }
    return true;
}

void Load(Storage& state)
{
    auto& preferences = engine::Platform::Prefs();
    auto& cloud = engine::CloudSave::Service();
    bool takenFromSetAside = false;

    if (preferences.HasKey(PlayerData::KEY)) {
        std::string text = preferences.GetString(PlayerData::KEY).value_or(std::string());
        std::string error;
        JsonSerialize::ReadReport localReport;
        std::unique_ptr<PlayerData> local = Parse(text, error, localReport);
        if (local) {
            engine::Log::Info("[PlayerData] Data loaded \r\n");
            KeepRepaired(PlayerData::UNREADABLE_BACKUP_KEY, text, localReport, "local save");
        } else {
            engine::Log::Error("[PlayerData] Unable to deserialize data from preferences: " + error + " \r\n");
            KeepUnreadable(PlayerData::UNREADABLE_BACKUP_KEY, text);
        }
        takenFromSetAside = TakeLaterSetAsideSave(text, local);

        std::string cloudText = cloud.GetString(PlayerData::CLOUD_KEY);
        bool sameAsLocal = false;
        JsonSerialize::ReadReport cloudReport;
        std::unique_ptr<PlayerData> remote = ParseCloud(cloudText, local ? &text : nullptr, sameAsLocal, cloudReport);
        if (remote)
            KeepRepaired(PlayerData::UNREADABLE_CLOUD_BACKUP_KEY, cloudText, cloudReport, "cloud copy");
        if (sameAsLocal) {
            state.data = std::move(local);
        } else if (!remote) {
            if (local) {
                // No cloud copy at all is no failure: the local save simply stands.
                if (!cloudText.empty())
                    engine::Log::Warning("[PlayerData] Failed to parse cloud save data - taking local save. \r\n");
                state.data = std::move(local);
            } else {
                engine::Log::Warning("[PlayerData] Unable to parse both local and cloud data. Creating new save... \r\n");
                KeepUnreadable(PlayerData::UNREADABLE_CLOUD_BACKUP_KEY, cloudText);
                MakeNew(state);
            }
        } else if (!local || remote->TotalPlayTime() > local->TotalPlayTime()) {
            state.data = std::move(remote);
        } else {
            state.data = std::move(local);
        }
    } else if (std::string cloudText = cloud.GetString(PlayerData::CLOUD_KEY); !cloudText.empty()) {
        bool sameAsLocal = false;
        JsonSerialize::ReadReport cloudReport;
        std::unique_ptr<PlayerData> remote = ParseCloud(cloudText, nullptr, sameAsLocal, cloudReport);
        if (remote) {
            KeepRepaired(PlayerData::UNREADABLE_CLOUD_BACKUP_KEY, cloudText, cloudReport, "cloud copy");
            state.data = std::move(remote);
        } else {
            engine::Log::Warning("[PlayerData] No local save and failed to parse cloud data. Creating new save. \r\n");
            KeepUnreadable(PlayerData::UNREADABLE_CLOUD_BACKUP_KEY, cloudText);
            MakeNew(state);
        }
    } else {
        MakeNew(state);
        engine::Log::Info("[PlayerData] Data didn't exist. Creating new. \r\n" + JsonSerialize::Json::Serialize(*state.data));
    }

    state.lastCloudSaveTime = state.data->TotalPlayTime();
    state.initComplete = true;
    // The set-aside store is taken in once: the save it gave is written at once.
    if (takenFromSetAside)
        PlayerData::Save();
    if (!state.photosChecked) {
        state.photosChecked = true;
        RemoveUnnamedPhotos(*state.data);
    }
}

} // namespace

PlayerData& PlayerData::Data()
{
    Storage& state = State();
    if (!state.data)
        Load(state);
    return *state.data;
}

bool PlayerData::IsLoaded() { return State().data != nullptr; }

void PlayerData::Save()
{
    Storage& state = State();
    if (!state.initComplete || !state.data)
        return;
    if (SaveBatch::Defer())
        return;
    PlayerData& record = *state.data;
    record.UpdateSystemData();
    JsonSerialize::Json::SerializeInto(record, state.text, false, &record.UnknownFields());

    auto& preferences = engine::Platform::Prefs();
    preferences.SetString(KEY, state.text);
    // A failed write stays pending in the store, so the next save writes it; the player is told
    // meanwhile (SaveProblem).
    if (!preferences.Save())
        engine::Log::Error("[PlayerData] The save could not be written: " + preferences.Problem());

    auto& cloud = engine::CloudSave::Service();
    cloud.SetString(CLOUD_KEY, engine::Crypto::Base64EncodeText(state.text));
    if (record.TotalPlayTime() - state.lastCloudSaveTime >= CLOUD_SAVE_INTERVAL) {
        if (Push(state, "[PlayerData] Unable to cloud save! Exception: ")) {
            state.lastCloudSaveTime = record.TotalPlayTime();
            state.needCloudSave = false;
        }
    } else {
        state.needCloudSave = true;
    }
}

void PlayerData::ForceCloudSave()
{
    Storage& state = State();
    if (!state.needCloudSave)
        return;
    if (Push(state, "[PlayerData] Unable to force cloud save! Exception: ")) {
        state.lastCloudSaveTime = TotalPlayTime();
        state.needCloudSave = false;
    }
}

void PlayerData::Reset()
{
    Storage& state = State();
    state.data = std::make_unique<PlayerData>();
    // The new record starts its play time at 0; the old record's last push time would hold its
    // pushes back for as long as the old record had been played.
    state.lastCloudSaveTime = 0;
    Save();
    auto& cloud = engine::CloudSave::Service();
    cloud.SetString(CLOUD_KEY, "");
    Push(state, "[PlayerData] Unable to cloud save! Exception: ");
}

void PlayerData::Reload() { State().data.reset(); }

void PlayerData::Unload()
{
    Storage& state = State();
    state.data.reset();
    state.initComplete = false;
    state.lastCloudSaveTime = 0;
    state.needCloudSave = false;
    state.photosChecked = false;
}

bool PlayerData::IsCloudSavePending() { return State().needCloudSave; }

void PlayerData::TakeBackToStored() noexcept
{
    Storage& state = State();
    if (!state.initComplete || !state.data)
        return;
    try {
        const std::optional<std::string> stored = engine::Platform::Prefs().GetString(KEY);
        std::string error;
        JsonSerialize::ReadReport report;
        // Nothing written yet: a start now would make a new record.
        std::unique_ptr<PlayerData> record = stored ? Parse(*stored, error, report) : std::make_unique<PlayerData>();
        if (!record) {
            engine::Log::Error("[PlayerData] A step ended by an error and the stored record could not be read back: " + error);
            return;
        }
        // Play time runs on between writes and belongs to no step.
        record->_playData = state.data->_playData;
        // Copied into the loaded record rather than replacing it: what points into it (a device's
        // creature) keeps pointing at the same parts.
        *state.data = *record;
        engine::Log::Warning("[PlayerData] A step ended by an error; the record was taken back to the last one written");
    } catch (const std::exception& exception) {
        engine::Log::Error(std::string("[PlayerData] A step ended by an error and could not be taken back: ") + exception.what());
    }
}

void PlayerData::KeepBackupBeforeRepair(std::string_view repair)
{
    engine::Log::Warning(std::string(repair));
    if (std::optional<std::string> stored = engine::Platform::Prefs().GetString(KEY))
        KeepUnreadable(UNREADABLE_BACKUP_KEY, *stored, "the save as it was before a repair");
}
