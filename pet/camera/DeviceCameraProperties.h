#pragma once

#include "engine/render/Forward.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// A pose the main camera copies (DeviceCamera::CameraProperties): field of view in degrees, world
// position and world rotation.
class DeviceCameraProperties {
public:
    DeviceCameraProperties() = default;
    explicit DeviceCameraProperties(const engine::Camera& camera) { Set(camera); }

    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float fieldOfView) { _fieldOfView = fieldOfView; }
    const glm::vec3& Position() const { return _position; }
    void SetPosition(const glm::vec3& position) { _position = position; }
    const glm::quat& Rotation() const { return _rotation; }
    void SetRotation(const glm::quat& rotation) { _rotation = rotation; }

    // The camera's field of view, world position and world rotation.
    void Set(const engine::Camera& camera);
    void Set(const DeviceCameraProperties& target) { *this = target; }
    // This := the unclamped blend of the two (rotation component-wise, unclamped, then normalised).
    void Lerp(const DeviceCameraProperties& from, const DeviceCameraProperties& to, float t);

private:
    float _fieldOfView = 0;
    glm::vec3 _position { 0 };
    glm::quat _rotation { 0, 0, 0, 0 };
};
