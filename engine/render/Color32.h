#pragma once

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

// One 8-bit RGBA pixel, the layout of CPU images and texture data.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    friend bool operator==(Color32, Color32) = default;

    // Rounds each channel of a 0..1 colour to 0..255, clamping outside values.
    static Color32 FromColor(const glm::vec4& color)
    {
        auto channel = [](float value) { return static_cast<std::uint8_t>(glm::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); };
        return { channel(color.r), channel(color.g), channel(color.b), channel(color.a) };
    }
    glm::vec4 ToColor() const { return glm::vec4(r, g, b, a) / 255.0f; }
};

} // namespace engine
