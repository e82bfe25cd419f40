#pragma once

#include "data/analytics/AnalyticsManager.h"

// The intro's analytics event. The registered analytics facade receives it when it implements this
// interface too; otherwise it is not sent.
class IntroAnalytics {
public:
    virtual ~IntroAnalytics() = default;

    // The player finished the intro (named and dressed the avatar and read the closing dialogue).
    virtual void PlayerIntroSceneCompleted() = 0;

    // The registered facade when it takes this event, else null.
    static IntroAnalytics* Instance() { return dynamic_cast<IntroAnalytics*>(AnalyticsManager::Instance()); }
};
