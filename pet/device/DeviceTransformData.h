#pragma once

#include "foundation/tween/Easing.h"

#include "engine/core/Forward.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// One move of a device's container to a new layout place (Device::TransformData): from where the
// container stands when the move starts to the new world position, local rotation and local scale,
// eased over one second.
class DeviceTransformData {
public:
    static constexpr float TRANSITION_TIME = 1.0f;
    static constexpr Easing::Type TRANSITION_EASE = Easing::Type::CubicInOut;

    DeviceTransformData(
        const engine::Transform& container, const glm::vec3& position, const glm::quat& localRotation, const glm::vec3& localScale);

    // Advances by this frame's time.
    void Step();

    glm::vec3 Position() const;
    glm::quat LocalRotation() const;
    glm::vec3 LocalScale() const;
    float TransitionValue() const { return _transitionValue; }
    bool IsComplete() const { return _transitionValue >= 1.f; }

private:
    glm::vec3 _previousPosition;
    glm::quat _previousLocalRotation;
    glm::vec3 _previousLocalScale;
    glm::vec3 _position;
    glm::quat _localRotation;
    glm::vec3 _localScale;
    float _transitionValue = 0;
};
