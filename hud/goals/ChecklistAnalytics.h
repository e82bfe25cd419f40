#pragma once

#include "data/analytics/AnalyticsManager.h"

// The goal checklist's analytics event. The registered analytics facade receives it when it
// implements this interface too; otherwise it is not sent.
class ChecklistAnalytics {
public:
    virtual ~ChecklistAnalytics() = default;

    virtual void TrainingChecklistCompleted() = 0;

    // The registered facade when it takes this event, else null.
    static ChecklistAnalytics* Instance() { return dynamic_cast<ChecklistAnalytics*>(AnalyticsManager::Instance()); }
};
