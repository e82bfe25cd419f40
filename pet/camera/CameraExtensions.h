#pragma once

#include "pet/camera/CameraRegion.h"

#include "engine/render/Forward.h"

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
    static void RegionLerp(engine::Camera& camera, const CameraRegion& from, const CameraRegion::Values& to, float t);
    static void RegionLerp(engine::Camera& camera, const CameraRegion::Values& from, const CameraRegion& to, float t);
    // RegionLerp from the camera's current pose: called every frame with a small t, it eases the camera
    // towards the target.
    static void RegionApproach(engine::Camera& camera, const CameraRegion& target, float t);
    static void RegionApproach(engine::Camera& camera, const CameraRegion::Values& target, float t);

    // Sets the orthographic size so that the camera shows that width at its pixel aspect.
    static void SetOrthographicWidth(engine::Camera& camera, float orthographicWidth);
    // The orthographic size times the pixel width over the height: half the width the camera shows.
    static float GetOrthographicWidth(const engine::Camera& camera);
    // The frustum's height at a distance, at the camera's field of view.
    static float GetFrustumHeight(const engine::Camera& camera, float distance);
    // The distance at which the frustum is that high.
    static float GetDistance(const engine::Camera& camera, float frustumHeight);
    // The field of view (degrees) at which the frustum is that high at that distance.
    static float GetFOV(const engine::Camera& camera, float frustumHeight, float distance);
};
