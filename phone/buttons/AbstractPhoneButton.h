#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/events/PointerHandlers.h"

#include <glm/vec3.hpp>

#include <optional>

// Every tappable control inside the phone: one pointer holds it at a time, it shrinks while pressed
// and springs back when released, ticks a light haptic on press, reports press and release for its
// sound component, and fires its click a moment after the tap while refusing further taps.
class AbstractPhoneButton : public AbstractBehaviour,
                            public engine::ui::PointerDownHandler,
                            public engine::ui::PointerUpHandler,
                            public engine::ui::PointerClickHandler {
public:
    static constexpr float PRESSED_SCALE = 0.8f;
    static constexpr float TIME_DOWN = 0.075f;
    // The spring-back lasts 0.8 s.
    static constexpr float TIME_UP = 0.8f;

    bool delayOnClick = true;
    float clickDelay = 0.075f;

    engine::Event<> OnPlaySoundEffectDownEvent;
    engine::Event<> OnPlaySoundEffectUpEvent;
    engine::Event<> OnClickEvent;

    void OnPointerDown(engine::ui::PointerEventData& eventData) final { HandlePointerDown(eventData.pointerId); }
    void OnPointerUp(engine::ui::PointerEventData& eventData) final { HandlePointerUp(eventData.pointerId); }
    void OnPointerClick(engine::ui::PointerEventData&) final { HandleTap(); }

    // At once without delayOnClick; else the button refuses pointers and fires after clickDelay.
    void Click();
    // Raises OnClickEvent, calls OnClick and leaves the button interactive.
    void FireClickEvent();
    // The canvas group interactable and blocking pointer hits, or neither.
    void SetInteractive(bool interactive);
    // Releases the holding pointer as if it had gone up.
    void FakePointerUp();
    void ClearClickEvent();

    void AnimateDown();
    void AnimateUp();
    void AnimateTap();
    void StopAnimationRoutine();
    void StopAndResetAnimations();

    engine::ui::RectTransform* rectTransform();
    bool IsHeld() const { return _touch.has_value(); }
    bool IsClickPending() const { return _clickPending; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;
    // A button switched off while its click waits never fires it; it takes pointers again.
    void OnDisabled() override;

    virtual void HandlePointerDown(int pointer);
    virtual void HandlePointerUp(int pointer);
    // A pointer pressed and released on the button (or the back key acting as one).
    virtual void HandleTap();
    virtual void OnClick() { }

private:
    engine::Routine PressRoutine();
    engine::Routine ReleaseRoutine();
    engine::Routine TapRoutine();
    void SetScale(float factor);
    engine::ui::CanvasGroup* CanvasGroup();

    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    glm::vec3 _startScale { 1 };
    bool _startScaleTaken = false;
    std::optional<int> _touch;
    engine::Ref<engine::ui::RectTransform> _rectTransform;
    engine::RoutineHandle _animationRoutine;
    engine::RoutineHandle _pendingClick;
    bool _clickPending = false;
};
