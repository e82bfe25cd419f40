/*
 * Changes level progress, goal rewards and stars in memory, then hands the record to Save.
 * Experience and star grants open a SaveBatch first, so that the goals they count are written
 * together with them. A refused purchase or ignored grant returns before anything changes.
 */
#include "data/save/PlayerData.h"

#include "data/analytics/EconomyAnalytics.h"
#include "data/progression/GoalManager.h"
#include "data/save/SaturatingAdd.h"
#include "engine/core/Log.h"

#include <algorithm>

void PlayerData::IncrementGoalRewardIndex(GoalType type)
{
    _playerProgressData.IncrementGoalRewardIndex(type);
    Save();
}

void PlayerData::AddExperience(std::int32_t amount)
{
    // A level-up's goal and rewards are written with the level.
    SaveBatch gain;
    _playerProgressData.AddExperience(amount);
    Save();
}

bool PlayerData::TryPurchase(std::int32_t cost)
{
    // A negative price would pay the player.
    if (cost < 0) {
        engine::Log::Warning("[PlayerData] Refused a purchase at a negative price of " + std::to_string(cost));
        return false;
    }
    if (_currency < cost)
        return false;
    _currency -= cost;
    if (EconomyAnalytics* analytics = EconomyAnalytics::Instance())
        analytics->StarsSpent(cost);
    Save();
    return true;
}

void PlayerData::AddCurrency(std::int32_t amount)
{
    if (amount <= 0) {
        engine::Log::Warning("[PlayerData] Ignored a grant of " + std::to_string(amount) + " stars");
        return;
    }
    SaveBatch grant;
    // Near the top of the range the balance takes only what fits, while the goal still counts the
    // full amount.
    _currency = SaturatingAdd(_currency, amount);
    if (EconomyAnalytics* analytics = EconomyAnalytics::Instance())
        analytics->StarsEarned(amount);
    GoalManager::AddGoalValue(GoalType::Player_Stars_Obtained, amount);
    Save();
}

int PlayerData::GetFocusedDeviceIndex() const
{
    // With 3 visible slots the last index is 2, so a stored 5 reads as 2; the stored value itself
    // stays 5.
    int last = std::max(GetDeviceSlotsVisibleCount() - 1, 0);
    return std::min(_currentDevicesData.CurrentDeviceIndex(), last);
}
