/*
 * Keeps the press, hover and selection flags shared by input widgets. A press only asks the event
 * system for selection; the selected flag itself changes in OnSelect and OnDeselect. Derived
 * widgets that override a handler call the base version to keep these flags right.
 */
#include "engine/ui/widgets/Selectable.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/Graphic.h"
#include "engine/ui/events/EventSystem.h"

namespace engine::ui {

bool Selectable::IsInteractable() const { return _interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject()); }

Graphic* Selectable::targetGraphic() const { return _targetGraphic.Get(); }
void Selectable::SetTargetGraphic(Graphic* graphic) { _targetGraphic = Ref<Graphic>(graphic); }

void Selectable::OnPointerDown(PointerEventData&)
{
    if (!IsInteractable())
        return;
    _pointerDown = true;
    EventSystem::Instance().SetSelectedGameObject(&gameObject());
}

// Cleared without asking IsInteractable, so a widget switched off while held does not stay
// pressed.
void Selectable::OnPointerUp(PointerEventData&) { _pointerDown = false; }
void Selectable::OnPointerEnter(PointerEventData&) { _pointerInside = true; }
void Selectable::OnPointerExit(PointerEventData&) { _pointerInside = false; }
void Selectable::OnSelect() { _selected = true; }
void Selectable::OnDeselect() { _selected = false; }

void Selectable::OnDisable()
{
    _pointerDown = false;
    _pointerInside = false;
    // A disabled widget gives up the selection only if it holds it, leaving another object's
    // selection alone.
    if (EventSystem* system = EventSystem::Find(); system && system->currentSelectedGameObject() == &gameObject())
        system->SetSelectedGameObject(nullptr);
}

void Selectable::Fields(FieldVisitor& visitor)
{
    Component::Fields(visitor);
    visitor.Field("_interactable", _interactable);
    visitor.Field("_targetGraphic", _targetGraphic);
}

} // namespace engine::ui
