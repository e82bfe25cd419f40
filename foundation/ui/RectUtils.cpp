/*
 * Builds new rectangles from existing ones or from plain numbers, leaving the input untouched.
 * HorizontalDivide and NormalizeRect answer unusable arguments with an empty result, and only the
 * latter logs it.
 */
#include "foundation/ui/RectUtils.h"

#include "engine/core/Log.h"
#include "foundation/ui/RectExtensions.h"

namespace Brackle {

using engine::ui::Rect;

Rect RectUtils::OffsetRect(const Rect& rect, int offset) { return RectExtensions::GetExpandedRect(rect, static_cast<float>(offset)); }

std::vector<Rect> RectUtils::HorizontalDivide(const Rect& rect, int sections, float space)
{
    std::vector<Rect> result;
    if (sections < 1)
        return result;
    float count = static_cast<float>(sections);
    // The count - 1 gaps are taken off before the width is shared out. A width of 100 in 3
    // sections with space 5 gives 30 each, starting at 0, 35 and 70 from rect.x.
    float width = rect.width / count - (count - 1.f) * space / count;
    for (int i = 0; i < sections; ++i)
        result.emplace_back(rect.x + static_cast<float>(i) * width + static_cast<float>(i) * space, rect.y, width, rect.height);
    return result;
}

Rect RectUtils::NewFromCenter(float xCenter, float yCenter, float width, float height)
{
    return { xCenter - width / 2.f, yCenter - height / 2.f, width, height };
}

Rect RectUtils::NormalizeRect(const Rect& rect, int width, int height)
{
    if (width == 0 || height == 0) {
        engine::Log::Error("[RectUtils] NormalizeRect needs a width and a height other than 0");
        return {};
    }
    auto w = static_cast<float>(width);
    auto h = static_cast<float>(height);
    // Edges are scaled, not sizes: x from 50 to 150 in a width of 200 becomes 0.25 to 0.75.
    return Rect::MinMax(rect.xMin() / w, rect.yMin() / h, rect.xMax() / w, rect.yMax() / h);
}

} // namespace Brackle
