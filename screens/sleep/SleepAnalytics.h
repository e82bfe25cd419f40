#pragma once

#include "data/analytics/AnalyticsManager.h"

// The sleep screen's analytics event. The registered analytics facade receives it when it implements
// this interface too; otherwise it is not sent.
class SleepAnalytics {
public:
    virtual ~SleepAnalytics() = default;

    // A creature was put to bed after the doubler was offered; `doubled` is its answer.
    virtual void ZofPutToBed(bool doubled) = 0;

    // The registered facade when it takes this event, else null.
    static SleepAnalytics* Instance() { return dynamic_cast<SleepAnalytics*>(AnalyticsManager::Instance()); }
};
