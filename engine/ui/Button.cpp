/*
 * Raises onClick for a pointer click, but only while interactable.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData&)
{
    if (IsInteractable())
        onClick.Raise();
}

} // namespace engine::ui
