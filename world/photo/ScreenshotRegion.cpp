/*
 * Blends position, rotation and field of view between two camera poses by Zoom. The blend is
 * computed afresh on each call, so nothing has to be updated when the zoom or a pose changes.
 * OnFrame can also move the region's own transform along with the current device.
 */
#include "world/photo/ScreenshotRegion.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "pet/device/Device.h"
#include "pet/device/DeviceManager.h"

#include <algorithm>
#include <cmath>

namespace {

// Zoom is public and UpdateZoom stores it unchecked, so the limit is applied where the value is
// read.
float Clamped(float zoom) { return std::clamp(zoom, 0.f, 1.f); }

} // namespace

void ScreenshotRegion::OnCreated()
{
    AbstractBehaviour::OnCreated();
    // The two cameras are poses only.
    if (engine::Camera* camera = _cameraIn.Get())
        camera->gameObject().SetActive(false);
    if (engine::Camera* camera = _cameraOut.Get())
        camera->gameObject().SetActive(false);
}

void ScreenshotRegion::OnFrame()
{
    AbstractBehaviour::OnFrame();
    if (!_centerOnDevice)
        return;
    const DeviceManager* manager = DeviceManager::Instance();
    // Without a current device the region stays where it was last.
    const Device* device = manager ? manager->CurrentDevice() : nullptr;
    if (device)
        transform().SetPosition(device->FocalPointPosition() + _deviceOffset);
}

glm::vec3 ScreenshotRegion::Position() const
{
    const engine::Camera* in = _cameraIn.Get();
    const engine::Camera* out = _cameraOut.Get();
    // With either pose missing, the region's own transform stands in.
    if (!in || !out)
        return transform().position();
    return glm::mix(out->transform().position(), in->transform().position(), Clamped(Zoom));
}

glm::quat ScreenshotRegion::Rotation() const
{
    const engine::Camera* in = _cameraIn.Get();
    const engine::Camera* out = _cameraOut.Get();
    if (!in || !out)
        return transform().rotation();
    return glm::slerp(out->transform().rotation(), in->transform().rotation(), Clamped(Zoom));
}

float ScreenshotRegion::FieldOfView() const
{
    const engine::Camera* in = _cameraIn.Get();
    const engine::Camera* out = _cameraOut.Get();
    // One remaining camera is enough here, and 60 serves when both are missing.
    if (!in || !out)
        return in ? in->fieldOfView() : out ? out->fieldOfView() : 60.f;
    // With 60 for out and 30 for in, a zoom of 0.5 gives 45.
    return std::lerp(out->fieldOfView(), in->fieldOfView(), Clamped(Zoom));
}

void ScreenshotRegion::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_cameraIn", _cameraIn);
    visitor.Field("_cameraOut", _cameraOut);
    visitor.Field("_centerOnDevice", _centerOnDevice);
    visitor.Field("_deviceOffset", _deviceOffset);
}
