/*
 * Keeps a leaderboard's local best in memory and in the preferences: the first read loads it,
 * later reads use the cached value, and a new score is written to both at once.
 */
#include "services/social/VantryLeaderboard.h"

#include "engine/platform/Platform.h"

#include <charconv>

namespace Vantry {

std::string VantryLeaderboard::GetLocalLeaderboardId() const { return "Vantry.VantrySocial.LocalLeaderboards." + localIdentifier; }

std::int64_t VantryLeaderboard::LoadLocalScoreFromDisk()
{
    engine::Preferences& prefs = engine::Platform::Prefs();
    std::string key = GetLocalLeaderboardId();
    _localScore = 0;
    if (std::optional<std::string> text = prefs.GetString(key)) {
        std::int64_t value = 0;
        auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
        // Both tests are needed: from_chars stops at the first unfit character without an error,
        // so "12x" would otherwise load as 12; here it leaves 0.
        if (error == std::errc() && end == text->data() + text->size())
            _localScore = value;
    } else if (std::optional<int> old = prefs.GetInt(key)) {
        _localScore = *old;
    }
    hasLoadedLocalScore = true;
    return _localScore;
}

std::int64_t VantryLeaderboard::localScore()
{
    if (!hasLoadedLocalScore)
        LoadLocalScoreFromDisk();
    return _localScore;
}

void VantryLeaderboard::SetLocalScore(std::int64_t score)
{
    // No comparison is made, so a lower score replaces a higher one.
    _localScore = score;
    hasLoadedLocalScore = true;
    engine::Preferences& prefs = engine::Platform::Prefs();
    prefs.SetString(GetLocalLeaderboardId(), std::to_string(score));
    prefs.Save();
}

} // namespace Vantry
