#pragma once

#include "engine/anim/AnimationEvent.h"

namespace engine {

// Implemented by a component that answers the animation events of the Animator on its own object.
// Every receiver on the object is offered each event.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;

    // Handles the event if it knows its function name; returns whether it did.
    virtual bool OnAnimationEvent(const AnimationEvent& event) = 0;
};

} // namespace engine
