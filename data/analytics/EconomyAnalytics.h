#pragma once

#include "data/analytics/AnalyticsManager.h"
#include "data/progression/GoalType.h"
#include "data/vocabulary/ConsumableItemID.h"

#include <cstdint>

// The economy's analytics events: stars, levels, items and goal rewards. The registered analytics
// facade receives them when it implements this interface too; otherwise they are not sent.
class EconomyAnalytics {
public:
    virtual ~EconomyAnalytics() = default;

    virtual void StarsEarned(std::int32_t amount) = 0;
    virtual void StarsSpent(std::int32_t cost) = 0;
    virtual void PlayerLevelReached(std::int32_t level) = 0;
    virtual void ItemUsed(ConsumableItemID id) = 0;
    // The goal and the position of the target collected.
    virtual void GoalRewardCollected(GoalType type, std::int32_t index) = 0;

    // The registered facade when it takes these events, else null.
    static EconomyAnalytics* Instance() { return dynamic_cast<EconomyAnalytics*>(AnalyticsManager::Instance()); }
};
