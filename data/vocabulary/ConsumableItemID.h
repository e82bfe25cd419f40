/*
 * Numbers the stock items and pairs each with its name as text; a new item needs both an
 * enumerator and a row.
 */
#pragma once

#include "foundation/EnumUtils.h"

#include <cstdint>

// The consumable items kept in stock.
enum class ConsumableItemID : std::int32_t {
    None = 0,
    Double = 1000,
    Revive = 2000,
    Health = 3000,
};

constexpr auto EnumEntries(ConsumableItemID)
{
    using enum ConsumableItemID;
    return std::to_array<EnumEntry<ConsumableItemID>>({
        { None, "None" },
        { Double, "Double" },
        { Revive, "Revive" },
        { Health, "Health" },
    });
}
