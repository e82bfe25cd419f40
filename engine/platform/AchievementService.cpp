/*
 * Loads the unlocked ids from a JSON array into a set, then writes the whole set back at each new
 * unlock.
 */
#include "engine/platform/AchievementService.h"

#include "engine/core/Log.h"
#include "engine/platform/DurableFile.h"

#include <nlohmann/json.hpp>

namespace engine {

LocalAchievementService::LocalAchievementService(std::string file)
    : _file(std::move(file))
{
    auto text = ReadWholeFile(_file);
    if (!text)
        return;
    // The last argument turns parse exceptions off; malformed text gives a discarded value, which
    // the array test rejects.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_array()) {
        Log::Warning("[Achievements] The achievements file is unreadable; it is started again");
        return;
    }
    for (const auto& id : json)
        if (id.is_string())
            _unlocked.insert(id.get<std::string>());
}

void LocalAchievementService::Unlock(const std::string& platformId)
{
    // A repeated unlock neither logs nor writes.
    if (!_unlocked.insert(platformId).second)
        return;
    Log::Info("[Achievements] Unlocked " + platformId);
    nlohmann::json json = nlohmann::json::array();
    for (const auto& id : _unlocked)
        json.push_back(id);
    // After a failed write the id stays unlocked in memory, and the next new unlock writes it
    // again with the rest.
    if (auto error = WriteFileDurably(_file, json.dump(), 0600); !error.empty())
        Log::Warning("[Achievements] Could not write the achievements file: " + error);
}

} // namespace engine
