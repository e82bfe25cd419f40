/*
 * Settles the run's data and cache folders and opens each store when it is first asked for, unless
 * one was put in before. A service getter that finds its slot empty builds the default there and
 * answers a reference into the slot; defaults kept in files go through DataFolder(), which settles
 * and creates that folder first. Opening the preferences also copies in values from stores set
 * aside earlier. UseDataFolder() drops every default but the HTTP client, so references to those
 * defaults taken before it must not be used after it.
 */
#include "engine/platform/PlatformServices.h"

#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/platform/CurlHttpClient.h"
#include "engine/platform/FileCredentialStore.h"
#include "engine/platform/LocalCloudSave.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/ResolvedFolder.h"
#include "engine/platform/SecretServiceCredentialStore.h"
#include "engine/platform/SqlitePreferences.h"

#include <cstdlib>

namespace engine {

namespace {

std::filesystem::path XdgFolder(const char* variable, const char* fallbackUnderHome)
{
    // Only an absolute value counts: "/srv/d" gives /srv/d/zofzof, while "data" or an empty value
    // is passed over for the fallback under HOME.
    if (const char* value = std::getenv(variable); value && *value == '/')
        return std::filesystem::path(value) / "zofzof";
    const char* home = std::getenv("HOME");
    // With HOME unset or empty the temporary folder stands in, so the caller still gets a path.
    std::filesystem::path base = home && *home ? std::filesystem::path(home) : std::filesystem::temp_directory_path();
    return base / fallbackUnderHome / "zofzof";
}

// A folder that exists already is no error. A failure is logged but not returned, so callers go on
// with a path that may not exist.
void Ensure(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        Log::Error("[Platform] Could not create " + folder.string() + ": " + error.message());
}

template<typename Slot, typename T> void PutIn(Slot& slot, std::unique_ptr<T> service)
{
    slot.service = std::move(service);
    // Read from the slot, since the argument is empty after the move. Putting in null thus clears
    // the mark too, and the next getter opens the default.
    slot.putIn = static_cast<bool>(slot.service);
}

template<typename Slot> void DropDefault(Slot& slot)
{
    if (!slot.putIn)
        slot.service.reset();
}

} // namespace

PlatformServices::~PlatformServices()
{
    // Stores that write into others' folders go before the folders' own stores; the client last.
    _notifications.service.reset();
    _achievements.service.reset();
    _cloud.service.reset();
    _credentials.service.reset();
    _preferences.service.reset();
    // Left to themselves the members would end in reverse order of declaration, with the client
    // ahead of the preferences.
    _http.service.reset();
}

PlatformServices& PlatformServices::Current()
{
    static RunLocal<PlatformServices> services;
    return *services;
}

void PlatformServices::UseDataFolder(const std::filesystem::path& folder)
{
    _dataFolder = folder;
    _cacheFolder = folder / "cache";
    Ensure(_dataFolder);
    Ensure(_cacheFolder);
    DropDefault(_preferences);
    // The list belongs to the store dropped above; opening the default in the new folder fills it
    // again.
    _setAside.clear();
    DropDefault(_notifications);
    DropDefault(_achievements);
    DropDefault(_cloud);
    DropDefault(_credentials);
}

void PlatformServices::UsePreferences(std::unique_ptr<Preferences> preferences) { PutIn(_preferences, std::move(preferences)); }
void PlatformServices::UseHttp(std::unique_ptr<HttpClient> client) { PutIn(_http, std::move(client)); }
void PlatformServices::UseNotifications(std::unique_ptr<NotificationService> service) { PutIn(_notifications, std::move(service)); }
void PlatformServices::UseAchievements(std::unique_ptr<AchievementService> service) { PutIn(_achievements, std::move(service)); }
void PlatformServices::UseCloudSave(std::unique_ptr<CloudSave> service) { PutIn(_cloud, std::move(service)); }
void PlatformServices::UseCredentials(std::unique_ptr<CredentialStore> store) { PutIn(_credentials, std::move(store)); }

const std::filesystem::path& PlatformServices::DataFolder()
{
    // An empty path means not settled yet. The environment is read once, and later changes to it
    // do not move the folder.
    if (_dataFolder.empty()) {
        const std::filesystem::path folder = DefaultDataFolder();
        Ensure(folder);
        // The folder the kernel opens, as the program settles a folder given on its command line.
        _dataFolder = ResolvedFolder(folder);
    }
    return _dataFolder;
}

std::filesystem::path PlatformServices::DefaultDataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }

const std::filesystem::path& PlatformServices::CacheFolder()
{
    if (_cacheFolder.empty()) {
        _cacheFolder = XdgFolder("XDG_CACHE_HOME", ".cache");
        Ensure(_cacheFolder);
    }
    return _cacheFolder;
}

