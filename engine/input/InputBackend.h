#pragma once

#include "engine/input/InputEvent.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine::input {

// Where keys, pointers, wheel, text and the accelerometer come from (SDL2 in the game, a script in tests).
class InputBackend {
public:
    virtual ~InputBackend() = default;

    // Appends the events that arrived since the last call, oldest first; called once per frame.
    virtual void CollectEvents(std::vector<InputEvent>& events) = 0;
    // The accelerometer reading in units of g; sampled once per frame after CollectEvents.
    virtual glm::vec3 Acceleration() = 0;
    // Whether typed text is wanted (an input field has the focus).
    virtual void SetTextInputActive(bool active) = 0;
};

} // namespace engine::input
