/*
 * Formats colours as text and swaps their alpha, leaving red, green and blue as they are.
 */
#include "foundation/color/ColorExtensions.h"

#include "foundation/color/ColorUtils.h"
#include "foundation/utils/NumberText.h"

// Channels outside 0..1 are clamped by ToByteColor, whereas ToNiceString prints them unclamped.
std::string ColorExtensions::ToHex(const glm::vec4& color, bool alpha)
{
    return ColorUtils::ColorToHex(ColorUtils::ToByteColor(color), alpha);
}

std::string ColorExtensions::ToNiceString(const glm::vec4& color)
{
    return "R:" + NumberText::Of(color.r) + " G:" + NumberText::Of(color.g) + " B:" + NumberText::Of(color.b)
        + " A:" + NumberText::Of(color.a);
}

glm::vec4 ColorExtensions::ToTransparent(const glm::vec4& color) { return { color.r, color.g, color.b, 0.f }; }

glm::vec4 ColorExtensions::ToOpaque(const glm::vec4& color) { return { color.r, color.g, color.b, 1.f }; }
