#pragma once

#include "data/analytics/AnalyticsManager.h"

#include <string_view>

// The reward codes' analytics event. The registered analytics facade receives it when it implements
// this interface too; otherwise the event is not sent.
class RewardCodeAnalytics {
public:
    virtual ~RewardCodeAnalytics() = default;

    // A code was redeemed, in its cleaned form.
    virtual void RewardCodeRedeemed(std::string_view code) = 0;

    // The registered facade when it takes these events, else null.
    static RewardCodeAnalytics* Instance() { return dynamic_cast<RewardCodeAnalytics*>(AnalyticsManager::Instance()); }
};
