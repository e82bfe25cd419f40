#include "pet/camera/CameraExtensions.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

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
    RegionLerp(camera, from.GetValuesForCamera(camera), to.GetValuesForCamera(camera), t);
}
