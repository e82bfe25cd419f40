/*
 * Keeps an on/off state and its mark graphic in step: clicks and both setters meet in Set, which
 * stores a changed value, updates the graphic and then raises the event if asked.
 */
#include "engine/ui/widgets/Toggle.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/core/Graphic.h"

namespace engine::ui {

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

Graphic* Toggle::graphic() const { return _graphic.Get(); }

void Toggle::SetGraphic(Graphic* graphic)
{
    _graphic = Ref<Graphic>(graphic);
    ShowGraphic();
}

void Toggle::Set(bool value, bool notify)
{
    if (_isOn == value)
        return;
    // Listeners run last, so they find the new state and the graphic already in place.
    _isOn = value;
    ShowGraphic();
    if (notify)
        onValueChanged.Raise(_isOn);
}

void Toggle::ShowGraphic() const
{
    if (Graphic* mark = _graphic.Get())
        mark->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(PointerEventData&)
{
    if (IsInteractable())
        SetIsOn(!_isOn);
}

void Toggle::OnEnable() { ShowGraphic(); }

void Toggle::Fields(FieldVisitor& visitor)
{
    Selectable::Fields(visitor);
    visitor.Field("_isOn", _isOn);
    visitor.Field("_graphic", _graphic);
}

} // namespace engine::ui
