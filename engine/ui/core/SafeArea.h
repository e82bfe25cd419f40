#pragma once

#include "engine/ui/core/Rect.h"

namespace engine::ui {

// The part of the screen not covered by notches or rounded corners, in pixels from the bottom left.
// On a desktop it is the whole screen (engine::Screen) unless the platform or a test sets one.
class SafeArea {
public:
    static Rect Get();
    static void Set(const Rect& area);
    // Back to the whole screen.
    static void Reset();
};

} // namespace engine::ui
