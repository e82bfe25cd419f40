/*
 * Converts colours between floats, bytes and hex text, and averages lists of them. Parsing
 * collects integer channels and passes them to IntsToColor, and formatting works on bytes from
 * ToByteColor. Bad input never throws here: HexToColor and GetAverageColor answer with opaque
 * black.
 */
#include "foundation/color/ColorUtils.h"

#include "engine/core/Hex.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr std::string_view HEX_DIGITS = "0123456789ABCDEF";

// High half first: 175 (0xAF) appends 'A', then 'F'.
void AppendByte(std::string& text, std::uint8_t value)
{
    text.push_back(HEX_DIGITS[value >> 4]);
    text.push_back(HEX_DIGITS[value & 0xF]);
}

const glm::vec4 OPAQUE_BLACK { 0, 0, 0, 1 };

} // namespace

std::string ColorUtils::ColorToHex(ByteColor color, bool alpha)
{
    std::string text;
    // Eight characters hold the longest form, four channels of two digits.
    text.reserve(8);
    AppendByte(text, color.r);
    AppendByte(text, color.g);
    AppendByte(text, color.b);
    if (alpha)
        AppendByte(text, color.a);
    return text;
}

glm::vec4 ColorUtils::HexToColor(std::string_view hex)
{
    // A separate view, so that the error message can quote the text with its '#'.
    std::string_view digits = hex;
    if (!digits.empty() && digits.front() == '#')
        digits.remove_prefix(1);

    int digitsPerChannel = 0;
    int channels = 0;
    switch (digits.size()) {
    case 3:
        digitsPerChannel = 1;
        channels = 3;
        break;
    case 4:
        digitsPerChannel = 1;
        channels = 4;
        break;
    case 6:
        digitsPerChannel = 2;
        channels = 3;
        break;
    case 8:
        digitsPerChannel = 2;
        channels = 4;
        break;
    default:
        // Only empty text is logged; a wrong length such as 5 gives black silently.
        if (digits.empty())
            engine::Log::Error("[ColorUtils] Empty hex colour; using black");
        return OPAQUE_BLACK;
    }

    // Alpha starts at 255, so the forms without alpha come out opaque.
    std::array<int, 4> bytes { 0, 0, 0, 255 };
    for (int channel = 0; channel < channels; ++channel) {
        int value = 0;
        for (int digit = 0; digit < digitsPerChannel; ++digit) {
            // In "FF8000", channel 1 begins at index 1 * 2 + 0 = 2, the '8'.
            int digitValue = engine::Hex::DigitValue(digits[static_cast<std::size_t>(channel * digitsPerChannel + digit)]);
            if (digitValue < 0) {
                engine::Log::Error("[ColorUtils] '" + std::string(hex) + "' is not a hex colour; using black");
                return OPAQUE_BLACK;
            }
            // "80" gives 8, then 8 * 16 + 0 = 128.
            value = value * 16 + digitValue;
        }
        bytes[static_cast<std::size_t>(channel)] = value;
    }
    return IntsToColor(bytes[0], bytes[1], bytes[2], bytes[3]);
}

glm::vec4 ColorUtils::IntsToColor(int red, int green, int blue, int alpha)
{
    return { red / 255.f, green / 255.f, blue / 255.f, alpha / 255.f };
}

glm::vec4 ColorUtils::GetAverageColor(std::span<const glm::vec4> colors, int quality)
{
    if (colors.empty()) {
        engine::Log::Error("[ColorUtils] GetAverageColor needs at least one colour; using black");
        return OPAQUE_BLACK;
    }
    // A step of 0 would never advance the loop, so the minimum is 1.
    std::size_t step = static_cast<std::size_t>(std::max(quality, 1));
    float red = 0, green = 0, blue = 0;
    int count = 0;
    // Index 0 is always sampled, so count is at least 1. Five colours with quality 2 use indices
    // 0, 2 and 4 and divide by 3.
    for (std::size_t i = 0; i < colors.size(); i += step) {
        red += colors[i].r;
        green += colors[i].g;
        blue += colors[i].b;
        ++count;
    }
    return { red / count, green / count, blue / count, 1.f };
}

glm::vec4 ColorUtils::ToColor(ByteColor color) { return IntsToColor(color.r, color.g, color.b, color.a); }

ByteColor ColorUtils::ToByteColor(const glm::vec4& color)
{
    // The clamp comes first because converting an out-of-range float to a byte is undefined. For
    // example, 0.5 becomes 127.5, which rounds to 128.
    auto toByte = [](float channel) {
        // nearbyint rounds halves to the even neighbour in the default rounding mode.
        return static_cast<std::uint8_t>(std::nearbyint(std::clamp(channel, 0.f, 1.f) * 255.f));
    };
    return { toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a) };
}
