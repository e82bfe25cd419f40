#pragma once

#include "engine/anim/Forward.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>

namespace engine {

// Waits until a layer of an animator is in the named state (its name or full path). It ends at once,
// with a warning, when the animator is gone, plays nothing or has no such state in that layer.
class WaitForStateEnter {
public:
    WaitForStateEnter(Animator& animator, std::string_view state, int layer = 0);
    bool KeepWaiting();

private:
    Ref<Animator> _animator;
    std::string _name;
    int _layer;
    int _state = 0;
    bool _started = false;
};

} // namespace engine
