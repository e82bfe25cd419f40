#pragma once

#include "engine/input/Input.h"

// Waits for a tap: the routine goes on in the first frame, from the one it starts in, in which any key
// or touch went down.
struct TapWait {
    bool KeepWaiting() const
    {
        if (engine::input::Input::AnyKeyDown())
            return false;
        for (const engine::input::Touch& touch : engine::input::Input::Touches())
            if (touch.phase == engine::input::TouchPhase::Began)
                return false;
        return true;
    }
};
