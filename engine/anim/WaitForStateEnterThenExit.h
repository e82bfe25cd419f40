#pragma once

#include "engine/anim/Forward.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>

namespace engine {

// Waits until a layer of an animator has entered the named state and then left it: "until the named
// animation has ended". It ends at once, with a warning, when the animator is gone or plays nothing,
// when the layer has no such state, or when the state's clip is missing.
class WaitForStateEnterThenExit {
public:
    WaitForStateEnterThenExit(Animator& animator, std::string_view state, int layer = 0);
    bool KeepWaiting();

private:
    Ref<Animator> _animator;
    std::string _name;
    int _layer;
    int _state = 0;
    bool _started = false;
    bool _entered = false;
};

} // namespace engine
