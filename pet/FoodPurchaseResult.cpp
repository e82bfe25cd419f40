/*
 * Settles a food's price, base gains and preference bonus once, at construction, so the Total
 * getters only have to add.
 */
#include "pet/FoodPurchaseResult.h"

FoodPurchaseResult::FoodPurchaseResult(
    CreatureFood food, std::int32_t itemCost, float itemFullness, float itemBladder, bool isGarbage, CreaturePreference attitude)
    : foodID(food)
    , cost(isGarbage ? 0 : itemCost)
    , fullnessValue(itemFullness)
    , bladderValue(itemBladder)
    , preference(attitude)
{
    // Tested before the plain dislike, so disliked garbage gets no bladder bonus: 0.36 in total,
    // not 0.46.
    if (isGarbage && attitude != CreaturePreference::Like) {
        fullnessValue = GARBAGE_FULLNESS;
        bladderValue = GARBAGE_BLADDER;
    } else if (attitude == CreaturePreference::Dislike) {
        bladderPreferenceValue = PREFERENCE_BONUS;
    } else if (attitude == CreaturePreference::Like) {
        fullnessPreferenceValue = PREFERENCE_BONUS;
    }
}
