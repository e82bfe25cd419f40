/*
 * Reads the screen rectangle of a UI element and carries placement over from one element to
 * another. GetScreenRect passes each world corner through one projection step. Copy works through
 * both the transform and the rectangle's own setters and returns the changed element.
 */
#include "foundation/ui/RectTransformExtensions.h"

#include "engine/core/Transform.h"
#include "engine/ui/core/RectTransform.h"

using engine::ui::Rect;

Rect RectTransformExtensions::GetScreenRect(const engine::ui::RectTransform& rect, const WorldToScreen& camera)
{
    auto corners = rect.GetWorldCorners();
    // An empty camera function tests false, and the point then keeps its x and y and drops z.
    auto toScreen = [&](const glm::vec3& world) { return camera ? camera(world) : glm::vec2(world); };
    glm::vec2 first = toScreen(corners[0]);
    // Seeding with a real corner rather than zeros keeps the screen origin from counting as a
    // point of the element.
    Rect screen(first.x, first.y, 0.f, 0.f);
    for (const auto& corner : corners) {
        glm::vec2 point = toScreen(corner);
        if (point.x < screen.x)
            screen.x = point.x;
        if (point.y < screen.y)
            screen.y = point.y;
        if (point.x > screen.xMax())
            screen.SetXMax(point.x);
        if (point.y > screen.yMax())
            screen.SetYMax(point.y);
    }
    return screen;
}

engine::ui::RectTransform& RectTransformExtensions::Copy(engine::ui::RectTransform& rect, const engine::ui::RectTransform& target)
{
    rect.SetParent(target.transform().parent(), true);
    rect.transform().SetPosition(target.transform().position());
    rect.transform().SetLocalScale(target.transform().localScale());
    rect.transform().SetRotation(target.transform().rotation());
    rect.SetAnchoredPosition3D(target.anchoredPosition3D());
    rect.SetAnchorMax(target.anchorMax());
    rect.SetAnchorMin(target.anchorMin());
    rect.SetOffsetMax(target.offsetMax());
    rect.SetOffsetMin(target.offsetMin());
    rect.SetPivot(target.pivot());
    rect.SetSizeDelta(target.sizeDelta());
    return rect;
}
