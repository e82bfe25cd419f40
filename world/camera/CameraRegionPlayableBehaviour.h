#pragma once

#include "engine/anim/TimelineBehaviour.h"
#include "engine/core/Ref.h"
#include "foundation/tween/Easing.h"
#include "pet/camera/CameraRegion.h"

// One clip of the camera track: blends the bound camera from one region to another with an easing
// curve over the clip's duration. The regions are saved as names of the director's exposed references.
class CameraRegionPlayableBehaviour : public engine::TimelineBehaviour {
public:
    engine::Ref<CameraRegion> from;
    engine::Ref<CameraRegion> to;
    Easing::Type tween = Easing::Type::Linear;

    void Fields(engine::FieldVisitor& visitor) override;
};
