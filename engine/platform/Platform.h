#pragma once

#include "engine/platform/AchievementService.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/NotificationService.h"
#include "engine/platform/Preferences.h"

#include <filesystem>
#include <memory>

namespace engine {

// The one place game code reaches the platform's stores and folders; tests replace them.
class Platform {
public:
    // The player's data folder ($XDG_DATA_HOME/zofzof, else ~/.local/share/zofzof) unless overridden.
    static const std::filesystem::path& DataFolder();
    // The cache folder ($XDG_CACHE_HOME/zofzof, else ~/.cache/zofzof) unless overridden.
    static const std::filesystem::path& CacheFolder();
    // Points both folders inside `folder` (data in it, cache in folder/cache); creates them.
    static void SetDataFolder(const std::filesystem::path& folder);

    // The preferences store; opened in the data folder on first use.
    static Preferences& Prefs();
    static void SetPreferences(std::unique_ptr<Preferences> preferences);

    // The HTTP client; libcurl with the system's certificates unless replaced.
    static HttpClient& Http();
    static void SetHttp(std::unique_ptr<HttpClient> client);

    // Local notifications; a schedule file in the data folder unless replaced.
    static NotificationService& Notifications();
    static void SetNotifications(std::unique_ptr<NotificationService> service);

    // The achievements service; a file in the data folder unless replaced.
    static AchievementService& Achievements();
    static void SetAchievements(std::unique_ptr<AchievementService> service);

    // Drops every replaced service and folder so the next use opens the defaults again.
    static void Reset();
};

} // namespace engine
