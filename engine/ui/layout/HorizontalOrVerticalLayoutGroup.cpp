/*
 * Measures and places children in a line, with one body serving rows and columns on either axis.
 * CalculateAlongAxis turns the children's sizes into the group's totals, and SetChildrenAlongAxis
 * later reads those totals back to divide the actual size, so an axis must be calculated before it
 * is set. Both get each child's limits from GetChildSizes with the same settings, which keeps
 * totals and shares in step.
 */
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/ui/layout/LayoutUtility.h"

#include <algorithm>

namespace engine::ui {

// Shared by the bool setters; an unchanged value does not dirty the layout.
void HorizontalOrVerticalLayoutGroup::Set(bool& field, bool value)
{
    if (field == value)
        return;
    field = value;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing)
{
    if (_spacing == spacing)
        return;
    _spacing = spacing;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool value) { Set(_childForceExpandWidth, value); }
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool value) { Set(_childForceExpandHeight, value); }
void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool value) { Set(_childControlWidth, value); }
void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool value) { Set(_childControlHeight, value); }
void HorizontalOrVerticalLayoutGroup::SetChildScaleWidth(bool value) { Set(_childScaleWidth, value); }
void HorizontalOrVerticalLayoutGroup::SetChildScaleHeight(bool value) { Set(_childScaleHeight, value); }
void HorizontalOrVerticalLayoutGroup::SetReverseArrangement(bool value) { Set(_reverseArrangement, value); }

void HorizontalOrVerticalLayoutGroup::GetChildSizes(
    const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min, float& preferred, float& flexible) const
{
    // An uncontrolled child has its current size as both limits, so it neither shrinks nor grows.
    if (!controlSize) {
        min = child.sizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        auto sizes = LayoutUtility::GetSizes(child, axis == 0 ? Axis::Horizontal : Axis::Vertical);
        min = sizes.min;
        preferred = sizes.preferred;
        flexible = sizes.flexible;
    }
    // Raises the weight to at least 1 but keeps larger ones: weights 3 and 0 become 3 and 1. For
    // an uncontrolled child this widens the slot, not the child.
    if (forceExpand)
        flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateAlongAxis(int axis, bool isVertical)
{
    float combinedPadding = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    bool controlSize = axis == 0 ? _childControlWidth : _childControlHeight;
    bool useScale = axis == 0 ? _childScaleWidth : _childScaleHeight;
    bool forceExpand = axis == 0 ? _childForceExpandWidth : _childForceExpandHeight;

    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0;
    // True across the line: axis 1 for a row, axis 0 for a column.
    bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = rectChildren();
    for (RectTransform* child : children) {
        float min;
        float preferred;
        float flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (useScale) {
            float scale = child->transform().localScale()[axis];
            min *= scale;
            preferred *= scale;
            // The weight is scaled too because growth is scaled when placed: weight 1 at scale 2
            // with 100 to spare makes a total of 2 and a growth of 50, which takes up 100.
            flexible *= scale;
        }
        // Across the line the largest child decides; along it the sizes add up.
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    // Removes the spacing after the last child. An empty group added none, so its size stays the
    // padding.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical)
{
    float size = rectTransform().rect().size()[axis];
    bool controlSize = axis == 0 ? _childControlWidth : _childControlHeight;
    bool useScale = axis == 0 ? _childScaleWidth : _childScaleHeight;
    bool forceExpand = axis == 0 ? _childForceExpandWidth : _childForceExpandHeight;
    float alignment = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical != (axis == 1);
    float combinedPadding = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());

    // A copy, so that reversing leaves the group's own list in order.
    std::vector<RectTransform*> children = rectChildren();
    if (_reverseArrangement)
        std::reverse(children.begin(), children.end());

    if (alongOtherAxis) {
        float innerSize = size - combinedPadding;
        for (RectTransform* child : children) {
            float min;
            float preferred;
            float flexible;
            GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
            float scale = useScale ? child->transform().localScale()[axis] : 1;
            // With 80 inside, minimum 20 and preferred 50, a child gets 50, or 80 if it is
            // flexible. The inner max keeps the upper limit from falling below the minimum, which
            // std::clamp requires.
            float required = std::clamp(innerSize, min, std::max(min, flexible > 0 ? size : preferred));
            float start = GetStartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, start, required, scale);
            } else {
                // A slot of 100, a child of 60 and alignment 0.5 give an offset of 20.
                float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
                SetChildAlongAxisKeepingSize(*child, axis, start + offsetInCell, scale);
            }
        }
        return;
    }

    float position = static_cast<float>(axis == 0 ? padding().left : padding().top);
    float flexibleMultiplier = 0;
    // Room beyond the preferred total goes to flexible children by weight: size 300 against 200
    // with a total weight of 2 is 50 per unit. If none is flexible, the whole line is aligned
    // instead, measured without the padding that the total includes.
    float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        if (GetTotalFlexibleSize(axis) == 0)
            position = GetStartOffset(axis, GetTotalPreferredSize(axis) - combinedPadding);
        else if (GetTotalFlexibleSize(axis) > 0)
            flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    // How far children grow from minimum to preferred: totals 100 and 200 with size 150 give 0.5,
    // so a child of 40 to 100 gets 70. Below the minimum total it is 0 and the children overflow.
    // Equal totals skip the division, which would be by zero.
    float minToPreferred = 0;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minToPreferred = std::clamp((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)), 0.0f, 1.0f);

    for (RectTransform* child : children) {
        float min;
        float preferred;
        float flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        float scale = useScale ? child->transform().localScale()[axis] : 1;
        float childSize = min + (preferred - min) * minToPreferred + flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, position, childSize, scale);
        } else {
            float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
            SetChildAlongAxisKeepingSize(*child, axis, position + offsetInCell, scale);
        }
        // Advances by the scaled size, since the totals were summed from scaled sizes.
        position += childSize * scale + _spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::Fields(FieldVisitor& visitor)
{
    LayoutGroup::Fields(visitor);
    visitor.Field("_spacing", _spacing);
    visitor.Field("_childForceExpandWidth", _childForceExpandWidth);
    visitor.Field("_childForceExpandHeight", _childForceExpandHeight);
    visitor.Field("_childControlWidth", _childControlWidth);
    visitor.Field("_childControlHeight", _childControlHeight);
    visitor.Field("_childScaleWidth", _childScaleWidth);
    visitor.Field("_childScaleHeight", _childScaleHeight);
    visitor.Field("_reverseArrangement", _reverseArrangement);
}

} // namespace engine::ui
