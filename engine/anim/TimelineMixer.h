#pragma once

#include "engine/anim/TimelineMixerInput.h"
#include "engine/core/Forward.h"

#include <span>

namespace engine {

// Mixes a custom track every time its director evaluates: it gets every clip of the track, in the
// track's clip order, and the object bound to the track (null when nothing is bound or it is gone).
class TimelineMixer {
public:
    virtual ~TimelineMixer() = default;
    virtual void ProcessFrame(std::span<const TimelineMixerInput> inputs, Object* binding) = 0;
};

} // namespace engine
