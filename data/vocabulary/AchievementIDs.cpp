/*
 * Translates the game's internal achievement ids into the service's ids by a linear search of a
 * table fixed at compile time.
 */
#include "data/vocabulary/AchievementIDs.h"

#include <array>
#include <utility>

namespace {

using Mapping = std::pair<std::string_view, std::string_view>;

// The size is written out, so a new row needs the 11 raised too: a surplus row fails to compile,
// while too large a size leaves pairs of empty ids at the end.
constexpr std::array<Mapping, 11> PLATFORM_IDS { {
    { AchievementIDs::ZOFS_HATCHED_TOTAL_50, "zofs_hatched_total_50" },
    { AchievementIDs::ZOFS_HATCHED_UNIQUE_ALL, "zofs_hatched_unique_all" },
    { AchievementIDs::ZOFS_TRADED_TOTAL_100, "zofs_traded_total_100" },
    { AchievementIDs::ZOFS_TRADED_UNIQUE_ALL, "zofs_traded_unique_all" },
    { AchievementIDs::EXPERIENCE_GAINED_10000, "experience_gained_10000" },
    { AchievementIDs::EGGS_FOUND_ALL, "eggs_found_all" },
    { AchievementIDs::PHOTOS_SHARED_50, "photos_shared_50" },
    { AchievementIDs::GAMES_WON_50, "games_won_50" },
    { AchievementIDs::LEVEL_REACHED_5, "level_reached_5" },
    { AchievementIDs::LEVEL_REACHED_10, "level_reached_10" },
    { AchievementIDs::LEVEL_REACHED_20, "level_reached_20" },
} };

} // namespace

std::optional<std::string> AchievementIDs::ToPlatformID(std::string_view internalID)
{
    // The match is exact and case-sensitive; "games_won_50" is found, "Games_Won_50" is not.
    for (const auto& [internal, platform] : PLATFORM_IDS) {
        if (internal == internalID)
            return std::string(platform);
    }
    return std::nullopt;
}
