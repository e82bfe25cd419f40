#include "data/catalogues/DeviceSkinUtils.h"

#include "data/catalogues/SkinTexture.h"

glm::vec4 DeviceSkinUtils::GetColorFromCell(const SkinTexture* texture, int x, int y)
{
    if (!texture)
        return glm::vec4(1, 0, 1, 1);
    // The width sizes both axes: skin textures are square.
    int width = texture->Width();
    int column = width / 8 + x * (width / 4);
    int rowFromBottom = width / 8 + (width / 4) * (3 - y);
    return texture->GetPixel(column, rowFromBottom);
}
