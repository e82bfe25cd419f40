/*
 * Stores size values for one object and marks its rectangle for a layout rebuild when one of them
 * is changed through a setter, or when the component is enabled or disabled. The values are only
 * kept here; nothing in this code measures or clamps them.
 */
#include "engine/ui/layout/LayoutElement.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/core/ComponentKinds.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace engine::ui {

// Without a RectTransform on the object there is nothing to mark, and the call does nothing.
void LayoutElement::SetDirty()
{
    if (auto* element = ComponentKinds::Find<RectTransform>(gameObject()))
        LayoutRebuilder::MarkLayoutForRebuild(*element);
}

// Shared by the float setters, so that writing the same value repeatedly causes no rebuild.
void LayoutElement::Set(float& field, float value)
{
    if (field == value)
        return;
    field = value;
    SetDirty();
}

void LayoutElement::SetIgnoreLayout(bool value)
{
    if (_ignoreLayout == value)
        return;
    _ignoreLayout = value;
    SetDirty();
}

void LayoutElement::SetMinWidth(float value) { Set(_minWidth, value); }
void LayoutElement::SetMinHeight(float value) { Set(_minHeight, value); }
void LayoutElement::SetPreferredWidth(float value) { Set(_preferredWidth, value); }
void LayoutElement::SetPreferredHeight(float value) { Set(_preferredHeight, value); }
void LayoutElement::SetFlexibleWidth(float value) { Set(_flexibleWidth, value); }
void LayoutElement::SetFlexibleHeight(float value) { Set(_flexibleHeight, value); }

void LayoutElement::SetLayoutPriority(int value)
{
    if (_layoutPriority == value)
        return;
    _layoutPriority = value;
    SetDirty();
}

void LayoutElement::OnEnable() { SetDirty(); }
void LayoutElement::OnDisable() { SetDirty(); }

// The visitor gets the fields themselves, so values read here do not pass through the setters and
// their SetDirty.
void LayoutElement::Fields(FieldVisitor& visitor)
{
    Component::Fields(visitor);
    visitor.Field("_ignoreLayout", _ignoreLayout);
    visitor.Field("_minWidth", _minWidth);
    visitor.Field("_minHeight", _minHeight);
    visitor.Field("_preferredWidth", _preferredWidth);
    visitor.Field("_preferredHeight", _preferredHeight);
    visitor.Field("_flexibleWidth", _flexibleWidth);
    visitor.Field("_flexibleHeight", _flexibleHeight);
    visitor.Field("_layoutPriority", _layoutPriority);
}

} // namespace engine::ui
