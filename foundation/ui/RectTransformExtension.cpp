/*
 * Places and sizes UI elements relative to their parent's rectangle and converts points between
 * child, parent and anchor coordinates. The edge setters change one offset and so resize the
 * element, while the Move family changes the anchored position. Much of the arithmetic doubles the
 * parent's xMin or xMax to get its width, which holds when the parent's rectangle is centred on
 * zero. The remaining functions read world corners and search for the root canvas.
 */
#include "foundation/ui/RectTransformExtension.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/Rect.h"
#include "engine/ui/core/RectTransform.h"

namespace RektTransform {

namespace {

using engine::ui::Rect;
using RT = engine::ui::RectTransform;

// The setters that use this work with the parent's size at the moment of the call; a later resize
// of the parent does not run them again.
Rect P(const RT& rect) { return RT::ParentRectOf(rect); }

} // namespace

float RectTransformExtension::GetWidth(const RT& rect) { return rect.rect().width; }

float RectTransformExtension::GetHeight(const RT& rect) { return rect.rect().height; }

glm::vec2 RectTransformExtension::GetSize(const RT& rect) { return rect.rect().size(); }

// Resizes through the current anchors, so a stretched element gets the requested width and not the
// width plus its stretch.
void RectTransformExtension::SetWidth(RT& rect, float width) { rect.SetSizeWithCurrentAnchors(engine::ui::Axis::Horizontal, width); }

void RectTransformExtension::SetHeight(RT& rect, float height) { rect.SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, height); }

void RectTransformExtension::SetSize(RT& rect, float width, float height)
{
    SetWidth(rect, width);
    SetHeight(rect, height);
}

void RectTransformExtension::SetSize(RT& rect, glm::vec2 size) { SetSize(rect, size.x, size.y); }

// The four edge getters mix two sources: the edge's own coordinate comes from an offset, the other
// one from the anchored position.
glm::vec2 RectTransformExtension::GetLeft(const RT& rect) { return { rect.offsetMin().x, rect.anchoredPosition().y }; }

glm::vec2 RectTransformExtension::GetRight(const RT& rect) { return { rect.offsetMax().x, rect.anchoredPosition().y }; }

glm::vec2 RectTransformExtension::GetTop(const RT& rect) { return { rect.anchoredPosition().x, rect.offsetMax().y }; }

glm::vec2 RectTransformExtension::GetBottom(const RT& rect) { return { rect.anchoredPosition().x, rect.offsetMin().y }; }

// Puts the left edge at the given distance from the parent's left edge, whatever the anchor. For a
// parent from -100 to 100, an anchor of 0.5 and left = 10, x is -100 + 0 + 10 = -90, which is 10
// inside the parent.
void RectTransformExtension::SetLeft(RT& rect, float left)
{
    Rect p = P(rect);
    float x = p.xMin() + p.xMin() * (2.f * rect.anchorMin().x - 1.f) + left;
    rect.SetOffsetMin({ x, rect.offsetMin().y });
}

void RectTransformExtension::SetRight(RT& rect, float right)
{
    Rect p = P(rect);
    float x = p.xMax() - p.xMax() * (2.f * rect.anchorMax().x - 1.f) + right;
    rect.SetOffsetMax({ x, rect.offsetMax().y });
}

void RectTransformExtension::SetTop(RT& rect, float top)
{
    Rect p = P(rect);
    float y = p.yMax() - p.yMax() * (2.f * rect.anchorMax().y - 1.f) + top;
    rect.SetOffsetMax({ rect.offsetMax().x, y });
}

void RectTransformExtension::SetBottom(RT& rect, float bottom)
{
    Rect p = P(rect);
    float y = p.yMin() + p.yMin() * (2.f * rect.anchorMin().y - 1.f) + bottom;
    rect.SetOffsetMin({ rect.offsetMin().x, y });
}

void RectTransformExtension::Left(RT& rect, float value) { SetLeft(rect, value); }

