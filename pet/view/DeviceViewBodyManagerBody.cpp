/*
 * Press and release store and clear one pointer id, and the frame step looks up that pointer's
 * current position, so listeners are called even while it rests still.
 */
#include "pet/view/DeviceViewBodyManagerBody.h"

#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/PointerEventData.h"

void DeviceViewBodyManagerBody::OnPointerDown(engine::ui::PointerEventData& eventData)
{
    // A second finger pressed while the first is held is ignored; its release does not match
    // either.
    if (!_touch)
        _touch = eventData.pointerId;
}

void DeviceViewBodyManagerBody::OnPointerUp(engine::ui::PointerEventData& eventData)
{
    if (_touch == eventData.pointerId)
        _touch.reset();
}

void DeviceViewBodyManagerBody::OnFrame()
{
    AbstractBehaviour::OnFrame();
    if (!_touch)
        return;
    const engine::ui::EventSystem* events = engine::ui::EventSystem::Find();
    const engine::ui::PointerEventData* pointer = events ? events->GetPointerData(*_touch) : nullptr;
    if (!pointer) {
        // The pointer went away without its release reaching the body (a cancelled touch).
        _touch.reset();
        return;
    }
    OnPointerTouchingEvent.Raise(pointer->position);
}
