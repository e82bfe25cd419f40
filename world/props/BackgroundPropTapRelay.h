#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/events/PointerHandlers.h"

// Hands the taps on its object's collider to a prop that sits elsewhere in the scene.
class BackgroundPropTapRelay : public engine::Component, public engine::ui::PointerClickHandler {
public:
    engine::Event<> OnTapEvent;

    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
};
