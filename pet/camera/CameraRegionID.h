#pragma once

#include "foundation/EnumUtils.h"

// The poses from which a device is seen.
enum class CameraRegionID : int {
    Distant = 0,
    Home = 1,
    Screen = 2,
};

constexpr auto EnumEntries(CameraRegionID)
{
    using enum CameraRegionID;
    return std::to_array<EnumEntry<CameraRegionID>>({
        { Distant, "Distant" },
        { Home, "Home" },
        { Screen, "Screen" },
    });
}
