/*
 * Looks up a tier's price and gains; each unit of cost buys 0.075 fullness and 0.04 bladder.
 */
#include "pet/FoodTier.h"

std::optional<FoodTierValues> FoodTierValues::Of(FoodTier tier)
{
    switch (tier) {
    case FoodTier::LightSnack: return FoodTierValues { 2, 0.15f, 0.08f };
    case FoodTier::HeavySnack: return FoodTierValues { 4, 0.30f, 0.16f };
    case FoodTier::Meal: return FoodTierValues { 6, 0.45f, 0.24f };
    }
    // Reached only by a value cast from outside the enum.
    return std::nullopt;
}
