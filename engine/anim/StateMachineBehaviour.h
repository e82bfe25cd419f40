#pragma once

#include "engine/anim/Forward.h"
#include "engine/core/Forward.h"

namespace engine {

struct AnimatorStateInfo;

// Code attached to a state of a controller. Each Animator makes its own instances (from the type
// registered with StateBehaviourRegistry and the fields saved in the controller) when it starts.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;

    // Saved fields, read from the controller's "fields" object.
    virtual void Fields(FieldVisitor&) { }

    // When the state becomes the layer's current or next state (a transition into it begins).
    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layer*/) { }
    // When the layer has left the state (a transition out of it has ended, or another state was played).
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layer*/) { }
};

} // namespace engine
