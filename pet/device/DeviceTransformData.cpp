/*
 * Blends a container from the pose it had at construction to a target pose. Step moves one shared
 * 0..1 value on and the three getters compute their result from it, so one Step a frame, before
 * reading, keeps them in agreement.
 */
#include "pet/device/DeviceTransformData.h"

#include "engine/core/Transform.h"
#include "foundation/math/MathUtils.h"

// The start is read in world space for position but local space for rotation and scale; targets
// must match.
DeviceTransformData::DeviceTransformData(
    const engine::Transform& container, const glm::vec3& position, const glm::quat& localRotation, const glm::vec3& localScale)
    : _previousPosition(container.position())
    , _previousLocalRotation(container.localRotation())
    , _previousLocalScale(container.localScale())
    , _position(position)
    , _localRotation(localRotation)
    , _localScale(localScale)
{
}

void DeviceTransformData::Step() { _transitionValue = MathUtils::FrameLerp(_transitionValue, TRANSITION_TIME, true); }

glm::vec3 DeviceTransformData::Position() const
{
    return Easing::Vector3Ease(TRANSITION_EASE, _previousPosition, _position, _transitionValue);
}

glm::quat DeviceTransformData::LocalRotation() const
{
    return Easing::QuaternionEase(TRANSITION_EASE, _previousLocalRotation, _localRotation, _transitionValue);
}

glm::vec3 DeviceTransformData::LocalScale() const
{
    return Easing::Vector3Ease(TRANSITION_EASE, _previousLocalScale, _localScale, _transitionValue);
}
