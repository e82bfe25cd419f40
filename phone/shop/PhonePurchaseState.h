#pragma once

#include "foundation/EnumUtils.h"

#include <cstdint>

// The standing of an item that the phone's shops can sell or put to use, decided in this order: in
// use, select (unlocked), locked until a level, buy, not for sale.
enum class PhonePurchaseState : int {
    InUse = 0,
    Select = 1,
    LockedUntilLevel = 2,
    Buy = 3,
    NotForSale = 4,
};

constexpr auto EnumEntries(PhonePurchaseState)
{
    using enum PhonePurchaseState;
    return std::to_array<EnumEntry<PhonePurchaseState>>({
        { InUse, "InUse" },
        { Select, "Select" },
        { LockedUntilLevel, "LockedUntilLevel" },
        { Buy, "Buy" },
        { NotForSale, "NotForSale" },
    });
}

// What the shops know of one item.
struct PhonePurchaseFacts {
    bool inUse = false;
    bool unlocked = false;
    std::int32_t playerLevel = 0;
    std::int32_t levelRequirement = 0;
    bool buyable = false;
};

// The first state whose condition holds: a level lock outranks a price the player could pay.
constexpr PhonePurchaseState DecidePurchaseState(const PhonePurchaseFacts& facts)
{
    if (facts.inUse)
        return PhonePurchaseState::InUse;
    if (facts.unlocked)
        return PhonePurchaseState::Select;
    if (facts.playerLevel < facts.levelRequirement)
        return PhonePurchaseState::LockedUntilLevel;
    if (facts.buyable)
        return PhonePurchaseState::Buy;
    return PhonePurchaseState::NotForSale;
}
