#pragma once

#include "engine/ui/core/Rect.h"

#include <vector>

namespace Brackle {

// Screen-rectangle helpers of the inspector tools.
class RectUtils {
public:
    static engine::ui::Rect OffsetRect(const engine::ui::Rect& rect, int offset);
    // `sections` rectangles side by side with `space` between them; none for fewer than one section.
    static std::vector<engine::ui::Rect> HorizontalDivide(const engine::ui::Rect& rect, int sections, float space);
    static engine::ui::Rect NewFromCenter(float xCenter, float yCenter, float width, float height);
    // The rectangle in fractions of a width x height area; a zero width or height is logged and gives
    // the empty rectangle.
    static engine::ui::Rect NormalizeRect(const engine::ui::Rect& rect, int width, int height);
};

} // namespace Brackle
