/*
 * Picks the care value for a species' attitude; a value without a case leaves the switch, is
 * logged and counts as neutral.
 */
#include "pet/CareActionResult.h"

#include "engine/core/Log.h"

float CareActionResult::GetCareValue(CreaturePreference preference) const
{
    switch (preference) {
    case CreaturePreference::Dislike: return careValueDislike;
    case CreaturePreference::None: return careValue;
    case CreaturePreference::Like: return careValueLike;
    }
    engine::Log::Error("[CareScreen.ActionResult] CreaturePreference." + EnumName(preference) + " has not been configured!");
    return careValue;
}
