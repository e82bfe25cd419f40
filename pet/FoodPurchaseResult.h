#pragma once

#include "data/vocabulary/CreatureFood.h"
#include "data/vocabulary/CreaturePreference.h"

#include <cstdint>

// One food bought on the food screen, handed to the care rules (FoodScreen::PurchaseResult).
// Garbage the species does not like always gives 0.1 fullness and 0.36 bladder; liked garbage counts
// as ordinary food of its tier with the liking bonus. Garbage costs nothing.
class FoodPurchaseResult {
public:
    static constexpr float PREFERENCE_BONUS = 0.1f;
    static constexpr float GARBAGE_FULLNESS = 0.1f;
    static constexpr float GARBAGE_BLADDER = 0.36f;

    FoodPurchaseResult(
        CreatureFood food, std::int32_t itemCost, float itemFullness, float itemBladder, bool isGarbage, CreaturePreference attitude);

    // From a food screen item (its FoodID, Cost, FullnessValue, BladderValue and IsGarbage).
    template<typename Item>
    FoodPurchaseResult(const Item& item, CreaturePreference attitude)
        : FoodPurchaseResult(item.FoodID(), item.Cost(), item.FullnessValue(), item.BladderValue(), item.IsGarbage(), attitude)
    {
    }

    float TotalFullnessValue() const { return fullnessValue + fullnessPreferenceValue; }
    float TotalBladderValue() const { return bladderValue + bladderPreferenceValue; }

    CreatureFood foodID = CreatureFood::None;
    std::int32_t cost = 0;
    float fullnessValue = 0;
    float bladderValue = 0;
    float fullnessPreferenceValue = 0;
    float bladderPreferenceValue = 0;
    CreaturePreference preference = CreaturePreference::None;
};
