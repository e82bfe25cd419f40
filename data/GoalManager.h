#pragma once

#include "data/GoalType.h"

#include <cstdint>

// The goal counters kept in the save; every count writes the save at once.
class GoalManager {
public:
    static void IncrementGoal(GoalType type) { AddGoalValue(type, 1); }
    static void AddGoalValue(GoalType type, std::int32_t value);
    // The counter; 0 when the save has none (no counter is created).
    static std::int32_t GetGoalValue(GoalType type);
};