// Negated so that a positive value is an inward margin on all four sides; Left and Bottom already
// point inward.
void RectTransformExtension::Right(RT& rect, float value) { SetRight(rect, -value); }

void RectTransformExtension::Top(RT& rect, float value) { SetTop(rect, -value); }

void RectTransformExtension::Bottom(RT& rect, float value) { SetBottom(rect, value); }

// Measures from the given anchor box, not from the parent's edge. With a parent width of 200, a
// given anchor of 0.25, an own anchor of 0.5 and left = 10, x is -50 + 10 = -40.
void RectTransformExtension::SetLeftFrom(RT& rect, const MinMax& anchor, float left)
{
    float x = (anchor.min.x - rect.anchorMin().x) * P(rect).width + left;
    rect.SetOffsetMin({ x, rect.offsetMin().y });
}

void RectTransformExtension::SetRightFrom(RT& rect, const MinMax& anchor, float right)
{
    float x = (anchor.max.x - rect.anchorMax().x) * P(rect).width + right;
    rect.SetOffsetMax({ x, rect.offsetMax().y });
}

void RectTransformExtension::SetTopFrom(RT& rect, const MinMax& anchor, float top)
{
    float y = (anchor.max.y - rect.anchorMax().y) * P(rect).height + top;
    rect.SetOffsetMax({ rect.offsetMax().x, y });
}

void RectTransformExtension::SetBottomFrom(RT& rect, const MinMax& anchor, float bottom)
{
    float y = (anchor.min.y - rect.anchorMin().y) * P(rect).height + bottom;
    rect.SetOffsetMin({ rect.offsetMin().x, y });
}

// The relative setters measure the edge from the current anchored position, so moving the element
// first changes the result.
void RectTransformExtension::SetRelativeLeft(RT& rect, float value)
{
    rect.SetOffsetMin({ rect.anchoredPosition().x + value, rect.offsetMin().y });
}

void RectTransformExtension::SetRelativeRight(RT& rect, float value)
{
    rect.SetOffsetMax({ rect.anchoredPosition().x + value, rect.offsetMax().y });
}

void RectTransformExtension::SetRelativeTop(RT& rect, float value)
{
    rect.SetOffsetMax({ rect.offsetMax().x, rect.anchoredPosition().y + value });
}

void RectTransformExtension::SetRelativeBottom(RT& rect, float value)
{
    rect.SetOffsetMin({ rect.offsetMin().x, rect.anchoredPosition().y + value });
}

// For a centred parent this reduces to value minus the parent width times the middle of the
// anchors. With a parent from -100 to 100, both anchors at 0.5 and value = 30, x is -70, which is
// 30 from the left edge.
void RectTransformExtension::MoveLeft(RT& rect, float value)
{
    Rect p = P(rect);
    glm::vec2 a0 = rect.anchorMin(), a1 = rect.anchorMax();
    float x = p.xMin() + p.xMin() * (2.f * a1.x - 1.f) + value - p.xMin() * (a1.x - a0.x);
    rect.SetAnchoredPosition({ x, rect.anchoredPosition().y });
}

void RectTransformExtension::MoveRight(RT& rect, float value)
{
    Rect p = P(rect);
    glm::vec2 a0 = rect.anchorMin(), a1 = rect.anchorMax();
    // Mirrors MoveLeft, with positive values pointing inward. With anchors 0 and 1 and xMax = 100,
    // x is 100 + 100 - 100 - value.
    float x = p.xMax() * (a1.x - a0.x) + p.xMax() - p.xMax() * (2.f * a1.x - 1.f) - value;
    rect.SetAnchoredPosition({ x, rect.anchoredPosition().y });
}

void RectTransformExtension::MoveTop(RT& rect, float value)
{
    Rect p = P(rect);
    glm::vec2 a0 = rect.anchorMin(), a1 = rect.anchorMax();
    float y = p.yMax() * (a1.y - a0.y) + p.yMax() - p.yMax() * (2.f * a1.y - 1.f) - value;
    rect.SetAnchoredPosition({ rect.anchoredPosition().x, y });
}

