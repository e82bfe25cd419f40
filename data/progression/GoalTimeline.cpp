/*
 * Holds one goal's targets with a shared reward, and resolves the default text key and the reward
 * that a target pays.
 */
#include "data/progression/GoalTimeline.h"

#include "data/progression/GoalManager.h"
#include "data/vocabulary/EnumText.h"

#include <algorithm>

GoalTimeline::GoalTimeline(GoalType goalType, std::vector<GoalTarget> goalTargets)
    : GoalTimeline(goalType, std::move(goalTargets), { ItemReceipt::Stars(GoalManager::DEFAULT_STARS_REWARD) })
{
}

GoalTimeline::GoalTimeline(GoalType goalType, std::vector<GoalTarget> goalTargets, std::vector<ItemReceipt> defaultRewards)
    : type(goalType)
    , targets(std::move(goalTargets))
    , rewards(std::move(defaultRewards))
{
}

std::string GoalTimeline::DefaultLocalizationKey() const
{
    std::string name = LowerCaseName(type);
    std::replace(name.begin(), name.end(), '_', ' ');
    return "goal/" + name;
}

// Own rewards replace the shared ones: a target with 20 stars on a two-star timeline pays 20, not
// 22.
const std::vector<ItemReceipt>& GoalTimeline::RewardsOf(const GoalTarget& target) const
{
    return target.rewards.empty() ? rewards : target.rewards;
}
