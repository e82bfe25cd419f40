#pragma once

#include "hud/buttons/AbstractUIButton.h"

#include "engine/core/Event.h"

#include <optional>

// The general HUD button: one pointer holds it at a time; its release over the button clicks, the
// click coming `clickDelay` seconds later while the button takes no touches, so a quick second click
// is swallowed.
class UIButton : public AbstractUIButton {
public:
    static constexpr float DEFAULT_CLICK_DELAY = 0.075f;

    engine::Event<> OnDownEvent;
    engine::Event<> OnUpEvent;
    engine::Event<> OnClickEvent;

    bool delayOnClick = true;
    float clickDelay = DEFAULT_CLICK_DELAY;

    // The click step: at once without the delay, else after it.
    void Click();
    // Interactable and touch-blocking together.
    void SetInteractive(bool interactive);
    // Raises OnClickEvent, then makes the button interactive again.
    void FireClickEvent();

    bool IsHeld() const { return _touch.has_value(); }
    bool IsClickPending() const { return _clickPending; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void HandlePress(engine::ui::PointerEventData& eventData) override;
    void HandleRelease(engine::ui::PointerEventData& eventData) override;
    // A button that goes while held never hears its pointer's release: it lets go here, and a click
    // still waiting will not come, so the button takes touches again.
    void OnDisabled() override;

private:
    bool IsOverButton(const engine::ui::PointerEventData& eventData) const;

    std::optional<int> _touch;
    engine::RoutineHandle _pendingClick;
    bool _clickPending = false;
};