void RectTransformExtension::MoveBottom(RT& rect, float value)
{
    Rect p = P(rect);
    glm::vec2 a0 = rect.anchorMin(), a1 = rect.anchorMax();
    float y = p.yMin() + p.yMin() * (2.f * a1.y - 1.f) + value - p.yMin() * (a1.y - a0.y);
    rect.SetAnchoredPosition({ rect.anchoredPosition().x, y });
}

// Adding half the element's own size turns a distance to its middle into a distance to its edge,
// which fits a centred pivot. A 40 wide element with value 10 gets MoveLeft(30), so its left edge
// is 10 inside.
void RectTransformExtension::MoveLeftInside(RT& rect, float value) { MoveLeft(rect, GetWidth(rect) / 2.f + value); }

void RectTransformExtension::MoveRightInside(RT& rect, float value) { MoveRight(rect, GetWidth(rect) / 2.f + value); }

void RectTransformExtension::MoveTopInside(RT& rect, float value) { MoveTop(rect, GetHeight(rect) / 2.f + value); }

void RectTransformExtension::MoveBottomInside(RT& rect, float value) { MoveBottom(rect, GetHeight(rect) / 2.f + value); }

// With value 0 the element sits just outside, touching the parent's edge; positive values still
// move it inward.
void RectTransformExtension::MoveLeftOutside(RT& rect, float value) { MoveLeft(rect, value - GetWidth(rect) / 2.f); }

void RectTransformExtension::MoveRightOutside(RT& rect, float value) { MoveRight(rect, value - GetWidth(rect) / 2.f); }

void RectTransformExtension::MoveTopOutside(RT& rect, float value) { MoveTop(rect, value - GetHeight(rect) / 2.f); }

void RectTransformExtension::MoveBottomOutside(RT& rect, float value) { MoveBottom(rect, value - GetHeight(rect) / 2.f); }

// Measured from the parent's left and bottom edges. Each call keeps the other axis, so their order
// does not matter.
void RectTransformExtension::Move(RT& rect, float x, float y)
{
    MoveLeft(rect, x);
    MoveBottom(rect, y);
}

void RectTransformExtension::Move(RT& rect, glm::vec2 point) { Move(rect, point.x, point.y); }

void RectTransformExtension::MoveInside(RT& rect, float x, float y)
{
    MoveLeft(rect, GetWidth(rect) / 2.f + x);
    MoveBottom(rect, GetHeight(rect) / 2.f + y);
}

void RectTransformExtension::MoveInside(RT& rect, glm::vec2 point) { MoveInside(rect, point.x, point.y); }

void RectTransformExtension::MoveOutside(RT& rect, float x, float y)
{
    MoveLeft(rect, x - GetWidth(rect) / 2.f);
    MoveBottom(rect, y - GetHeight(rect) / 2.f);
}

void RectTransformExtension::MoveOutside(RT& rect, glm::vec2 point) { MoveOutside(rect, point.x, point.y); }

// Places the element relative to the middle of another anchor box. With that box at (0, 0), own
// anchors at 0.5, a 200 by 100 parent and the point (10, 20), the position is (-100 + 10, -50 +
// 20) = (-90, -30).
void RectTransformExtension::MoveFrom(RT& rect, const MinMax& anchor, float x, float y)
{
    glm::vec2 origin = AnchorOrigin(anchor) - AnchorOrigin(rect);
    Rect p = P(rect);
    rect.SetAnchoredPosition({ origin.x * p.width + x, origin.y * p.height + y });
}

void RectTransformExtension::MoveFrom(RT& rect, const MinMax& anchor, glm::vec2 point) { MoveFrom(rect, anchor, point.x, point.y); }

glm::vec2 RectTransformExtension::AnchorOrigin(const MinMax& anchors) { return anchors.min + (anchors.max - anchors.min) / 2.f; }

