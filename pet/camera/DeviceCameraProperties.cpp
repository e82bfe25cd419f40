#include "pet/camera/DeviceCameraProperties.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <cmath>

void DeviceCameraProperties::Set(const engine::Camera& camera)
{
    _fieldOfView = camera.fieldOfView();
    _position = camera.transform().position();
    _rotation = camera.transform().rotation();
}

void DeviceCameraProperties::Lerp(const DeviceCameraProperties& from, const DeviceCameraProperties& to, float t)
{
    _fieldOfView = from._fieldOfView + (to._fieldOfView - from._fieldOfView) * t;
    _position = from._position + (to._position - from._position) * t;
    const glm::vec4 a(from._rotation.x, from._rotation.y, from._rotation.z, from._rotation.w);
    const glm::vec4 b(to._rotation.x, to._rotation.y, to._rotation.z, to._rotation.w);
    const glm::vec4 blend = a + (b - a) * t;
    // A blend of unit rotations is shorter than one; a camera turned by it would be scaled too. Two
    // opposite rotations can cancel out, leaving no rotation to normalise: the target's is taken.
    const float length = glm::length(blend);
    _rotation = length > 1e-6f && std::isfinite(length) ? glm::quat(blend.w / length, blend.x / length, blend.y / length, blend.z / length)
                                                        : to._rotation;
}
