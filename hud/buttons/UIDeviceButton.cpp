/*
 * Sends touches to PlayerInput and animates from what PlayerInput reports back. The pointer
 * handlers never move the face; OnFrame does, when the held state changes.
 */
#include "hud/buttons/UIDeviceButton.h"

#include "engine/core/FieldVisitor.h"

void UIDeviceButton::HandlePress(engine::ui::PointerEventData& eventData)
{
    AbstractUIButton::HandlePress(eventData);
    _isTouched = true;
    PlayerInput::SetButton(_button, true);
}

void UIDeviceButton::HandleRelease(engine::ui::PointerEventData& eventData)
{
    AbstractUIButton::HandleRelease(eventData);
    _isTouched = false;
    PlayerInput::SetButton(_button, false);
}

void UIDeviceButton::OnFrame()
{
    AbstractUIButton::OnFrame();
    const bool held = PlayerInput::GetButton(_button);
    // Acting only on a change keeps the routine from restarting every frame.
    if (held == _isPressed)
        return;
    if (held)
        OnPress();
    else
        OnRelease();
    _isPressed = held;
}

void UIDeviceButton::OnDisabled()
{
    AbstractUIButton::OnDisabled();
    // Only a hold begun by touch is released here, not one from another source.
    if (_isTouched) {
        _isTouched = false;
        PlayerInput::SetButton(_button, false);
    }
    ResetFace();
    _isPressed = false;
}

void UIDeviceButton::Fields(engine::FieldVisitor& visitor)
{
    AbstractUIButton::Fields(visitor);
    visitor.Field("_button", _button);
}
