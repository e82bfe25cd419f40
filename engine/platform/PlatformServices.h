#pragma once

#include "engine/platform/AchievementService.h"
#include "engine/platform/CloudSave.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/NotificationService.h"
#include "engine/platform/Preferences.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace engine {

// The platform's part of the current run: the data and cache folders and the stores. The run's
// builder (or a test) puts in what it replaces; whatever is left opens its real default (in the data
// folder) when first asked for. Every store ends with the run. Game code reaches these through
// Platform, CloudSave::Service and CredentialStore::Default.
class PlatformServices {
public:
    PlatformServices() = default;
    ~PlatformServices();
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    static PlatformServices& Current();

    // Points both folders inside `folder` (data in it, cache in folder/cache) and creates them; stores
    // that live in the data folder and were not put in open again in the new one.
    void UseDataFolder(const std::filesystem::path& folder);
    void UsePreferences(std::unique_ptr<Preferences> preferences);
    void UseHttp(std::unique_ptr<HttpClient> client);
    void UseNotifications(std::unique_ptr<NotificationService> service);
    void UseAchievements(std::unique_ptr<AchievementService> service);
    void UseCloudSave(std::unique_ptr<CloudSave> service);
    void UseCredentials(std::unique_ptr<CredentialStore> store);

    // $XDG_DATA_HOME/zofzof, else ~/.local/share/zofzof, unless a folder was put in.
    const std::filesystem::path& DataFolder();
    // The data folder of a run that is given none ($XDG_DATA_HOME/zofzof, else ~/.local/share/zofzof).
    static std::filesystem::path DefaultDataFolder();
    // $XDG_CACHE_HOME/zofzof, else ~/.cache/zofzof, unless a folder was put in.
    const std::filesystem::path& CacheFolder();
    // SQLite in the data folder (in memory when it cannot be opened). A store set aside as unreadable
    // is taken in at the first open after it: every key the open store lacks is copied from it.
    Preferences& Prefs();
    // The set-aside stores taken in by this run's open, newest first (see Prefs()), for the records
    // that choose between their copies.
    const std::vector<std::unique_ptr<Preferences>>& SetAsidePreferences();
    // libcurl with the system's certificates.
    HttpClient& Http();
    // A schedule file in the data folder.
    NotificationService& Notifications();
    // A file in the data folder.
    AchievementService& Achievements();
    // A LocalCloudSave in the data folder's "cloud" folder, so the game runs offline.
    CloudSave& Cloud();
    // The desktop keyring when one answers on the session bus, else a file in the data folder that
    // only the user can read.
    CredentialStore& Credentials();

private:
    struct Store {
        bool putIn = false; // put in by the builder, so a new data folder keeps it
    };
    template<typename T> struct Slot : Store {
        std::unique_ptr<T> service;
    };

    std::filesystem::path _dataFolder;
    std::filesystem::path _cacheFolder;
    Slot<Preferences> _preferences;
    std::vector<std::unique_ptr<Preferences>> _setAside;
    Slot<HttpClient> _http;
    Slot<NotificationService> _notifications;
    Slot<AchievementService> _achievements;
    Slot<CloudSave> _cloud;
    Slot<CredentialStore> _credentials;
};

} // namespace engine
