/*
 * Derives changed rectangles from a given one; the setters take it by value, so the caller's
 * rectangle stays untouched.
 */
#include "foundation/ui/RectExtensions.h"

using engine::ui::Rect;

// Grows each side by the amount: (10, 10, 20, 20) with 5 becomes (5, 5, 30, 30). A negative amount
// shrinks, with no stop at zero size.
Rect RectExtensions::GetExpandedRect(const Rect& rect, float amount)
{
    return { rect.x - amount, rect.y - amount, rect.width + 2.f * amount, rect.height + 2.f * amount };
}

Rect RectExtensions::SetX(Rect rect, float value)
{
    rect.x = value;
    return rect;
}

Rect RectExtensions::SetY(Rect rect, float value)
{
    rect.y = value;
    return rect;
}

Rect RectExtensions::SetWidth(Rect rect, float value)
{
    rect.width = value;
    return rect;
}

Rect RectExtensions::SetHeight(Rect rect, float value)
{
    rect.height = value;
    return rect;
}

Rect RectExtensions::SetXMin(Rect rect, float value)
{
    rect.SetXMin(value);
    return rect;
}

Rect RectExtensions::SetXMax(Rect rect, float value)
{
    rect.SetXMax(value);
    return rect;
}

Rect RectExtensions::SetYMin(Rect rect, float value)
{
    rect.SetYMin(value);
    return rect;
}

Rect RectExtensions::SetYMax(Rect rect, float value)
{
    rect.SetYMax(value);
    return rect;
}
