/*
 * Builds one ladder step and stores an empty key or achievement as unset, so callers need only
 * test the optional.
 */
#include "data/progression/GoalTarget.h"

GoalTarget::GoalTarget(std::int32_t value, std::string descriptionKey, std::vector<ItemReceipt> ownRewards, std::string achievement)
    : targetValue(value)
    , rewards(std::move(ownRewards))
{
    if (!descriptionKey.empty())
        descriptionLocalizationKey = std::move(descriptionKey);
    if (!achievement.empty())
        achievementID = std::move(achievement);
}
