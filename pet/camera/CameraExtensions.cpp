/*
 * Moves a camera between framings and does the geometry of its size, distance and field of view.
 * The region overloads first resolve a CameraRegion into Values for the given camera, and every
 * path ends in the RegionSet that writes orthographic size, rotation and position. The approach
 * variants start from the camera's present state, so repeated calls build on each other.
 */
#include "pet/camera/CameraExtensions.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace {

constexpr float DEGREES_TO_RADIANS = 0.017453292f;

// Pixel height over width; a camera without pixels yet counts as square.
float PixelRatio(const engine::Camera& camera)
{
    const int width = camera.pixelWidth();
    const int height = camera.pixelHeight();
    // A zero width would divide by zero below, and a zero height would give a ratio of 0, by which
    // GetOrthographicWidth divides.
    if (width <= 0 || height <= 0)
        return 1.f;
    return static_cast<float>(height) / static_cast<float>(width);
}

} // namespace

CameraRegion::Values CameraExtensions::GetRegionValues(const engine::Camera& camera)
{
    return CameraRegion::Values::GetCameraRegionValuesFromCamera(camera);
}

void CameraExtensions::RegionSet(engine::Camera& camera, const CameraRegion::Values& values)
{
    camera.SetOrthographicSize(values.orthographicSize);
    camera.transform().SetRotation(values.rotation);
    camera.transform().SetPosition(values.position);
}

void CameraExtensions::RegionSet(engine::Camera& camera, const CameraRegion& region)
{
    RegionSet(camera, region.GetValuesForCamera(camera));
}

void CameraExtensions::RegionLerp(engine::Camera& camera, const CameraRegion::Values& from, const CameraRegion::Values& to, float t)
{
    RegionSet(camera, CameraRegion::Values::Lerp(from, to, t));
}

void CameraExtensions::RegionLerp(engine::Camera& camera, const CameraRegion& from, const CameraRegion& to, float t)
{
    // Both regions are resolved again on every call, so a blend in progress uses their values for
    // the camera as it is now.
    RegionLerp(camera, from.GetValuesForCamera(camera), to.GetValuesForCamera(camera), t);
}

void CameraExtensions::RegionLerp(engine::Camera& camera, const CameraRegion& from, const CameraRegion::Values& to, float t)
{
    RegionLerp(camera, from.GetValuesForCamera(camera), to, t);
}

void CameraExtensions::RegionLerp(engine::Camera& camera, const CameraRegion::Values& from, const CameraRegion& to, float t)
{
    RegionLerp(camera, from, to.GetValuesForCamera(camera), t);
}

void CameraExtensions::RegionApproach(engine::Camera& camera, const CameraRegion& target, float t)
{
    // The start is read back from the camera, so each repeat measures t over the way still left,
    // not over the original way.
    RegionLerp(camera, GetRegionValues(camera), target, t);
}

void CameraExtensions::RegionApproach(engine::Camera& camera, const CameraRegion::Values& target, float t)
{
    RegionLerp(camera, GetRegionValues(camera), target, t);
}

void CameraExtensions::SetOrthographicWidth(engine::Camera& camera, float orthographicWidth)
{
    // Width times the pixel ratio is the height, and the size is half of that: on 1080 x 1920
    // pixels a width of 9 gives a height of 16 and a size of 8.
    camera.SetOrthographicSize(PixelRatio(camera) * orthographicWidth * 0.5f);
}

float CameraExtensions::GetOrthographicWidth(const engine::Camera& camera) { return camera.orthographicSize() / PixelRatio(camera); }

float CameraExtensions::GetFrustumHeight(const engine::Camera& camera, float distance)
{
    // Half the angle spans half the height: 60 degrees at distance 10 gives 2 * 10 * tan(30°),
    // about 11.55.
    return 2.f * distance * std::tan(camera.fieldOfView() * 0.5f * DEGREES_TO_RADIANS);
}

float CameraExtensions::GetDistance(const engine::Camera& camera, float frustumHeight)
{
    // GetFrustumHeight solved for the distance; a field of view of 0 makes the divisor 0.
    return frustumHeight * 0.5f / std::tan(camera.fieldOfView() * 0.5f * DEGREES_TO_RADIANS);
}

float CameraExtensions::GetFOV(const engine::Camera&, float frustumHeight, float distance)
{
    // Height 20 at distance 10 gives 2 * atan(1), which is 90 degrees. The camera is not read.
    return 2.f * std::atan(frustumHeight * 0.5f / distance) / DEGREES_TO_RADIANS;
}
