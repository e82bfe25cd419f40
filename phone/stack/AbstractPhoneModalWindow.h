#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"
#include "foundation/time/AbstractBehaviour.h"
#include "phone/Forward.h"

// A small window over a phone app, closed by its confirm or cancel button. It opens with its backdrop
// fading in over 0.1 s while the window springs to full size over 0.9 s, and closes by shrinking the
// window over 0.2 s while the backdrop fades over 0.3 s. It shows only from Hidden and hides only from
// Showing, so taps during its animations do nothing.
class AbstractPhoneModalWindow : public AbstractBehaviour {
public:
    enum class State : int { Hidden = 0, Animating = 1, Showing = 2 };

    // The window takes taps only above alpha 0.1.
    void SetAlpha(float alpha);
    virtual void OnConfirmClick() = 0;
    virtual void OnCancelClick() = 0;

    State CurrentState() const { return _state; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    // Joins the buttons and starts hidden.
    void OnCreated() override;

    // The open and close animations, each replacing whatever animation runs; the callers check the state.
    void StartShowing();
    void StartHiding();

private:
    engine::Routine ShowRoutine();
    engine::Routine HideRoutine();
    void SetWindowScale(float scale);
    void SetBackgroundAlpha(float alpha);

    engine::Ref<engine::ui::RectTransform> _windowPanel;
    engine::Ref<BasicPhoneButton> _confirmButton;
    engine::Ref<BasicPhoneButton> _cancelButton;
    engine::Ref<engine::ui::CanvasGroup> _background;
    State _state = State::Hidden;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
};
