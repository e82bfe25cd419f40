#pragma once

#include "engine/anim/Forward.h"

#include <string_view>

namespace engine {

// The animation assets read from assets/, by resource path, kept in the run's asset cache: clips
// (<path>.clip.json), controllers (<path>.controller.json) and timelines (<path>.timeline.json).
// A missing or malformed asset is logged once and answers null from then on.
class AnimationAssets {
public:
    static const AnimationClip* Clip(std::string_view path);
    static const AnimatorController* Controller(std::string_view path);
    static const TimelineAsset* Timeline(std::string_view path);
};

} // namespace engine
