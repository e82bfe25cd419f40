#pragma once

#include "engine/anim/Forward.h"
#include "engine/core/Forward.h"
#include "engine/core/Routine.h"

#include <string_view>

// Waits on an animator's named states, as routines of a driving component that callers await. A
// routine ends silently when the animator is destroyed.
class AnimatorExtensions {
public:
    // The name hash of the state's full path: the layer's name, ".", the state name.
    static int GetStateName(const engine::Animator& animator, int layer, std::string_view animationName);
    // Ends on the first check (at once, then once per frame) on which the layer plays the state.
    static engine::RoutineHandle WaitForAnimationToStart(
        engine::Animator& animator, engine::Component& parent, std::string_view animationName, int layer = 0);
    // Ends on the first later frame on which layer 0 plays another state than at the start.
    static engine::RoutineHandle WaitForAnimationToEnd(engine::Animator& animator, engine::Component& driver);
    // Waits for the named state to be entered, then ends on the first check on which it is no longer played.
    static engine::RoutineHandle WaitForAnimationToEnd(
        engine::Animator& animator, engine::Component& driver, std::string_view animationName, int layer = 0);
};
