#pragma once

#include "hud/overlay/UIColor.h"
#include "pet/Forward.h"

#include <glm/vec4.hpp>

// The five HUD colours of one device's skin (RGBA 0..1); a new set holds the defaults.
struct DeviceUIColors {
    glm::vec4 backgroundLight;
    glm::vec4 backgroundDark;
    glm::vec4 buttonLight;
    glm::vec4 buttonDark;
    glm::vec4 icon;

    DeviceUIColors();
    // The device's colours; the defaults without a device.
    static DeviceUIColors From(const Device* device);

    // The colour the value names; null for None and every value that names none.
    const glm::vec4* Find(UIColor color) const;
};
