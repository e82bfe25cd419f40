#pragma once

#include "engine/input/KeyCode.h"

#include <glm/glm.hpp>

#include <string>

namespace engine::input {

// One raw input happening, as a backend reports it between two frames.
struct InputEvent {
    enum class Kind { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, PointerCancel, Wheel, Text };

    Kind kind = Kind::KeyDown;
    KeyCode key = KeyCode::None;  // keys
    int pointerId = 0;            // pointers
    glm::vec2 position { 0, 0 };  // pointers: window pixels, origin bottom-left; wheel: the scroll amount
    std::string text;             // text: UTF-8

    static InputEvent KeyDown(KeyCode key) { return { Kind::KeyDown, key }; }
    static InputEvent KeyUp(KeyCode key) { return { Kind::KeyUp, key }; }
    static InputEvent Pointer(Kind kind, int id, glm::vec2 position) { return { kind, KeyCode::None, id, position }; }
    static InputEvent Wheel(glm::vec2 amount) { return { Kind::Wheel, KeyCode::None, 0, amount }; }
    static InputEvent Text(std::string utf8) { return { Kind::Text, KeyCode::None, 0, {}, std::move(utf8) }; }
};

} // namespace engine::input
