#pragma once

#include "engine/anim/TimelineMixer.h"

// Mixes the camera track each frame: every clip the timeline is inside (weight above 0) sets the bound
// camera, in the track's clip order, to the blend of its two regions at its eased progress, so the last
// of them stands. Between clips and after the last one the camera holds the end pose of the clip that
// ended last; before the first clip it is left alone. A clip of no duration counts as finished.
class CameraRegionPlayableMixerBehaviour : public engine::TimelineMixer {
public:
    void ProcessFrame(std::span<const engine::TimelineMixerInput> inputs, engine::Object* binding) override;

    // The eased progress of a clip at its local time: 1 for a clip of no duration.
    static float Progress(const engine::TimelineMixerInput& input);
};
