#pragma once

#include <glm/glm.hpp>

#include <cstdint>

namespace engine::input {

enum class TouchPhase : std::int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// One finger (or the mouse, finger MOUSE_FINGER_ID) as seen in the current frame. Positions are in
// window pixels with the origin at the bottom-left corner.
struct Touch {
    static constexpr int MOUSE_FINGER_ID = 0;

    int fingerId = 0;
    glm::vec2 position { 0, 0 };
    glm::vec2 deltaPosition { 0, 0 };
    TouchPhase phase = TouchPhase::Began;
};

} // namespace engine::input
