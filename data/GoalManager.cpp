/*
 * Forwards goal counts to the PlayerData singleton, keeping no state of its own.
 */
#include "data/GoalManager.h"

#include "data/PlayerData.h"

void GoalManager::AddGoalValue(GoalType type, std::int32_t value) { PlayerData::Data().AddGoalValue(type, value); }

std::int32_t GoalManager::GetGoalValue(GoalType type) { return PlayerData::Data().GetGoalValue(type); }
