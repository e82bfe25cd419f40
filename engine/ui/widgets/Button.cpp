/*
 * Passes a pointer click on to onClick while the button is interactable.
 */
#include "engine/ui/widgets/Button.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData&)
{
    if (IsInteractable())
        onClick.Raise();
}

} // namespace engine::ui
