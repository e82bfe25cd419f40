#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Ref.h"
#include "engine/render/Forward.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// One photo view: a far pose (zoom 0) and a near pose (zoom 1), each an authored camera, between
// which the zoom blends. A view may follow the focused device, keeping an offset from its focal point.
class ScreenshotRegion : public AbstractBehaviour {
public:
    float Zoom = 0.5f;

    void UpdateZoom(float zoom) { Zoom = zoom; }
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    float FieldOfView() const;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Camera> _cameraIn;
    engine::Ref<engine::Camera> _cameraOut;
    bool _centerOnDevice = false;
    glm::vec3 _deviceOffset { 0 };
};
