#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"
#include "engine/ui/events/PointerHandlers.h"

#include <glm/vec2.hpp>

// A HUD button whose face sinks on a press and springs back on release, with a light haptic on every
// press (also of a second finger). Kinds override the press and release handlers, calling the base.
class AbstractUIButton : public AbstractBehaviour, public engine::ui::PointerDownHandler, public engine::ui::PointerUpHandler {
public:
    static constexpr float PRESS_TIME = 0.075f;
    static constexpr Easing::Type PRESS_EASE = Easing::Type::SineOut;
    static constexpr float RELEASE_TIME = 0.8f;
    static constexpr Easing::Type RELEASE_EASE = Easing::Type::ElasticOut;

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;

    // Start the face's press or release routine, replacing the one running.
    void OnPress();
    void OnRelease();

    // The face's offset below its authored place (0 at rest, the press distance when held).
    float FaceOffset() const;
    float PressDistance() const { return _pressDistance; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;

    virtual void HandlePress(engine::ui::PointerEventData& eventData);
    virtual void HandleRelease(engine::ui::PointerEventData& eventData);

    // Puts the face straight back to rest, without the spring (a button that went while held).
    void ResetFace();

    engine::ui::RectTransform* RectTransform();
    engine::ui::CanvasGroup* CanvasGroup();

private:
    engine::Routine FaceRoutine(float from, float to, float time, Easing::Type ease);
    void PlaceFace(float offset);

    engine::Ref<engine::ui::RectTransform> _buttonTransform;
    float _pressDistance = -20;
    engine::Ref<engine::ui::RectTransform> _rectTransform;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    glm::vec2 _startAnchoredPosition { 0 };
    float _faceOffset = 0;
    engine::RoutineHandle _faceRoutine;
};
