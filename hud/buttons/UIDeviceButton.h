#pragma once

#include "hud/buttons/AbstractUIButton.h"

#include "foundation/input/PlayerInput.h"

// The on-screen copy of a device button: a touch presses the game's button; the face follows the
// button's held state whatever worked it (touch, arrow key, a dialogue's scripted press).
class UIDeviceButton : public AbstractUIButton {
public:
    PlayerInput::Button Button() const { return _button; }
    void SetButton(PlayerInput::Button button) { _button = button; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void HandlePress(engine::ui::PointerEventData& eventData) override;
    void HandleRelease(engine::ui::PointerEventData& eventData) override;
    void OnFrame() override;
    // A press whose release cannot come any more lets go of the game's button.
    void OnDisabled() override;

private:
    PlayerInput::Button _button = PlayerInput::Button::Left;
    bool _isPressed = false;
    bool _isTouched = false;
};
