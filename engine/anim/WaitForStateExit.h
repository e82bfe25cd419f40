#pragma once

#include "engine/anim/Forward.h"
#include "engine/core/Ref.h"

namespace engine {

// Waits until a layer of an animator is no longer in the state it was in at the first check. It ends
// (with a warning) when the animator is gone or plays nothing, or when that state's clip is missing,
// so it never hangs on a broken animation.
class WaitForStateExit {
public:
    explicit WaitForStateExit(Animator& animator, int layer = 0);
    bool KeepWaiting();

private:
    Ref<Animator> _animator;
    int _layer;
    int _state = 0;
    bool _started = false;
};

} // namespace engine
