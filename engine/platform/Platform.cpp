/*
 * Forwards each static accessor to the PlatformServices of the current run, looked up afresh at
 * every call, so a service replaced between two calls is seen by the second, while a reference
 * kept from the first is left dangling.
 */
#include "engine/platform/Platform.h"

#include "engine/platform/PlatformServices.h"

namespace engine {

const std::filesystem::path& Platform::DataFolder() { return PlatformServices::Current().DataFolder(); }
const std::filesystem::path& Platform::CacheFolder() { return PlatformServices::Current().CacheFolder(); }
Preferences& Platform::Prefs() { return PlatformServices::Current().Prefs(); }
const std::vector<std::unique_ptr<Preferences>>& Platform::SetAsidePreferences()
{
    return PlatformServices::Current().SetAsidePreferences();
}
HttpClient& Platform::Http() { return PlatformServices::Current().Http(); }
NotificationService& Platform::Notifications() { return PlatformServices::Current().Notifications(); }
AchievementService& Platform::Achievements() { return PlatformServices::Current().Achievements(); }

} // namespace engine
