#pragma once

#include "pet/camera/CameraRegion.h"

namespace engine {
class Camera;
}

// Camera operations built on framing regions. Fields of view are never changed: a region is fitted to
// the camera's current field of view and aspect.
class CameraExtensions {
public:
    static CameraRegion::Values GetRegionValues(const engine::Camera& camera);
    // Orthographic size, then world rotation, then world position.
    static void RegionSet(engine::Camera& camera, const CameraRegion::Values& values);
    static void RegionSet(engine::Camera& camera, const CameraRegion& region);
    // The unclamped blend of the two poses at t.
    static void RegionLerp(engine::Camera& camera, const CameraRegion::Values& from, const CameraRegion::Values& to, float t);
    static void RegionLerp(engine::Camera& camera, const CameraRegion& from, const CameraRegion& to, float t);
};
