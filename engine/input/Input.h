#pragma once

#include "engine/input/KeyCode.h"
#include "engine/input/TextInputEvent.h"
#include "engine/input/Touch.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine::input {

// What the player did this frame, as latched by the running engine's InputSystem at the start of the
// frame. Without an input system every key is up, there are no touches and the device lies at rest.
class Input {
public:
    static bool GetKey(KeyCode key);     // held
    static bool GetKeyDown(KeyCode key); // went down this frame
    static bool GetKeyUp(KeyCode key);   // came up this frame
    static bool AnyKeyDown();

    static int TouchCount();
    // The touch at `index` of this frame's touches (0 <= index < TouchCount()).
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& Touches();

    // The wheel's movement this frame (y up is away from the player).
    static glm::vec2 ScrollDelta();
    // UTF-8 text typed this frame, while text input is active.
    static const std::string& TextTyped();
    static void SetTextInputActive(bool active);
    // This frame's text entry in order (see InputSystem::TextInputEvents).
    static const std::vector<TextInputEvent>& TextInputEvents();

    // The accelerometer in units of g; (0, 0, -1) for a device lying still, face up.
    static glm::vec3 Acceleration();
};

} // namespace engine::input
