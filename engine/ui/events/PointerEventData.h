#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/events/RaycastResult.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine::ui {

// The state of one pointer (a touch, or the mouse) as the event system tracks it between its down and
// its up, handed to every pointer handler. Positions are screen pixels, origin bottom left.
class PointerEventData {
public:
    int pointerId = 0;
    glm::vec2 position { 0 };
    // Movement since the previous event of this pointer.
    glm::vec2 delta { 0 };
    glm::vec2 pressPosition { 0 };
    glm::vec2 scrollDelta { 0 };

    // The object the pointer is over (the top hit), the one that took the press (the handler that
    // answered the down, or failing that the click handler), the object actually hit at the press,
    // the handler of a click, and the one being dragged.
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerClick;
    Ref<GameObject> pointerDrag;
    Ref<GameObject> lastPress;
    std::vector<Ref<GameObject>> hovered;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    // Released over the press handler without a drag taking over the press: a click.
    bool eligibleForClick = false;
    int clickCount = 0;
    double clickTime = 0;
    bool dragging = false;
    // A drag starts only after the pointer moved the event system's threshold from the press.
    bool useDragThreshold = true;

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
    // Marks the event as consumed (for handlers that share one event).
    void Use() { _used = true; }
    bool used() const { return _used; }
    void Reset() { _used = false; }

private:
    bool _used = false;
};

} // namespace engine::ui
