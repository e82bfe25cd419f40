/*
 * Decides whether to ask for a rating and hands the rate window its two answers; either one sets
 * App_Rated, which stops later prompts.
 */
#include "services/rating/RatingPrompt.h"

#include "data/progression/GoalManager.h"
#include "data/save/PlayerData.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "services/settings/ServiceSettings.h"

std::string RatingPrompt::StorePageUrl()
{
    const ServiceSettings& settings = ServiceSettings::Current();
    return settings.storePagePrefix + settings.applicationId;
}

void RatingPrompt::TryShow()
{
    PlayerData& player = PlayerData::Data();
    // Both limits are inclusive: 3 wins and 900 seconds are enough, 2 wins or 899 seconds are not.
    if (player.HasProgressFlag(ProgressFlag::App_Rated) || GoalManager::GetGoalValue(GoalType::Games_Won) < MIN_GAMES_WON
        || player.TotalPlayTime() < MIN_PLAY_TIME)
        return;
    engine::Log::Info("[RatingManager] Showing ratings popup");
    // The installed function is tested first, because calling an empty std::function throws.
    if (!*Window
        || !(*Window)(
            [] {
                engine::UrlOpener::Current().Open(StorePageUrl());
                PlayerData::Data().SetProgressFlag(ProgressFlag::App_Rated);
            },
            [] { PlayerData::Data().SetProgressFlag(ProgressFlag::App_Rated); }))
        engine::Log::Warning("[RatingManager] The scene has no rate window");
}
