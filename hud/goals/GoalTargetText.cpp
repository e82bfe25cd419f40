/*
 * Chooses the localisation key for one goal target: its own or the timeline's, and the singular
 * form where that applies.
 */
#include "hud/goals/GoalTargetText.h"

#include "data/progression/GoalTarget.h"
#include "data/progression/GoalTimeline.h"
#include "localisation/Localizer.h"

std::string GoalTargetText::Key(const GoalTimeline& timeline, const GoalTarget& target)
{
    const bool ownKey = target.descriptionLocalizationKey && !target.descriptionLocalizationKey->empty();
    std::string key = ownKey ? *target.descriptionLocalizationKey : timeline.DefaultLocalizationKey();
    // With target 1, a key "fed" becomes "fed one" if that term exists, else stays "fed".
    if (target.targetValue == 1) {
        std::string singular = key + std::string(SINGULAR_SUFFIX);
        if (Localizer::DoesTermExist(singular))
            return singular;
    }
    return key;
}
