#pragma once

#include "data/progression/GoalTimeline.h"
#include "data/progression/GoalType.h"

#include <cstdint>
#include <string_view>
#include <vector>

// The goal counters and their reward ladders. Counters and the number of collected targets live in
// the save, and every count writes it at once; the ladders are a fixed table built on first use from
// the catalogues of that moment.
class GoalManager {
public:
    static constexpr std::int32_t DEFAULT_STARS_REWARD = 3;

    static void IncrementGoal(GoalType type) { AddGoalValue(type, 1); }
    static void AddGoalValue(GoalType type, std::int32_t value);
    // The counter; 0 when the save has none (no counter is created).
    static std::int32_t GetGoalValue(GoalType type);
    // The number of collected targets (creates the counter if missing).
    static std::int32_t GetGoalRewardIndex(GoalType type);

    // Every ladder, in build order.
    static const std::vector<GoalTimeline>& Timelines();
    // The type's ladder; null for None and every type without one.
    static const GoalTimeline* GetGoalTimeline(GoalType type);
    // The type has a ladder, a target is left to collect and the counter has reached it.
    static bool IsGoalReadyToCollect(GoalType type);
    // The number of goal types ready to collect, each counted once.
    static int GetReadyCount();
    // Whether the counter reaches the target at the index, the index first limited to the ladder;
    // false for a type without one.
    static bool IsGoalReachedAtIndex(GoalType type, int index);
    // Grants the next target's rewards (shown in the HUD one by one), unlocks its achievement and
    // moves on to the next target; does nothing unless the goal is ready to collect.
    static void CollectReward(GoalType type);
    // Asks the achievements service to unlock the achievement of the internal id, without waiting.
    static void UnlockAchievement(std::string_view internalID);

    // Forgets the ladder table; the next use builds it again from the catalogues (tests).
    static void Unload();
};
