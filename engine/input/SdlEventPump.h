#pragma once

#include <optional>

namespace engine::input {

class SdlInputBackend;

// What the window's events said this frame, besides input.
struct ApplicationEvents {
    bool quitRequested = false;
    std::optional<bool> focus;  // gained (true) or lost (false)
    std::optional<bool> paused; // minimised (true) or restored (false)
};

// Takes every waiting SDL event: input goes to `input`, window events come back to the caller.
ApplicationEvents PumpSdlEvents(SdlInputBackend& input);

// Keeps the desktop's screen saver from starting while the game runs.
void KeepScreenAwake();

} // namespace engine::input
