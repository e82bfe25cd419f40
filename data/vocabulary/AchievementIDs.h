#pragma once

#include <optional>
#include <string>
#include <string_view>

// The game's internal achievement ids and the achievements service's id for each. On this platform
// the service keeps the achievements under the same names.
class AchievementIDs {
public:
    static constexpr std::string_view ZOFS_HATCHED_TOTAL_50 = "zofs_hatched_total_50";
    static constexpr std::string_view ZOFS_HATCHED_UNIQUE_ALL = "zofs_hatched_unique_all";
    static constexpr std::string_view ZOFS_TRADED_TOTAL_100 = "zofs_traded_total_100";
    static constexpr std::string_view ZOFS_TRADED_UNIQUE_ALL = "zofs_traded_unique_all";
    static constexpr std::string_view EXPERIENCE_GAINED_10000 = "experience_gained_10000";
    static constexpr std::string_view EGGS_FOUND_ALL = "eggs_found_all";
    static constexpr std::string_view PHOTOS_SHARED_50 = "photos_shared_50";
    static constexpr std::string_view GAMES_WON_50 = "games_won_50";
    static constexpr std::string_view LEVEL_REACHED_5 = "level_reached_5";
    static constexpr std::string_view LEVEL_REACHED_10 = "level_reached_10";
    static constexpr std::string_view LEVEL_REACHED_20 = "level_reached_20";

    // The service's id of an internal id; none for an id the game does not define.
    static std::optional<std::string> ToPlatformID(std::string_view internalID);
};
