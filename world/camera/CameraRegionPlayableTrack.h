#pragma once

#include "world/camera/CameraRegionPlayableMixerBehaviour.h"

#include <memory>
#include <string_view>

// The camera track of the timeline: bound to a camera, it holds CameraRegionPlayableClip clips and
// mixes them with CameraRegionPlayableMixerBehaviour.
class CameraRegionPlayableTrack {
public:
    static constexpr std::string_view TYPE = "CameraRegionPlayableTrack";

    // Makes the track type known to the timeline system.
    static void Register();
    static std::unique_ptr<CameraRegionPlayableMixerBehaviour> CreateTrackMixer();
};