namespace {

// The set-aside files a store has taken in, one name a line.
constexpr const char* SET_ASIDE_TAKEN_KEY = "preferences_set_aside_taken";

// Copies into `store` every key it lacks from the set-aside stores beside `file` that it has not
// taken in before; answers those stores, newest first.
std::vector<std::unique_ptr<Preferences>> TakeInSetAside(SqlitePreferences& store, const std::filesystem::path& file)
{
    std::vector<std::unique_ptr<Preferences>> taken;
    std::string names = store.GetString(SET_ASIDE_TAKEN_KEY, "");
    bool changed = false;
    for (const std::filesystem::path& aside : SqlitePreferences::SetAside(file)) {
        const std::string name = aside.filename().string();
        // The line breaks on both sides make only whole names match: with "p.12" recorded, "p.1"
        // is still new although it is part of that text.
        if (("\n" + names + "\n").find("\n" + name + "\n") != std::string::npos)
            continue;
        // Recorded before the file is read, so one that yields nothing is not tried again at each
        // start.
        names += (names.empty() ? "" : "\n") + name;
        changed = true;
        std::unique_ptr<MemoryPreferences> values = SqlitePreferences::ReadSetAside(aside);
        if (!values) {
            Log::Warning("[Platform] Nothing could be read from the set-aside store " + aside.string());
            continue;
        }
        int copied = 0;
        for (const auto& [key, value] : values->Values()) {
            // The open store's own value wins, and among the set-aside stores the newest: a key
            // copied from it is already there when an older one is reached.
            if (store.HasKey(key))
                continue;
            if (const auto* text = std::get_if<std::string>(&value))
                store.SetString(key, *text);
            else if (const auto* number = std::get_if<int>(&value))
                store.SetInt(key, *number);
            else
                store.SetFloat(key, std::get<float>(value));
            ++copied;
        }
        Log::Warning(
            "[Platform] Took in the set-aside store " + aside.string() + ": " + std::to_string(copied) + " values the store lacked");
        taken.push_back(std::move(values));
    }
    if (changed) {
        // Written after the loop, because a set-aside store may hold this key itself and its list
        // may have been copied in above. One Save() then writes the values and the list together,
        // so an interrupted start leaves neither and the next takes the files in again.
        store.SetString(SET_ASIDE_TAKEN_KEY, names);
        if (!store.Save())
            Log::Error("[Platform] Could not write what was taken in from the set-aside stores: " + store.Problem());
    }
    return taken;
}

} // namespace

const std::vector<std::unique_ptr<Preferences>>& PlatformServices::SetAsidePreferences()
{
    // Called for its effect: opening the default store fills the list. A store that was put in
    // leaves the list as it is.
    Prefs();
    return _setAside;
}

Preferences& PlatformServices::Prefs()
{
    if (!_preferences.service) {
        const std::filesystem::path file = DataFolder() / "preferences.db";
        std::unique_ptr<SqlitePreferences> opened = SqlitePreferences::Open(file);
        // Done before the move below, while `opened` still holds the store as the SQLite type.
        if (opened)
            _setAside = TakeInSetAside(*opened, file);
        _preferences.service = std::move(opened);
        if (!_preferences.service) {
            Log::Error("[Platform] Keeping preferences in memory only");
            auto memory = std::make_unique<MemoryPreferences>();
            memory->SetProblem("no save file could be opened in " + DataFolder().string());
            _preferences.service = std::move(memory);
        }
    }
    return *_preferences.service;
}

HttpClient& PlatformServices::Http()
{
    if (!_http.service)
        _http.service = std::make_unique<CurlHttpClient>();
    return *_http.service;
}

NotificationService& PlatformServices::Notifications()
{
    if (!_notifications.service) {
        std::error_code error;
        // The link gives the running program's absolute path, which a timer needs as it starts the
        // program from another folder. With the error code a failed read gives an empty path
        // instead of throwing.
        std::string program = std::filesystem::read_symlink("/proc/self/exe", error).string();
        auto handover = std::make_unique<ReminderHandover>(DataFolder(), program, ServiceManagerCommands::FromEnvironment());
        // Building the service reads the schedule file at once but leaves armed timers alone;
        // stopping them is TakeBack()'s part.
        _notifications.service = std::make_unique<LocalNotificationService>(
            (DataFolder() / "notifications.json").string(), std::make_unique<LibnotifyNotifier>(), std::move(handover));
    }
    return *_notifications.service;
}

AchievementService& PlatformServices::Achievements()
{
    if (!_achievements.service)
        _achievements.service = std::make_unique<LocalAchievementService>((DataFolder() / "achievements.json").string());
    return *_achievements.service;
}

CloudSave& PlatformServices::Cloud()
{
    if (!_cloud.service)
        _cloud.service = std::make_unique<LocalCloudSave>(DataFolder() / "cloud");
    return *_cloud.service;
}

CredentialStore& PlatformServices::Credentials()
{
    if (!_credentials.service) {
        // Asked only when the slot is empty, so one choice holds until UseDataFolder() drops it,
        // the keyring store included, and the next call asks again.
        if (SecretServiceCredentialStore::IsAvailable())
            _credentials.service = std::make_unique<SecretServiceCredentialStore>();
        else
            _credentials.service = std::make_unique<FileCredentialStore>(DataFolder() / "credentials.json");
    }
    return *_credentials.service;
}

} // namespace engine
