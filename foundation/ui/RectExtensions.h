#pragma once

#include "engine/ui/core/Rect.h"

#include <glm/vec2.hpp>

// Operations on screen rectangles (y grows downwards for the corner names); each returns a new value.
class RectExtensions {
public:
    static engine::ui::Rect GetExpandedRect(const engine::ui::Rect& rect, float amount);
    static glm::vec2 GetTopLeft(const engine::ui::Rect& rect) { return { rect.xMin(), rect.yMin() }; }
    static glm::vec2 GetBottomLeft(const engine::ui::Rect& rect) { return { rect.xMin(), rect.yMax() }; }
    static glm::vec2 GetTopRight(const engine::ui::Rect& rect) { return { rect.xMax(), rect.yMin() }; }
    static glm::vec2 GetBottomRight(const engine::ui::Rect& rect) { return { rect.xMax(), rect.yMax() }; }
    // A copy with one property set: x and y move the rectangle, xMin and yMin keep the opposite edge.
    static engine::ui::Rect SetX(engine::ui::Rect rect, float value);
    static engine::ui::Rect SetY(engine::ui::Rect rect, float value);
    static engine::ui::Rect SetWidth(engine::ui::Rect rect, float value);
    static engine::ui::Rect SetHeight(engine::ui::Rect rect, float value);
    static engine::ui::Rect SetXMin(engine::ui::Rect rect, float value);
    static engine::ui::Rect SetXMax(engine::ui::Rect rect, float value);
    static engine::ui::Rect SetYMin(engine::ui::Rect rect, float value);
    static engine::ui::Rect SetYMax(engine::ui::Rect rect, float value);
};
