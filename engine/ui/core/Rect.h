#pragma once

#include <glm/glm.hpp>

#include <algorithm>

namespace engine::ui {

// An axis-aligned rectangle: position of its minimum corner and its size (+Y up in UI space).
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    Rect() = default;
    Rect(float x, float y, float width, float height)
        : x(x)
        , y(y)
        , width(width)
        , height(height)
    {
    }
    Rect(glm::vec2 position, glm::vec2 size)
        : x(position.x)
        , y(position.y)
        , width(size.x)
        , height(size.y)
    {
    }
    static Rect MinMax(float xMin, float yMin, float xMax, float yMax) { return { xMin, yMin, xMax - xMin, yMax - yMin }; }

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    glm::vec2 position() const { return { x, y }; }
    glm::vec2 size() const { return { width, height }; }
    glm::vec2 min() const { return { x, y }; }
    glm::vec2 max() const { return { x + width, y + height }; }
    glm::vec2 center() const { return { x + width * 0.5f, y + height * 0.5f }; }

    // Setting a minimum edge keeps the opposite edge; setting x or y moves the rectangle.
    void SetXMin(float value)
    {
        float oldMax = xMax();
        x = value;
        width = oldMax - value;
    }
    void SetYMin(float value)
    {
        float oldMax = yMax();
        y = value;
        height = oldMax - value;
    }
    void SetXMax(float value) { width = value - x; }
    void SetYMax(float value) { height = value - y; }

    // Edges count as inside; a rectangle of negative size contains nothing.
    bool Contains(glm::vec2 point) const { return point.x >= x && point.x <= xMax() && point.y >= y && point.y <= yMax(); }
    bool Overlaps(const Rect& other) const { return other.xMax() > x && other.x < xMax() && other.yMax() > y && other.y < yMax(); }
    Rect Intersection(const Rect& other) const
    {
        float left = std::max(x, other.x);
        float bottom = std::max(y, other.y);
        float right = std::min(xMax(), other.xMax());
        float top = std::min(yMax(), other.yMax());
        return MinMax(left, bottom, std::max(left, right), std::max(bottom, top));
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace engine::ui
