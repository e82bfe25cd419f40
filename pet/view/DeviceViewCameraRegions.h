#pragma once

#include "foundation/time/AbstractBehaviour.h"
#include "pet/Forward.h"

#include "engine/core/Ref.h"

// The camera regions a device model frames its poses with; any of them may be missing.
class DeviceViewCameraRegions : public AbstractBehaviour {
public:
    CameraRegion* Screen() const;
    CameraRegion* HomeIn() const;
    CameraRegion* HomeOut() const;

    void Fields(engine::FieldVisitor& visitor) override;

private:
    engine::Ref<CameraRegion> _screen;
    engine::Ref<CameraRegion> _homeIn;
    engine::Ref<CameraRegion> _homeOut;
};
