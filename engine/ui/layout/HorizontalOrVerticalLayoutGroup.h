#pragma once

#include "engine/ui/layout/LayoutGroup.h"

namespace engine::ui {

// Places children in a row or a column with `spacing` between them. Along the main axis each child gets
// a size between its minimum and preferred size (by how much room there is) plus a share of the surplus
// by its flexible size; across, it fills the inner size within its limits. Without size control a child
// keeps its own size and is aligned within its slot.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return _spacing; }
    void SetSpacing(float spacing);
    bool childForceExpandWidth() const { return _childForceExpandWidth; }
    bool childForceExpandHeight() const { return _childForceExpandHeight; }
    bool childControlWidth() const { return _childControlWidth; }
    bool childControlHeight() const { return _childControlHeight; }
    bool childScaleWidth() const { return _childScaleWidth; }
    bool childScaleHeight() const { return _childScaleHeight; }
    bool reverseArrangement() const { return _reverseArrangement; }
    void SetChildForceExpandWidth(bool value);
    void SetChildForceExpandHeight(bool value);
    void SetChildControlWidth(bool value);
    void SetChildControlHeight(bool value);
    void SetChildScaleWidth(bool value);
    void SetChildScaleHeight(bool value);
    void SetReverseArrangement(bool value);

    void Fields(FieldVisitor& visitor) override;

protected:
    HorizontalOrVerticalLayoutGroup() = default;

    void CalculateAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(
        const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min, float& preferred, float& flexible) const;
    void Set(bool& field, bool value);

    float _spacing = 0;
    bool _childForceExpandWidth = true;
    bool _childForceExpandHeight = true;
    bool _childControlWidth = true;
    bool _childControlHeight = true;
    bool _childScaleWidth = false;
    bool _childScaleHeight = false;
    bool _reverseArrangement = false;
};

} // namespace engine::ui
