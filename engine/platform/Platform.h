#pragma once

#include "engine/platform/AchievementService.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/NotificationService.h"
#include "engine/platform/Preferences.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace engine {

// The one place game code reaches the platform's stores and folders: those of the current run
// (PlatformServices), which the run's builder or a test replaces.
class Platform {
public:
    // The player's data folder ($XDG_DATA_HOME/zofzof, else ~/.local/share/zofzof) unless replaced.
    static const std::filesystem::path& DataFolder();
    // The cache folder ($XDG_CACHE_HOME/zofzof, else ~/.cache/zofzof) unless replaced.
    static const std::filesystem::path& CacheFolder();
    // The preferences store; opened in the data folder on first use.
    static Preferences& Prefs();
    // The stores found set aside as unreadable and taken in by this run's open, newest first.
    static const std::vector<std::unique_ptr<Preferences>>& SetAsidePreferences();
    // The HTTP client; libcurl with the system's certificates unless replaced.
    static HttpClient& Http();
    // Local notifications; a schedule file in the data folder unless replaced.
    static NotificationService& Notifications();
    // The achievements service; a file in the data folder unless replaced.
    static AchievementService& Achievements();
};

} // namespace engine
