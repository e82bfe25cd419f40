#pragma once

#include "foundation/EnumUtils.h"

// How hard a device's model shakes (Device::ShakeType); the model's shake manager says what each does.
enum class DeviceShakeType : int {
    Light = 0,
    Medium = 1,
    Heavy = 2,
    Full = 3,
};

constexpr auto EnumEntries(DeviceShakeType)
{
    using enum DeviceShakeType;
    return std::to_array<EnumEntry<DeviceShakeType>>({
        { Light, "Light" },
        { Medium, "Medium" },
        { Heavy, "Heavy" },
        { Full, "Full" },
    });
}
