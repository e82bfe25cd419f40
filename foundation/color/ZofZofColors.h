#pragma once

#include "foundation/color/ColorUtils.h"

#include <glm/vec4.hpp>

// The game's default device-screen palette: the dark pixel colour and the light background.
class ZofZofColors {
public:
    static inline const glm::vec4 Pixel = ColorUtils::IntsToColor(75, 69, 53, 255);
    static inline const glm::vec4 Screen = ColorUtils::IntsToColor(187, 178, 151, 255);
};
