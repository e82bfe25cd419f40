#pragma once

#include "engine/input/KeyCode.h"

#include <glm/glm.hpp>

#include <string>

namespace engine::input {

// One raw input happening, as a backend reports it between two frames.
struct InputEvent {
    // KeyRepeat: a held key's repeat, which only text entry reads. Paste: text from the clipboard.
    // Composition: the input method's text in progress, with its cursor.
    enum class Kind { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, PointerCancel, Wheel, Text, KeyRepeat, Paste, Composition };

    Kind kind = Kind::KeyDown;
    KeyCode key = KeyCode::None;  // keys
    int pointerId = 0;            // pointers
    glm::vec2 position { 0, 0 };  // pointers: window pixels, origin bottom-left; wheel: the scroll amount
    std::string text;             // text, paste, composition: UTF-8
    int cursor = 0;               // composition: the cursor in characters
    glm::vec2 at { 0, 0 };        // wheel: where the mouse pointed (window pixels, origin bottom-left)

    static InputEvent KeyDown(KeyCode key) { return { Kind::KeyDown, key }; }
    static InputEvent KeyUp(KeyCode key) { return { Kind::KeyUp, key }; }
    static InputEvent Pointer(Kind kind, int id, glm::vec2 position) { return { kind, KeyCode::None, id, position }; }
    static InputEvent Wheel(glm::vec2 amount, glm::vec2 at = { 0, 0 })
    {
        InputEvent event { Kind::Wheel, KeyCode::None, 0, amount };
        event.at = at;
        return event;
    }
    static InputEvent Text(std::string utf8) { return { Kind::Text, KeyCode::None, 0, {}, std::move(utf8) }; }
    static InputEvent KeyRepeat(KeyCode key) { return { Kind::KeyRepeat, key }; }
    static InputEvent Paste(std::string utf8) { return { Kind::Paste, KeyCode::None, 0, {}, std::move(utf8) }; }
    static InputEvent Composition(std::string utf8, int cursor)
    {
        return { Kind::Composition, KeyCode::None, 0, {}, std::move(utf8), cursor };
    }
};

} // namespace engine::input
