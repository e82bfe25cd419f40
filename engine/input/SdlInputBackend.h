#pragma once

#include "engine/input/InputBackend.h"

#include <cstdint>
#include <map>

namespace engine::input {

// Input from SDL2 events that the application's event pump hands over. The mouse is the touch with
// id Touch::MOUSE_FINGER_ID; fingers get ids from 1. Holding the shake key (Shift by default) shakes
// the desktop's stand-in accelerometer.
class SdlInputBackend final : public InputBackend {
public:
    SdlInputBackend();

    // Installs an SDL backend (and the SDL microphone) in the running engine's input system.
    static SdlInputBackend& Install();

    // Takes one event; `sdlEvent` points at an SDL_Event. True when the event was an input event.
    bool HandleEvent(const void* sdlEvent);

    void SetShakeKeys(KeyCode first, KeyCode second = KeyCode::None);

    void CollectEvents(std::vector<InputEvent>& events) override;
    glm::vec3 Acceleration() override;
    void SetTextInputActive(bool active) override;

private:
    int PointerIdFor(std::int64_t finger, bool create);

    std::vector<InputEvent> _queued;
    KeyCode _shakeKeys[2] { KeyCode::LeftShift, KeyCode::RightShift };
    int _shakeKeysHeld = 0;
    bool _shakeSign = false;
    bool _textInputActive = false;
    std::map<std::int64_t, int> _fingers;
    int _nextFingerId = 1;
};

} // namespace engine::input
