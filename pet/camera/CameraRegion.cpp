/*
 * Turns a framing box into a camera pose and blends such poses. The box's width is converted to
 * the height it needs at the camera's pixel aspect, and the larger of that and the box's own
 * height sets both the orthographic size and the perspective distance. The camera is only read;
 * callers apply the values.
 */
#include "pet/camera/CameraRegion.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

// Height over width, the inverse of the usual aspect: a width times this is the height needed to
// show it.
float PixelAspect(const engine::Camera& camera)
{
    int width = camera.pixelWidth();
    int height = camera.pixelHeight();
    // A camera without pixels yet (no target, no window) is fitted as if square.
    if (width <= 0 || height <= 0)
        return 1.f;
    return static_cast<float>(height) / static_cast<float>(width);
}

} // namespace

CameraRegion::Values CameraRegion::Values::Lerp(const Values& from, const Values& to, float t)
{
    glm::vec4 a(from.rotation.x, from.rotation.y, from.rotation.z, from.rotation.w);
    glm::vec4 b(to.rotation.x, to.rotation.y, to.rotation.z, to.rotation.w);
    glm::vec4 blend = a + (b - a) * t;
    float length = glm::length(blend);
    // glm::quat takes w first. Rotations that cancel out leave no length to divide by, so the
    // target's is used.
    glm::quat rotation = length > 0 ? glm::quat(blend.w / length, blend.x / length, blend.y / length, blend.z / length) : to.rotation;
    return Values(from.orthographicSize + (to.orthographicSize - from.orthographicSize) * t,
        from.position + (to.position - from.position) * t, rotation);
}

CameraRegion::Values CameraRegion::Values::GetCameraRegionValuesFromCamera(const engine::Camera& camera)
{
    return Values(camera.orthographicSize(), camera.transform().position(), camera.transform().rotation());
}

std::string CameraRegion::Values::ToString() const
{
    glm::vec3 euler = engine::Transform::QuaternionToEuler(rotation);
    return fmt::format("[orthographicSize:{}, position:({}, {}, {}), rotation:({}, {}, {})]", orthographicSize, position.x, position.y,
        position.z, euler.x, euler.y, euler.z);
}

float CameraRegion::GetOrthographicSize(const engine::Camera& camera) const
{
    float aspect = PixelAspect(camera);
    // Orthographic size is half the visible height: a 1.2 by 1.2 box on 1080 by 1920 pixels gives
    // max(1.067, 0.6) = 1.067.
    return std::max(_size.x * aspect * 0.5f, _size.y * 0.5f);
}

float CameraRegion::GetPerspectiveDistance(const engine::Camera& camera) const
{
    float height = std::max(_size.x * PixelAspect(camera), _size.y);
    // The constant turns degrees into radians. A height of 2 at 90 degrees gives 1 / tan(45°), a
    // distance of 1.
    return height * 0.5f / std::tan(camera.fieldOfView() * 0.5f * 0.017453292f);
}

glm::vec3 CameraRegion::GetPerspectivePosition(const engine::Camera& camera) const
{
    // Backed off along the box's forward axis, so a camera that also takes the box's rotation
    // looks at its centre.
    return transform().position() - transform().forward() * GetPerspectiveDistance(camera);
}

CameraRegion::Values CameraRegion::GetValuesForCamera(const engine::Camera& camera) const
{
    return Values(GetOrthographicSize(camera), GetPerspectivePosition(camera), transform().rotation());
}

void CameraRegion::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_size", _size);
}
