#pragma once

#include "engine/core/Ref.h"
#include "foundation/time/AbstractBehaviour.h"

namespace engine::ui {
class CanvasGroup;
class InputField;
class RectTransform;
} // namespace engine::ui

class BasicPhoneButton;

namespace PhoneUI::Home {

// The small window in which the player changes their name. It shows only from Hidden and hides only
// from Showing, so taps during its animations do nothing.
class PhoneHomeScreenNameModal : public AbstractBehaviour {
public:
    enum class State : int { Hidden = 0, Animating = 1, Showing = 2 };

    void Show();
    void Hide();
    // The modal takes taps only above alpha 0.1.
    void SetAlpha(float alpha);
    void OnConfirmClick();
    void OnCancelClick();

    State CurrentState() const { return _state; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;

private:
    engine::Routine ShowRoutine();
    engine::Routine HideRoutine();
    void SetWindowScale(float scale);
    void SetBackgroundAlpha(float alpha);

    engine::Ref<engine::ui::RectTransform> _windowPanel;
    engine::Ref<engine::ui::InputField> _inputField;
    engine::Ref<BasicPhoneButton> _confirmButton;
    engine::Ref<BasicPhoneButton> _cancelButton;
    engine::Ref<engine::ui::CanvasGroup> _background;
    State _state = State::Hidden;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
};

} // namespace PhoneUI::Home
