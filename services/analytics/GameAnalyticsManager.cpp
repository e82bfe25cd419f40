/*
 * Turns game happenings into named analytics events. The event methods convert their arguments to
 * text and pass through Submit, the one place that talks to the SDK wrapper, so a change to how
 * events are sent belongs there. Game code reaches the object through the shared AnalyticsManager
 * slot, which OnCreated claims and OnDestroyed releases. The event names and parameter keys are
 * plain literals here, so a changed spelling reports a different event.
 */
#include "services/analytics/GameAnalyticsManager.h"

#include "services/vantry/VantryAnalytics.h"

#include <string>

namespace {

// Spells a bool as a capitalised word, because parameters are sent as strings;
// std::to_string(true) would give "1" instead.
std::string Text(bool value) { return value ? "True" : "False"; }

} // namespace

void GameAnalyticsManager::OnCreated()
{
    AbstractBehaviour::OnCreated();
    // The first instance keeps the slot: one created while another is registered still works as a
    // component but does not replace it.
    if (!AnalyticsManager::Instance())
        AnalyticsManager::SetInstance(this);
}

void GameAnalyticsManager::OnDestroyed()
{
    AbstractBehaviour::OnDestroyed();
    // Only the registered instance clears the slot. Without this test, destroying an unregistered
    // duplicate would cut the game off from the instance still in use.
    if (AnalyticsManager::Instance() == this)
        AnalyticsManager::SetInstance(nullptr);
}

void GameAnalyticsManager::Submit(const std::string& name, const Parameters& parameters)
{
    Vantry::VantryAnalytics& sdk = Vantry::VantryAnalytics::Instance();
    // An event without parameters takes the SDK's name-only call, so an empty set is not passed
    // on. The default argument in the declaration leads here for calls such as
    // Submit("game_opened").
    if (parameters.empty())
        sdk.SubmitVantryEvent(name);
    else
        sdk.SubmitVantryEventWithParameters(name, parameters);
}

void GameAnalyticsManager::GameOpened() { Submit("game_opened"); }
void GameAnalyticsManager::PlayerIntroSceneCompleted() { Submit("player_intro_scene_completed"); }
void GameAnalyticsManager::TrainingChecklistCompleted() { Submit("training_checklist_completed"); }
void GameAnalyticsManager::PlayerLevelReached(std::int32_t level)
{
    // Numbers are sent as decimal text without a range check: level 7 becomes "7", and a negative
    // value would keep its sign.
    Submit("player_level_reached", { { "level", std::to_string(level) } });
}
void GameAnalyticsManager::MinigamePlayed(CreatureGame gameID, std::int32_t wins)
{
    // Enum values go out by member name, not by number, so renaming a member changes the reported
    // value while reordering the members does not.
    Submit("minigame_played", { { "game_id", EnumName(gameID) }, { "wins", std::to_string(wins) } });
}
void GameAnalyticsManager::GoalRewardCollected(GoalType goalID, std::int32_t index)
{
    Submit("goal_reward_collected", { { "goal_id", EnumName(goalID) }, { "index", std::to_string(index) } });
}
void GameAnalyticsManager::DeviceSkinUnlocked(std::string_view id)
{
    // The view is copied into a string of its own, so the caller's text has to stay valid only for
    // the length of this call.
    Submit("device_skin_unlocked", { { "device_skin_id", std::string(id) } });
}
void GameAnalyticsManager::AvatarItemUnlocked(std::string_view id)
{
    Submit("avatar_item_unlocked", { { "avatar_item_id", std::string(id) } });
}
void GameAnalyticsManager::BackgroundUnlocked(std::string_view id)
{
    Submit("background_unlocked", { { "background_id", std::string(id) } });
}
void GameAnalyticsManager::EggUnlocked(EggID eggID) { Submit("egg_unlocked", { { "egg_id", EnumName(eggID) } }); }
void GameAnalyticsManager::EggHatched(EggID eggID) { Submit("egg_hatched", { { "egg_id", EnumName(eggID) } }); }
void GameAnalyticsManager::ZofHatched(CreatureID zofID) { Submit("zof_hatched", { { "zof_id", EnumName(zofID) } }); }
void GameAnalyticsManager::ZofFed(CreatureFood foodID, CreaturePreference preference)
{
    Submit("zof_fed", { { "food_id", EnumName(foodID) }, { "preference", EnumName(preference) } });
}
void GameAnalyticsManager::ZofCaredFor(CreatureCareAction careActionID, CreaturePreference preference)
{
    Submit("zof_cared_for", { { "care_action_id", EnumName(careActionID) }, { "preference", EnumName(preference) } });
}
// The flag arrives as "True" or "False" through Text.
void GameAnalyticsManager::ZofPutToBed(bool doubled) { Submit("zof_put_to_bed", { { "doubled", Text(doubled) } }); }
void GameAnalyticsManager::ZofFailed(CreatureCauseOfDeath causeOfDeath) { Submit("zof_failed", { { "cause", EnumName(causeOfDeath) } }); }
void GameAnalyticsManager::ZofMurdered(CreatureID zofID) { Submit("zof_murdered", { { "zof_id", EnumName(zofID) } }); }
void GameAnalyticsManager::ZofTradedIn(CreatureID zofID) { Submit("zof_traded_in", { { "zof_id", EnumName(zofID) } }); }
void GameAnalyticsManager::ZofPoopedGood() { Submit("zof_pooped_good"); }
void GameAnalyticsManager::ZofPoopedBad() { Submit("zof_pooped_bad"); }
void GameAnalyticsManager::ZofBathed() { Submit("zof_bathed"); }
void GameAnalyticsManager::ZofSicknessCured() { Submit("zof_sickness_cured"); }
void GameAnalyticsManager::GiftAdWatched() { Submit("gift_ad_watched"); }
void GameAnalyticsManager::ItemUsed(ConsumableItemID itemID) { Submit("item_used", { { "item_id", EnumName(itemID) } }); }
void GameAnalyticsManager::StarsSpent(std::int32_t count) { Submit("stars_spent", { { "count", std::to_string(count) } }); }
void GameAnalyticsManager::StarsEarned(std::int32_t count) { Submit("stars_earned", { { "count", std::to_string(count) } }); }
void GameAnalyticsManager::RewardCodeRedeemed(std::string_view code) { Submit("reward_code_redeemed", { { "code", std::string(code) } }); }
void GameAnalyticsManager::PhotoSharedForNothing() { Submit("photo_shared_for_nothing"); }
void GameAnalyticsManager::TwitterLinked() { Submit("twitter_linked"); }
void GameAnalyticsManager::TwitterUserFollowed() { Submit("twitter_followed"); }
void GameAnalyticsManager::AchievementsButtonClicked() { Submit("achievements_button_clicked"); }
