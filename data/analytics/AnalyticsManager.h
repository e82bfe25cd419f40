#pragma once

#include "data/vocabulary/CreatureID.h"
#include "data/vocabulary/EggID.h"
#include "engine/core/RunLocal.h"

#include <string_view>

// The game's analytics facade: one method per game event. The main scene's analytics component
// registers itself as the run's instance (tests register theirs); while none is registered, events
// are not sent.
class AnalyticsManager {
public:
    virtual ~AnalyticsManager() = default;

    static AnalyticsManager* Instance() { return *_instance; }
    static void SetInstance(AnalyticsManager* instance) { *_instance = instance; }

    virtual void ZofHatched(CreatureID species) = 0;
    virtual void EggHatched(EggID egg) = 0;
    virtual void EggUnlocked(EggID egg) = 0;
    virtual void AvatarItemUnlocked(std::string_view itemID) = 0;
    virtual void BackgroundUnlocked(std::string_view backgroundID) = 0;
    virtual void DeviceSkinUnlocked(std::string_view skinID) = 0;

private:
    static inline engine::RunLocal<AnalyticsManager*> _instance { nullptr };
};
