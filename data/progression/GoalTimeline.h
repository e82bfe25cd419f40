#pragma once

#include "data/progression/GoalTarget.h"
#include "data/progression/GoalType.h"

#include <string>
#include <vector>

// A goal's fixed ladder of rising targets and the reward of every target that has none of its own.
class GoalTimeline {
public:
    // With the default reward of three stars.
    GoalTimeline(GoalType goalType, std::vector<GoalTarget> goalTargets);
    GoalTimeline(GoalType goalType, std::vector<GoalTarget> goalTargets, std::vector<ItemReceipt> defaultRewards);

    // "goal/" and the type's member name in lower case with every "_" as a space; the description of
    // every target without a key of its own.
    std::string DefaultLocalizationKey() const;
    // The target's own rewards when it has any, else the timeline's.
    const std::vector<ItemReceipt>& RewardsOf(const GoalTarget& target) const;

    GoalType type = GoalType::None;
    std::vector<GoalTarget> targets;
    std::vector<ItemReceipt> rewards;
};
