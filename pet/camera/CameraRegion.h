#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/render/Forward.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>

// A framing box in the scene: a width and a height on the component's transform, centred on its
// position and facing its forward axis. For any camera it answers the pose that shows the whole box,
// fitted to the camera's current aspect and field of view. The device models, the phone and the title
// scene frame their shots with regions.
class CameraRegion : public AbstractBehaviour {
public:
    // A camera pose: orthographic size, world position and world rotation.
    struct Values {
        float orthographicSize = 0;
        glm::vec3 position { 0 };
        glm::quat rotation { 1, 0, 0, 0 };

        Values() = default;
        Values(float orthographicSize, const glm::vec3& position, const glm::quat& rotation)
            : orthographicSize(orthographicSize)
            , position(position)
            , rotation(rotation)
        {
        }

        // The unclamped blend of each field (rotation component-wise, normalised): t outside 0..1
        // overshoots.
        static Values Lerp(const Values& from, const Values& to, float t);
        // The camera's current orthographic size, world position and world rotation.
        static Values GetCameraRegionValuesFromCamera(const engine::Camera& camera);
        std::string ToString() const;
    };

    const glm::vec2& Size() const { return _size; }
    void SetSize(const glm::vec2& size) { _size = size; }

    float GetOrthographicSize(const engine::Camera& camera) const;
    float GetPerspectiveDistance(const engine::Camera& camera) const;
    glm::vec3 GetPerspectivePosition(const engine::Camera& camera) const;
    Values GetValuesForCamera(const engine::Camera& camera) const;

    void Fields(engine::FieldVisitor& visitor) override;

private:
    glm::vec2 _size { 1.2f, 1.2f };
};
