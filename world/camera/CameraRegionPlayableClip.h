#pragma once

#include "world/camera/CameraRegionPlayableBehaviour.h"

#include <memory>

// A clip of the camera track as the timeline builds it: its behaviour is a copy of the template with
// the regions resolved. No blending, looping, extrapolation or speed change.
class CameraRegionPlayableClip {
public:
    CameraRegionPlayableBehaviour templateBehaviour;

    std::unique_ptr<CameraRegionPlayableBehaviour> CreatePlayable() const;
};
