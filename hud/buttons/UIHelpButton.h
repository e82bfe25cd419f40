#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Ref.h"

class UIButton;
namespace engine::ui {
class CanvasGroup;
class RectTransform;
} // namespace engine::ui

// Slides up while the focused device's screen offers help and help buttons are switched on; a click on
// the arrived button asks that screen for its help.
class UIHelpButton : public AbstractBehaviour {
public:
    static constexpr float TIME_IN = 1.2f;
    static constexpr float TIME_OUT = 0.3f;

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
};
