#pragma once

#include "data/vocabulary/CreatureCareAction.h"
#include "data/vocabulary/CreaturePreference.h"

// One care action given on the care screen, handed to the care rules (CareScreen::ActionResult). The
// care it gives depends on the species' attitude alone.
class CareActionResult {
public:
    explicit CareActionResult(CreatureCareAction action)
        : careActionID(action)
    {
    }

    // Dislike, None and Like give their values; any other value logs an error and gives careValue.
    float GetCareValue(CreaturePreference preference) const;

    CreatureCareAction careActionID = CreatureCareAction::None;
    float careValueDislike = -0.15f;
    float careValue = 0.25f;
    float careValueLike = 0.5f;
};
