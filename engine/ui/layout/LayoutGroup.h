#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/layout/LayoutController.h"
#include "engine/ui/layout/LayoutElementSource.h"
#include "engine/ui/text/TextAnchor.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine::ui {

// Inner margins of a layout group, in canvas units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    void Fields(FieldVisitor& visitor);
};

// The base of the layout groups: it places its active children that have a RectTransform (and do not
// ignore layout) inside its rectangle less the padding, and reports the sizes it needs to its own parent.
// Children are anchored to the group's top-left corner while it controls them.
class LayoutGroup : public Component, public LayoutElementSource, public LayoutController {
public:
    RectOffset padding() const { return _padding; }
    void SetPadding(RectOffset padding);
    TextAnchor childAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment);

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return _totalMin.x; }
    float preferredWidth() const override { return _totalPreferred.x; }
    float flexibleWidth() const override { return _totalFlexible.x; }
    float minHeight() const override { return _totalMin.y; }
    float preferredHeight() const override { return _totalPreferred.y; }
    float flexibleHeight() const override { return _totalFlexible.y; }
    bool ControlsChildren() const override { return true; }

    // Queues a layout pass for this group.
    void SetDirty();
    // Queues a pass when the children or the group's rectangle changed since the last pass.
    void CheckForChanges();

    void Fields(FieldVisitor& visitor) override;

protected:
    LayoutGroup() = default;

    void OnEnable() override;
    void OnDisable() override;

    RectTransform& rectTransform() const;
    // Children taking part in the layout, gathered by CalculateLayoutInputHorizontal.
    const std::vector<RectTransform*>& rectChildren() const { return _rectChildren; }

    float GetTotalMinSize(int axis) const { return _totalMin[axis]; }
    float GetTotalPreferredSize(int axis) const { return _totalPreferred[axis]; }
    float GetTotalFlexibleSize(int axis) const { return _totalFlexible[axis]; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Offset from the group's top-left edge (inside the padding) for content of that size along `axis`.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Places a child at `position` from the top-left edge along `axis`, with `size` (scaled by `scale`).
    void SetChildAlongAxis(RectTransform& child, int axis, float position, float size, float scale = 1) const;
    // Places a child along `axis` keeping its size.
    void SetChildAlongAxisKeepingSize(RectTransform& child, int axis, float position, float scale = 1) const;
    // Marks the end of a pass: later changes of the children are noticed against this state.
    void RememberLayoutState();

private:
    std::uint64_t LayoutState() const;

    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    std::vector<RectTransform*> _rectChildren; // valid during one layout pass
    glm::vec2 _totalMin { 0 };
    glm::vec2 _totalPreferred { 0 };
    glm::vec2 _totalFlexible { 0 };
    std::uint64_t _rememberedState = 0;
};

} // namespace engine::ui
