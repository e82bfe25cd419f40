/*
 * Names the three axes a plane's normal can follow, with their texts.
 */
#pragma once

#include "foundation/EnumUtils.h"

enum class PlaneAxis : int {
    X = 0,
    Y = 1,
    Z = 2,
};

constexpr auto EnumEntries(PlaneAxis)
{
    using enum PlaneAxis;
    return std::to_array<EnumEntry<PlaneAxis>>({ { X, "X" }, { Y, "Y" }, { Z, "Z" } });
}
