#pragma once

#include "engine/anim/Forward.h"

namespace engine {

struct TimelineClip;

// One clip of a custom track as its mixer sees it in a frame: its behaviour, its local time and
// duration (see TimelineClip::LocalTime) and its weight (0 while the timeline is outside the clip).
struct TimelineMixerInput {
    TimelineBehaviour* behaviour = nullptr;
    const TimelineClip* clip = nullptr;
    double localTime = 0;
    double duration = 0;
    float weight = 0;
    double time = 0; // the timeline's time
};

} // namespace engine
