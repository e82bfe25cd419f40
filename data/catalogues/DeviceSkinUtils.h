#pragma once

#include "data/Forward.h"

#include <glm/glm.hpp>

// A skin texture is a square divided into a 4 x 4 grid of colour cells, cell rows counted from the top.
class DeviceSkinUtils {
public:
    // The pixel at the centre of cell (x, y); magenta without a texture.
    static glm::vec4 GetColorFromCell(const SkinTexture* texture, int x, int y);
};
