#pragma once

#include "data/analytics/AnalyticsManager.h"
#include "data/vocabulary/CreatureCareAction.h"
#include "data/vocabulary/CreatureCauseOfDeath.h"
#include "data/vocabulary/CreatureFood.h"
#include "data/vocabulary/CreatureGame.h"
#include "data/vocabulary/CreatureID.h"
#include "data/vocabulary/CreaturePreference.h"

#include <cstdint>

// The care rules' analytics events. The registered analytics facade receives them when it
// implements this interface too; otherwise they are not sent.
class CareAnalytics {
public:
    virtual ~CareAnalytics() = default;

    virtual void MinigamePlayed(CreatureGame game, std::int32_t wins) = 0;
    virtual void ZofFed(CreatureFood food, CreaturePreference preference) = 0;
    virtual void ZofCaredFor(CreatureCareAction action, CreaturePreference preference) = 0;
    virtual void ZofFailed(CreatureCauseOfDeath cause) = 0;
    virtual void ZofMurdered(CreatureID species) = 0;
    virtual void ZofTradedIn(CreatureID species) = 0;
    virtual void ZofPoopedGood() = 0;
    virtual void ZofPoopedBad() = 0;
    virtual void ZofBathed() = 0;
    virtual void ZofSicknessCured() = 0;

    // The registered facade when it takes these events, else null.
    static CareAnalytics* Instance() { return dynamic_cast<CareAnalytics*>(AnalyticsManager::Instance()); }
};
