#pragma once

#include "foundation/ui/RektTransformMinMax.h"

#include "engine/ui/Forward.h"

#include <glm/vec2.hpp>

#include <string_view>

namespace RektTransform {

// Reading and placing a UI rectangle by its edges, size and anchor spaces. P below is the parent's
// rectangle in the parent's local space (empty without a parent rectangle).
struct RectTransformExtension {
    using RT = engine::ui::RectTransform;

    static float GetWidth(const RT& rect);
    static float GetHeight(const RT& rect);
    static glm::vec2 GetSize(const RT& rect);
    // The size along each axis with the current anchors.
    static void SetWidth(RT& rect, float width);
    static void SetHeight(RT& rect, float height);
    static void SetSize(RT& rect, float width, float height);
    static void SetSize(RT& rect, glm::vec2 size);

    // (offset min.x, anchored y), (offset max.x, anchored y), (anchored x, offset max.y), (anchored x, offset min.y).
    static glm::vec2 GetLeft(const RT& rect);
    static glm::vec2 GetRight(const RT& rect);
    static glm::vec2 GetTop(const RT& rect);
    static glm::vec2 GetBottom(const RT& rect);

    // An edge at the given distance from the parent's matching edge, taking the anchors into account.
    static void SetLeft(RT& rect, float left);
    static void SetRight(RT& rect, float right);
    static void SetTop(RT& rect, float top);
    static void SetBottom(RT& rect, float bottom);
    // SetLeft(v), SetRight(-v), SetTop(-v), SetBottom(v).
    static void Left(RT& rect, float value);
    static void Right(RT& rect, float value);
    static void Top(RT& rect, float value);
    static void Bottom(RT& rect, float value);

    static void SetLeftFrom(RT& rect, const MinMax& anchor, float left);
    static void SetRightFrom(RT& rect, const MinMax& anchor, float right);
    static void SetTopFrom(RT& rect, const MinMax& anchor, float top);
    static void SetBottomFrom(RT& rect, const MinMax& anchor, float bottom);

    static void SetRelativeLeft(RT& rect, float value);
    static void SetRelativeRight(RT& rect, float value);
    static void SetRelativeTop(RT& rect, float value);
    static void SetRelativeBottom(RT& rect, float value);

    static void MoveLeft(RT& rect, float value);
    static void MoveRight(RT& rect, float value);
    static void MoveTop(RT& rect, float value);
    static void MoveBottom(RT& rect, float value);
    static void MoveLeftInside(RT& rect, float value);
    static void MoveRightInside(RT& rect, float value);
    static void MoveTopInside(RT& rect, float value);
    static void MoveBottomInside(RT& rect, float value);
    static void MoveLeftOutside(RT& rect, float value);
    static void MoveRightOutside(RT& rect, float value);
    static void MoveTopOutside(RT& rect, float value);
    static void MoveBottomOutside(RT& rect, float value);
    static void Move(RT& rect, float x, float y);
    static void Move(RT& rect, glm::vec2 point);
    static void MoveInside(RT& rect, float x, float y);
    static void MoveInside(RT& rect, glm::vec2 point);
    static void MoveOutside(RT& rect, float x, float y);
    static void MoveOutside(RT& rect, glm::vec2 point);
    static void MoveFrom(RT& rect, const MinMax& anchor, float x, float y);
    static void MoveFrom(RT& rect, const MinMax& anchor, glm::vec2 point);

    // The centre of the anchor box.
    static glm::vec2 AnchorOrigin(const MinMax& anchors);
    static glm::vec2 AnchorOrigin(const RT& rect);
    static glm::vec2 AnchorOriginParent(const RT& rect);
    static glm::vec2 ChildToParentSpace(const RT& rect, float x, float y);
    static glm::vec2 ChildToParentSpace(const RT& rect, glm::vec2 point);
    static glm::vec2 ParentToChildSpace(const RT& rect, float x, float y);
    static glm::vec2 ParentToChildSpace(const RT& rect, glm::vec2 point);
    // Divided by the parent's size; 0 on an axis where the parent has no size.
    static glm::vec2 ParentToAnchorSpace(const RT& rect, float x, float y);
    static glm::vec2 ParentToAnchorSpace(const RT& rect, glm::vec2 point);
    static glm::vec2 AnchorToParentSpace(const RT& rect, float x, float y);
    static glm::vec2 AnchorToParentSpace(const RT& rect, glm::vec2 point);

    static MinMax GetAnchors(const RT& rect);
    static void SetAnchors(RT& rect, const MinMax& anchors);
    static RT* GetParent(const RT& rect);
    // The world rectangle from the top-left corner (x, -y) with the world width and height.
    static engine::ui::Rect GetWorldRect(const RT& rect);
    // The nearest root canvas at or above the element; null when there is none.
    static engine::ui::Canvas* GetRootCanvas(const RT& rect);
    static void Log(const RT& rect, std::string_view message);
};

} // namespace RektTransform
