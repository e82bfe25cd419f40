#pragma once

#include "engine/core/Event.h"
#include "engine/ui/widgets/Selectable.h"

namespace engine::ui {

// Raises onClick when a pointer presses and releases on it while it is interactable.
class Button : public Selectable, public PointerClickHandler {
public:
    Button() = default;

    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

} // namespace engine::ui
