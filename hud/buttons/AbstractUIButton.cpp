/*
 * Gives HUD buttons their haptic tick and their moving face. Pointer events are forwarded to the
 * virtual HandlePress and HandleRelease; this base moves nothing there, so a derived button
 * decides when to call OnPress and OnRelease. Those start a routine that feeds eased offsets to
 * PlaceFace, the one place that writes the face's position.
 */
#include "hud/buttons/AbstractUIButton.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "pet/view/DeviceHaptics.h"

void AbstractUIButton::OnCreated()
{
    AbstractBehaviour::OnCreated();
    // The authored position is the zero point of every later offset, so it must be read before
    // anything moves the face.
    if (_buttonTransform)
        _startAnchoredPosition = _buttonTransform->anchoredPosition();
}

void AbstractUIButton::OnPointerDown(engine::ui::PointerEventData& eventData) { HandlePress(eventData); }

void AbstractUIButton::OnPointerUp(engine::ui::PointerEventData& eventData) { HandleRelease(eventData); }

// The HUD plays the same light impact as a device button: one haptics front for the whole game.
void AbstractUIButton::HandlePress(engine::ui::PointerEventData&) { DeviceHaptics::Play(DeviceHaptics::Impact::Light); }

void AbstractUIButton::HandleRelease(engine::ui::PointerEventData&) { }

void AbstractUIButton::OnPress()
{
    // Two running routines would both write the face's position each frame, so the old one is
    // stopped first.
    StopRoutine(_faceRoutine);
    _faceRoutine = StartRoutine(FaceRoutine(0, _pressDistance, PRESS_TIME, PRESS_EASE));
}

void AbstractUIButton::OnRelease()
{
    StopRoutine(_faceRoutine);
    _faceRoutine = StartRoutine(FaceRoutine(_pressDistance, 0, RELEASE_TIME, RELEASE_EASE));
}

float AbstractUIButton::FaceOffset() const { return _faceOffset; }

void AbstractUIButton::ResetFace()
{
    StopRoutine(_faceRoutine);
    _faceRoutine = {};
    PlaceFace(0);
}

engine::Routine AbstractUIButton::FaceRoutine(float from, float to, float time, Easing::Type ease)
{
    float t = 0;
    // With a time of 0 the loop is skipped, which also avoids dividing by it, and the face goes
    // straight to its end.
    while (t < time) {
        PlaceFace(Easing::Ease(ease, from, to, t / time));
        t += TimeManager::Delta;
        co_await engine::WaitFrame {};
    }
    // The last step inside the loop falls short of `time`, so the exact end value is set here.
    PlaceFace(to);
}

void AbstractUIButton::PlaceFace(float offset)
{
    _faceOffset = offset;
    if (!_buttonTransform)
        return;
    const glm::vec2 current = _buttonTransform->anchoredPosition();
    // The offset is added to the stored y, not the current one, so offsets never add up: a start y
    // of 5 with offset -20 gives -15 however often it is placed. The current x is kept.
    _buttonTransform->SetAnchoredPosition({ current.x, _startAnchoredPosition.y + offset });
}

engine::ui::RectTransform* AbstractUIButton::RectTransform()
{
    if (!_rectTransform)
        _rectTransform = engine::Ref<engine::ui::RectTransform>(gameObject().GetComponent<engine::ui::RectTransform>());
    return _rectTransform.Get();
}

engine::ui::CanvasGroup* AbstractUIButton::CanvasGroup()
{
    if (!_canvasGroup)
        _canvasGroup = engine::Ref<engine::ui::CanvasGroup>(gameObject().GetComponent<engine::ui::CanvasGroup>());
    return _canvasGroup.Get();
}

void AbstractUIButton::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_buttonTransform", _buttonTransform);
    visitor.Field("_pressDistance", _pressDistance);
}