glm::vec2 RectTransformExtension::AnchorOrigin(const RT& rect) { return AnchorOrigin(GetAnchors(rect)); }

glm::vec2 RectTransformExtension::AnchorOriginParent(const RT& rect)
{
    Rect p = P(rect);
    return AnchorOrigin(rect) * glm::vec2(p.width, p.height);
}

glm::vec2 RectTransformExtension::ChildToParentSpace(const RT& rect, float x, float y)
{
    return AnchorOriginParent(rect) + glm::vec2(x, y);
}

glm::vec2 RectTransformExtension::ChildToParentSpace(const RT& rect, glm::vec2 point) { return ChildToParentSpace(rect, point.x, point.y); }

glm::vec2 RectTransformExtension::ParentToChildSpace(const RT& rect, float x, float y)
{
    Rect p = P(rect);
    glm::vec2 a0 = rect.anchorMin();
    return { p.xMin() + p.xMin() * (2.f * a0.x - 1.f) + x, p.yMin() + p.yMin() * (2.f * a0.y - 1.f) + y };
}

glm::vec2 RectTransformExtension::ParentToChildSpace(const RT& rect, glm::vec2 point) { return ParentToChildSpace(rect, point.x, point.y); }

glm::vec2 RectTransformExtension::ParentToAnchorSpace(const RT& rect, float x, float y)
{
    Rect p = P(rect);
    // A parent without size yields 0 for that axis, since dividing by it would give infinity or
    // NaN. Otherwise 50 in a width of 200 becomes 0.25.
    return { p.width != 0.f ? x / p.width : 0.f, p.height != 0.f ? y / p.height : 0.f };
}

glm::vec2 RectTransformExtension::ParentToAnchorSpace(const RT& rect, glm::vec2 point)
{
    return ParentToAnchorSpace(rect, point.x, point.y);
}

glm::vec2 RectTransformExtension::AnchorToParentSpace(const RT& rect, float x, float y)
{
    Rect p = P(rect);
    return { x * p.width, y * p.height };
}

glm::vec2 RectTransformExtension::AnchorToParentSpace(const RT& rect, glm::vec2 point)
{
    return AnchorToParentSpace(rect, point.x, point.y);
}

MinMax RectTransformExtension::GetAnchors(const RT& rect) { return MinMax(rect.anchorMin(), rect.anchorMax()); }

void RectTransformExtension::SetAnchors(RT& rect, const MinMax& anchors) { rect.SetAnchors(anchors.min, anchors.max); }

RectTransformExtension::RT* RectTransformExtension::GetParent(const RT& rect) { return rect.parentRectTransform(); }

// Flips y so that it grows downwards. Corners at bottom left (10, 20), top left (10, 50) and top
// right (40, 50) give (10, -50, 30, 30). The size comes from plain coordinate differences, so it
// describes an element that is not rotated.
Rect RectTransformExtension::GetWorldRect(const RT& rect)
{
    auto corners = rect.GetWorldCorners();
    const glm::vec3& bottomLeft = corners[0];
    const glm::vec3& topLeft = corners[1];
    const glm::vec3& topRight = corners[2];
    return { topLeft.x, -topLeft.y, topRight.x - topLeft.x, topLeft.y - bottomLeft.y };
}

// Climbs from canvas to canvas until one reports itself as root, and returns null when there is
// none on the way up.
engine::ui::Canvas* RectTransformExtension::GetRootCanvas(const RT& rect)
{
    const engine::Transform* from = &rect.transform();
    while (from) {
        engine::ui::Canvas* canvas = from->gameObject().GetComponentInParent<engine::ui::Canvas>(true);
        if (!canvas)
            return nullptr;
        if (canvas->isRootCanvas())
            return canvas;
        // Continues above the canvas just tested; searching from its own object could find the
        // same canvas again and never end.
        from = canvas->transform().parent();
    }
    return nullptr;
}

void RectTransformExtension::Log(const RT&, std::string_view message) { engine::Log::Info(message); }

} // namespace RektTransform
