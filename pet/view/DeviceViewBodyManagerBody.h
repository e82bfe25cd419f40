#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Event.h"
#include "engine/ui/events/PointerHandlers.h"

#include <glm/glm.hpp>

#include <optional>

// The touchable body of a device model: it remembers the pointer pressed on it and, every frame while
// that pointer is held, raises OnPointerTouchingEvent with the pointer's screen position.
class DeviceViewBodyManagerBody : public AbstractBehaviour, public engine::ui::PointerDownHandler, public engine::ui::PointerUpHandler {
public:
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;

    // The pointer held on the body, or none.
    std::optional<int> Touch() const { return _touch; }

    engine::Event<glm::vec2> OnPointerTouchingEvent;

protected:
    void OnFrame() override;

private:
    std::optional<int> _touch;
};
