#pragma once

#include <glm/vec4.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// A colour as four bytes 0..255 (red, green, blue, alpha).
using ByteColor = glm::u8vec4;

// Conversions between colours (four floats 0..1), byte colours and hex codes.
class ColorUtils {
public:
    // Two upper-case hex digits per channel: red, green, blue, and alpha when asked.
    static std::string ColorToHex(ByteColor color, bool alpha = false);
    // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" ('#' optional; a one-digit channel is the digit's value
    // 0..15, not doubled). Any other length gives opaque black; so does text with a non-hex digit
    // (logged as an error).
    static glm::vec4 HexToColor(std::string_view hex);
    // Each byte divided by 255, not clamped.
    static glm::vec4 IntsToColor(int red, int green, int blue, int alpha = 255);
    // Mean red, green and blue of every `quality`-th colour, alpha 1. An empty list gives opaque black
    // (logged); a quality below 1 counts as 1.
    static glm::vec4 GetAverageColor(std::span<const glm::vec4> colors, int quality = 1);

    static glm::vec4 ToColor(ByteColor color);
    // Each channel clamped to 0..1, times 255, rounded to the nearest byte (halves to even).
    static ByteColor ToByteColor(const glm::vec4& color);
};
