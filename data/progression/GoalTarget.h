#pragma once

#include "data/progression/ItemReceipt.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One step of a goal's ladder: the counter value to reach and what collecting it gives. The table
// hands targets out as const; an empty key, id or reward list means the target has none of its own.
class GoalTarget {
public:
    explicit GoalTarget(
        std::int32_t value, std::string descriptionKey = {}, std::vector<ItemReceipt> ownRewards = {}, std::string achievement = {});

    std::int32_t targetValue = 0;
    // The term key of the target's own description.
    std::optional<std::string> descriptionLocalizationKey;
    // The internal id of the achievement unlocked when this target is collected.
    std::optional<std::string> achievementID;
    // The target's own rewards; the timeline's apply when empty.
    std::vector<ItemReceipt> rewards;
};
