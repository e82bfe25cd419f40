/*
 * Turns a fit mode per axis into a size for the object's own rectangle. A change of mode, enabling
 * and disabling mark the rectangle for a rebuild; the layout pass then calls the two SetLayout
 * methods, which share FitAlongAxis. An object without a RectTransform is skipped throughout.
 */
#include "engine/ui/layout/ContentSizeFitter.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/core/ComponentKinds.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/layout/LayoutUtility.h"

namespace engine::ui {

void ContentSizeFitter::SetHorizontalFit(FitMode mode)
{
    // Setting the same mode again costs no rebuild.
    if (_horizontalFit == mode)
        return;
    _horizontalFit = mode;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode)
{
    if (_verticalFit == mode)
        return;
    _verticalFit = mode;
    SetDirty();
}

void ContentSizeFitter::FitAlongAxis(int axis)
{
    auto* element = ComponentKinds::Find<RectTransform>(gameObject());
    if (!element)
        return;
    // Unconstrained matches neither branch below, so that axis keeps the size it has.
    FitMode mode = axis == 0 ? _horizontalFit : _verticalFit;
    Axis along = axis == 0 ? Axis::Horizontal : Axis::Vertical;
    if (mode == FitMode::MinSize)
        element->SetSizeWithCurrentAnchors(along, LayoutUtility::GetMinSize(*element, along));
    else if (mode == FitMode::PreferredSize)
        element->SetSizeWithCurrentAnchors(along, LayoutUtility::GetPreferredSize(*element, along));
}

void ContentSizeFitter::SetLayoutHorizontal() { FitAlongAxis(0); }
void ContentSizeFitter::SetLayoutVertical() { FitAlongAxis(1); }

void ContentSizeFitter::SetDirty()
{
    if (auto* element = ComponentKinds::Find<RectTransform>(gameObject()))
        LayoutRebuilder::MarkLayoutForRebuild(*element);
}

// Both directions need a rebuild, as switching the fitter on or off changes whether its modes
// apply to the rectangle.
void ContentSizeFitter::OnEnable() { SetDirty(); }
void ContentSizeFitter::OnDisable() { SetDirty(); }

void ContentSizeFitter::Fields(FieldVisitor& visitor)
{
    Component::Fields(visitor);
    visitor.Field("_horizontalFit", _horizontalFit);
    visitor.Field("_verticalFit", _verticalFit);
}

} // namespace engine::ui
