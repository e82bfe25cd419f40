#pragma once

#include "foundation/EnumUtils.h"

#include <array>
#include <cstdint>
#include <optional>

// The diner's food tiers. A tier is a care rule: it sets the price of a food and what it gives;
// garbage is free whatever its tier.
enum class FoodTier : int { LightSnack = 0, HeavySnack = 1, Meal = 2 };

constexpr auto EnumEntries(FoodTier)
{
    using enum FoodTier;
    return std::to_array<EnumEntry<FoodTier>>({ { LightSnack, "LightSnack" }, { HeavySnack, "HeavySnack" }, { Meal, "Meal" } });
}

// The price and the gains of one tier.
struct FoodTierValues {
    std::int32_t cost = 0;
    float fullness = 0;
    float bladder = 0;

    // The table's row for `tier`; nothing for a tier outside it.
    static std::optional<FoodTierValues> Of(FoodTier tier);
};
