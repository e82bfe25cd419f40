#pragma once

#include "engine/input/KeyCode.h"

#include <string>

namespace engine::input {

// One happening of text entry in the order it came within a frame: committed text (typed or pasted),
// the input method's composition in progress, or an editing key (pressed or repeated while held).
struct TextInputEvent {
    enum class Kind { Text, Paste, Composition, Key };

    Kind kind = Kind::Text;
    std::string text; // Text, Paste, Composition: UTF-8 (an empty composition ends it)
    int cursor = 0;   // Composition: the cursor, in characters from the composition's start
    KeyCode key = KeyCode::None;
};

} // namespace engine::input
