/*
 * Turns scripted key, pointer, wheel and text calls into events held in one queue, so their order
 * survives across kinds until CollectEvents drains it. Acceleration and the text-input flag are
 * not queued: they are plain state, read back at their latest value.
 */
#pragma once

#include "engine/input/InputBackend.h"

namespace engine::input {

// Input that tests script: every call queues an event for the next frame's latch.
class ScriptedInputBackend final : public InputBackend {
public:
    // Installs a fresh scripted backend in the running engine's input system and returns it.
    static ScriptedInputBackend& Install();

    void KeyDown(KeyCode key) { _queued.push_back(InputEvent::KeyDown(key)); }
    void KeyUp(KeyCode key) { _queued.push_back(InputEvent::KeyUp(key)); }
    void PointerDown(int id, glm::vec2 position);
    void PointerMove(int id, glm::vec2 position);
    void PointerUp(int id, glm::vec2 position);
    void PointerCancel(int id);
    void Wheel(glm::vec2 amount, glm::vec2 at = { 0, 0 }) { _queued.push_back(InputEvent::Wheel(amount, at)); }
    void Type(std::string utf8) { _queued.push_back(InputEvent::Text(std::move(utf8))); }
    void Paste(std::string utf8) { _queued.push_back(InputEvent::Paste(std::move(utf8))); }
    void Compose(std::string utf8, int cursor) { _queued.push_back(InputEvent::Composition(std::move(utf8), cursor)); }
    void KeyRepeat(KeyCode key) { _queued.push_back(InputEvent::KeyRepeat(key)); }
    // Takes effect at once and holds until the next call, unlike the queued events.
    void SetAcceleration(glm::vec3 acceleration) { _acceleration = acceleration; }
    bool IsTextInputActive() const { return _textInputActive; }

    void CollectEvents(std::vector<InputEvent>& events) override;
    glm::vec3 Acceleration() override { return _acceleration; }
    // Only records the request, which a test can check through IsTextInputActive; queued text is
    // not held back by it.
    void SetTextInputActive(bool active) override { _textInputActive = active; }

private:
    std::vector<InputEvent> _queued;
    glm::vec3 _acceleration { 0, 0, -1 };
    bool _textInputActive = false;
};

} // namespace engine::input
