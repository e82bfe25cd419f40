#pragma once

#include "engine/core/RunLocal.h"

#include <functional>

// The haptic impacts the device model plays (presses, shakes). The haptics facade of the services
// installs its backend for the run; until then an impact does nothing.
class DeviceHaptics {
public:
    enum class Impact : int {
        Light = 0,
        Medium = 1,
        Heavy = 2,
    };

    static inline engine::RunLocal<std::function<void(Impact)>> Backend;

    static void Play(Impact impact)
    {
        if (*Backend)
            (*Backend)(impact);
    }
};
