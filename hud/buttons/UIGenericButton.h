/*
 * Declares a button that animates its own scale and reports down, up and click as separate events.
 * The pointer overrides forward to virtual handlers, which keep the press state and start the
 * scale routine with the configured factor, curves and times.
 */
#pragma once

#include "foundation/math/Overridable.h"
#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Event.h"
#include "engine/ui/events/PointerHandlers.h"

#include <glm/vec3.hpp>

#include <string>

// A button that shrinks while pressed and plays configurable sounds. Not being interactive blocks new
// presses only: a click still raises OnClickEvent.
class UIGenericButton : public AbstractBehaviour,
                        public engine::ui::PointerDownHandler,
                        public engine::ui::PointerUpHandler,
                        public engine::ui::PointerClickHandler {
public:
    static constexpr float DEFAULT_SCALE_PRESSED = 0.9f;

    engine::Event<> OnDownEvent;
    engine::Event<> OnUpEvent;
    // Comes from the pointer click callback, with no look at the press state or the interactive
    // flag.
    engine::Event<> OnClickEvent;

    bool IsInteractive() const { return _isInteractive; }
    // Switching this off during a press does not end it; the release still plays and raises
    // OnUpEvent.
    void SetIsInteractive(bool value) { _isInteractive = value; }
    const glm::vec3& StartScale() const { return _startScale; }
    bool IsBeingPressed() const { return _isBeingPressed; }

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    void OnPointerClick(engine::ui::PointerEventData& eventData) override;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    // A press that cannot be released any more ends here, the button back at its own size.
    void OnDisabled() override;

    // A derived button that overrides these without calling the base loses the press state, the
    // animation, the sounds and the events.
    virtual void HandlePress();
    virtual void HandleRelease();
    virtual void HandleClick();

private:
    engine::Routine ScaleRoutine(glm::vec3 from, glm::vec3 to, Easing::Type ease, float time);
    void StartScaleRoutine(glm::vec3 from, glm::vec3 to, Easing::Type ease, float time);

    // A factor on the start scale, not an absolute size.
    OverridableFloat _pressedScale { DEFAULT_SCALE_PRESSED };
    OverridableEase _pressEase { Easing::Type::SineOut };
    OverridableFloat _pressTime { 0.075f };
    OverridableEase _releaseEase { Easing::Type::ExpoOut };
    OverridableFloat _releaseTime { 0.25f };
    // An empty name means no sound is played.
    std::string _pressSfx;
    std::string _releaseSfx;
    // Holds the single scale routine, so a new one can replace it.
    engine::RoutineHandle _scaleRoutine;
    bool _isInteractive = true;
    glm::vec3 _startScale { 1 };
    bool _isBeingPressed = false;
};
