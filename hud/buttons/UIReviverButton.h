#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Ref.h"

class UIButton;
namespace engine::ui {
class CanvasGroup;
class RectTransform;
} // namespace engine::ui

// Slides up while the focused creature is dead. A click spends a revive item on it, or opens the
// phone's items app at the revive item when none is owned; either way the button then keeps its
// place, deaf, for 2 s.
class UIReviverButton : public AbstractBehaviour {
public:
    static constexpr float TIME_IN = 1.2f;
    static constexpr float TIME_OUT = 0.3f;
    static constexpr float CLICK_LOCKOUT = 2.0f;

    bool IsShowing = false;
    float ShowingInfluence() const { return _showingInfluence; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void OnClick();

    engine::Ref<UIButton> _button;
    engine::Ref<engine::ui::RectTransform> _rectTransform;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    float _showingInfluence = 0;
    float _nextAllowedClickTime = 0;
};
