#include "engine/platform/Platform.h"

#include "engine/core/Log.h"
#include "engine/platform/CurlHttpClient.h"
#include "engine/platform/SqlitePreferences.h"

#include <cstdlib>

namespace engine {

namespace {

struct PlatformState {
    std::filesystem::path dataFolder;
    std::filesystem::path cacheFolder;
    std::unique_ptr<Preferences> preferences;
    std::unique_ptr<HttpClient> http;
    std::unique_ptr<NotificationService> notifications;
    std::unique_ptr<AchievementService> achievements;
};

PlatformState& State()
{
    static PlatformState state;
    return state;
}

std::filesystem::path XdgFolder(const char* variable, const char* fallbackUnderHome)
{
    if (const char* value = std::getenv(variable); value && *value == '/')
        return std::filesystem::path(value) / "zofzof";
    const char* home = std::getenv("HOME");
    std::filesystem::path base = home && *home ? std::filesystem::path(home) : std::filesystem::temp_directory_path();
    return base / fallbackUnderHome / "zofzof";
}

void Ensure(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        Log::Error("[Platform] Could not create " + folder.string() + ": " + error.message());
}

} // namespace

const std::filesystem::path& Platform::DataFolder()
{
    auto& state = State();
    if (state.dataFolder.empty()) {
        state.dataFolder = XdgFolder("XDG_DATA_HOME", ".local/share");
        Ensure(state.dataFolder);
    }
    return state.dataFolder;
}

const std::filesystem::path& Platform::CacheFolder()
{
    auto& state = State();
    if (state.cacheFolder.empty()) {
        state.cacheFolder = XdgFolder("XDG_CACHE_HOME", ".cache");
        Ensure(state.cacheFolder);
    }
    return state.cacheFolder;
}

void Platform::SetDataFolder(const std::filesystem::path& folder)
{
    auto& state = State();
    state.dataFolder = folder;
    state.cacheFolder = folder / "cache";
    Ensure(state.dataFolder);
    Ensure(state.cacheFolder);
    // Stores that live in the data folder open again in the new one.
    state.preferences.reset();
    state.notifications.reset();
    state.achievements.reset();
}

Preferences& Platform::Prefs()
{
    auto& state = State();
    if (!state.preferences) {
        state.preferences = SqlitePreferences::Open(DataFolder() / "preferences.db");
        if (!state.preferences) {
            Log::Error("[Platform] Keeping preferences in memory only");
            state.preferences = std::make_unique<MemoryPreferences>();
        }
    }
    return *state.preferences;
}

void Platform::SetPreferences(std::unique_ptr<Preferences> preferences) { State().preferences = std::move(preferences); }

HttpClient& Platform::Http()
{
    auto& state = State();
    if (!state.http)
        state.http = std::make_unique<CurlHttpClient>();
    return *state.http;
}

void Platform::SetHttp(std::unique_ptr<HttpClient> client) { State().http = std::move(client); }

NotificationService& Platform::Notifications()
{
    auto& state = State();
    if (!state.notifications)
        state.notifications = std::make_unique<LocalNotificationService>((DataFolder() / "notifications.json").string());
    return *state.notifications;
}

void Platform::SetNotifications(std::unique_ptr<NotificationService> service) { State().notifications = std::move(service); }

AchievementService& Platform::Achievements()
{
    auto& state = State();
    if (!state.achievements)
        state.achievements = std::make_unique<LocalAchievementService>((DataFolder() / "achievements.json").string());
    return *state.achievements;
}

void Platform::SetAchievements(std::unique_ptr<AchievementService> service) { State().achievements = std::move(service); }

void Platform::Reset()
{
    auto& state = State();
    state.notifications.reset();
    state.achievements.reset();
    state.preferences.reset();
    state.http.reset();
    state.dataFolder.clear();
    state.cacheFolder.clear();
}

} // namespace engine
