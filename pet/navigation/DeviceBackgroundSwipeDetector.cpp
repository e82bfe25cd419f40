/*
 * Tracks a single pointer's drag in raw pixels, from which the normalized and centimetre values
 * are computed on request. A drag's start claims the pointer, its moves update the distance and
 * delta, and its end notifies listeners, clears the values and frees the claim.
 */
#include "pet/navigation/DeviceBackgroundSwipeDetector.h"

#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/events/PointerEventData.h"

#include <algorithm>

glm::vec2 DeviceBackgroundSwipeDetector::Normalized(const glm::vec2& pixels)
{
    // A zero-sized screen (no window yet) must not turn a drag into infinities.
    const float width = static_cast<float>(std::max(engine::Screen::width(), 1));
    const float height = static_cast<float>(std::max(engine::Screen::height(), 1));
    return { pixels.x / width, pixels.y / height };
}

bool DeviceBackgroundSwipeDetector::WasReleasedThisFrame() const
{
    // The initial -1 matches no frame count, so this is false until a first drag has ended.
    return _releasedFrame == static_cast<std::int64_t>(engine::Time::FrameCount());
}

void DeviceBackgroundSwipeDetector::OnFirstFrame()
{
    AbstractBehaviour::OnFirstFrame();
    const float dpi = engine::Screen::dpi();
    _dpcm = dpi < 1.f ? DEFAULT_DOTS_PER_CM : dpi * CM_PER_INCH_INVERSE;
}

void DeviceBackgroundSwipeDetector::OnBeginDrag(engine::ui::PointerEventData& eventData)
{
    // A second finger is ignored until the claimed pointer ends its drag.
    if (_touch)
        return;
    _isDragging = true;
    _distance = { 0, 0 };
    _delta = { 0, 0 };
    _startPosition = eventData.position;
    _touch = eventData.pointerId;
}

void DeviceBackgroundSwipeDetector::OnDrag(engine::ui::PointerEventData& eventData)
{
    if (!_touch || *_touch != eventData.pointerId)
        return;
    _delta = eventData.delta;
    _distance = eventData.position - _startPosition;
}

void DeviceBackgroundSwipeDetector::OnEndDrag(engine::ui::PointerEventData& eventData)
{
    if (!_touch || *_touch != eventData.pointerId)
        return;
    // Handlers run before the lines below, so they still read this drag's distance and delta, but
    // not yet its release delta.
    OnDragEndEvent.Raise();
    _deltaOnRelease = _delta;
    _distance = { 0, 0 };
    _delta = { 0, 0 };
    _isDragging = false;
    _releasedFrame = static_cast<std::int64_t>(engine::Time::FrameCount());
    _touch.reset();
}
