#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/core/ComponentSummary.h"
#include "engine/ui/core/Rect.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>

namespace engine::ui {

enum class Axis { Horizontal = 0, Vertical = 1 };

enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

// The layout record of a UI element. Its rectangle follows from the parent's rectangle (a parent
// without a RectTransform counts as an empty rectangle at its origin), the anchors and the size delta;
// it drives the x and y of its object's local position (the pivot sits at the anchor reference point
// plus the anchored position). The local z, rotation and scale stay the Transform's own.
// Writing the local position directly moves the anchored position with it.
class RectTransform final : public Component {
public:
    RectTransform() = default;

    glm::vec2 anchorMin() const { return _anchorMin; }
    glm::vec2 anchorMax() const { return _anchorMax; }
    glm::vec2 anchoredPosition() const;
    glm::vec3 anchoredPosition3D() const;
    glm::vec2 sizeDelta() const { return _sizeDelta; }
    glm::vec2 pivot() const { return _pivot; }
    // The lower-left and upper-right corners relative to the anchors.
    glm::vec2 offsetMin() const;
    glm::vec2 offsetMax() const;

    void SetAnchorMin(glm::vec2 value);
    void SetAnchorMax(glm::vec2 value);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetAnchoredPosition(glm::vec2 value);
    void SetAnchoredPosition3D(glm::vec3 value);
    void SetSizeDelta(glm::vec2 value);
    // Moves the pivot; the anchored position stays, so the rectangle moves around the pivot.
    void SetPivot(glm::vec2 value);
    void SetOffsetMin(glm::vec2 value);
    void SetOffsetMax(glm::vec2 value);

    // The rectangle in this element's local space (the pivot at the origin).
    Rect rect() const;
    // Corners in local space: bottom left, top left, top right, bottom right.
    std::array<glm::vec3, 4> GetLocalCorners() const;
    // The same corners in world space, through the object's transform.
    std::array<glm::vec3, 4> GetWorldCorners() const;

    // Sets the size along one axis without moving the anchors: the size delta takes up the difference.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetSizeWithCurrentAnchors(glm::vec2 size);
    // Anchors the element to one edge of its parent at `inset` from it with the given size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The parent's RectTransform, or null.
    RectTransform* parentRectTransform() const;
    // Moves the object under `parent`. Keeping the world pose re-derives the anchored position in the new
    // parent; otherwise the anchored position, anchors and size stay and the local position follows.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    // Pushes the layout into the local positions of this element and every RectTransform below it.
    void ForceUpdateRectTransforms();
    // Counts changes of this element's rectangle (size or anchors); graphics compare it to rebuild.
    std::uint64_t RectVersion() const { return _rectVersion; }

    // True while an element is driven by a layout group or a fitter (set by them each rebuild).
    bool IsDrivenByLayout() const { return _drivenByLayout; }
    void SetDrivenByLayout(bool driven) { _drivenByLayout = driven; }

    // The UI kinds of the components on this element's object, kept up to date with them.
    const ComponentSummary& Summary() const
    {
        _summary.Refresh(gameObject());
        return _summary;
    }

    void Fields(FieldVisitor& visitor) override;

    // The rectangle of a parent that is not laid out (no RectTransform, or no parent): empty, at its origin.
    static Rect ParentRectOf(const RectTransform& element);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class Canvas;

    // Adopts direct writes to the local position and parent changes made through Transform.
    void Synchronise() const;
    glm::vec2 AnchorReference(const Rect& parentRect) const;
    void PushPosition();
    // Stretched children size themselves from this element: when it comes or goes their rectangles
    // change although none of their own fields do.
    void ChildRectsChanged();
    void PushSubtree();
    void RectChanged();

    glm::vec2 _anchorMin { 0.5f, 0.5f };
    glm::vec2 _anchorMax { 0.5f, 0.5f };
    glm::vec2 _sizeDelta { 100, 100 };
    glm::vec2 _pivot { 0.5f, 0.5f };
    mutable glm::vec2 _anchoredPosition { 0, 0 };

    // What this element last wrote into its transform, to tell its own writes from outside ones.
    mutable glm::vec2 _writtenPosition { 0, 0 };
    mutable glm::vec2 _writtenReference { 0, 0 };
    mutable const Transform* _writtenParent = nullptr;
    mutable bool _hasWritten = false;

    mutable ComponentSummary _summary;
    std::uint64_t _rectVersion = 1;
    bool _drivenByLayout = false;
};

} // namespace engine::ui
