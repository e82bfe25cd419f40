#pragma once

#include <glm/vec4.hpp>

#include <string>

// Operations on a colour (four floats 0..1).
class ColorExtensions {
public:
    // The hex code of the colour's byte colour ("FF8000", with alpha "FF8000FF").
    static std::string ToHex(const glm::vec4& color, bool alpha = false);
    // "R:1 G:0.5 B:0 A:1".
    static std::string ToNiceString(const glm::vec4& color);
    static glm::vec4 ToTransparent(const glm::vec4& color);
    static glm::vec4 ToOpaque(const glm::vec4& color);
};
