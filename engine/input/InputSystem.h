#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/input/InputBackend.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/MicrophoneBackend.h"
#include "engine/input/MicrophoneRecording.h"
#include "engine/input/TextInputEvent.h"
#include "engine/input/Touch.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine::input {

// Latches the backend's input at the start of every frame, so that every reader in the frame sees the
// same key edges, touches, wheel, text and accelerometer reading. A move or release that arrives in the
// same frame as its press is held back to the next frame, so that a touch begins where it went down
// and a quick tap is never lost.
class InputSystem final : public EngineSystem {
public:
    explicit InputSystem(std::unique_ptr<InputBackend> backend = nullptr, std::unique_ptr<MicrophoneBackend> microphone = nullptr);
    ~InputSystem() override;

    static constexpr SystemSlot Slot = SystemSlot::Input;
    // The running engine's input system, or null when there is none (no runtime, or none installed).
    static InputSystem* Current();
    // The running engine's input system (installed with the run's systems, on a scripted backend
    // nobody scripts until given one).
    static InputSystem& Instance();

    void SetBackend(std::unique_ptr<InputBackend> backend);
    void SetMicrophoneBackend(std::unique_ptr<MicrophoneBackend> microphone);
    InputBackend& Backend() { return *_backend; }
    MicrophoneBackend& Microphone() { return *_microphone; }

    void BeginFrame() override;

    bool GetKey(KeyCode key) const { return _held.contains(key); }
    bool GetKeyDown(KeyCode key) const { return _pressed.contains(key); }
    bool GetKeyUp(KeyCode key) const { return _released.contains(key); }
    bool AnyKeyDown() const { return !_pressed.empty(); }
    const std::vector<Touch>& Touches() const { return _touches; }
    glm::vec2 ScrollDelta() const { return _scroll; }
    // Where the mouse pointed at this frame's last wheel movement (window pixels, origin bottom-left).
    glm::vec2 ScrollPosition() const { return _scrollPosition; }
    const std::string& TextTyped() const { return _text; }
    // This frame's text entry in the order it came: typed and pasted text, compositions and the
    // editing keys (Backspace, Delete, the arrows, Home, End, Return, Escape), repeats included.
    const std::vector<TextInputEvent>& TextInputEvents() const { return _textEvents; }
    // Asks the backend for typed text (an input field has the focus); only changes reach it.
    void SetTextInputActive(bool active);
    bool IsTextInputActive() const { return _textInputActive; }
    glm::vec3 Acceleration() const { return _acceleration; }

    // Microphone: one recording at a time, fed from the backend at the start of each frame.
    bool StartRecording(const std::string& device, bool loop, int lengthSeconds, int frequency);
    void EndRecording(const std::string& device);
    const MicrophoneRecording* Recording(const std::string& device) const;

private:
    void Apply(const InputEvent& event);
    Touch* FindTouch(int id);

    std::unique_ptr<InputBackend> _backend;
    std::unique_ptr<MicrophoneBackend> _microphone;
    std::vector<InputEvent> _incoming;
    std::vector<InputEvent> _deferred;
    std::set<KeyCode> _held, _pressed, _released;
    std::set<int> _deferredKeys, _deferredPointers, _touchesBegunThisFrame;
    std::vector<Touch> _touches;
    glm::vec2 _scroll { 0, 0 };
    glm::vec2 _scrollPosition { 0, 0 };
    std::string _text;
    std::vector<TextInputEvent> _textEvents;
    bool _textInputActive = false;
    glm::vec3 _acceleration { 0, 0, -1 };
    std::optional<MicrophoneRecording> _recording;
    std::vector<float> _captured;
};

} // namespace engine::input
