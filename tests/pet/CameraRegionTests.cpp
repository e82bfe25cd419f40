// Framing boxes fitted to cameras: the orthographic size, the pull-back of perspective cameras, the
// blends (with their overshoot) and the frustum formulas.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "pet/camera/CameraExtensions.h"
#include "pet/camera/CameraRegion.h"
#include "tests/support/RuntimeTest.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>

namespace {

// Builds cameras and framing boxes in a live runtime. Each camera draws into its own target, so
// its aspect follows from the pixel size a test asks for and not from the screen.
class CameraRegionTest : public RuntimeTest {
protected:
    // A camera drawing into a target of that many pixels.
    engine::Camera& MakeCamera(int width, int height, float fieldOfView = 60.f)
    {
        // The camera receives only a plain pointer, so the fixture keeps the texture alive.
        // Holding it through a unique_ptr means a growing vector does not move textures already in
        // use.
        targets.push_back(std::make_unique<engine::RenderTexture>(width, height, 0));
        engine::Camera& camera = engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
        camera.SetTargetTexture(targets.back().get());
        camera.SetFieldOfView(fieldOfView);
        return camera;
    }

    // The default rotation is the identity, as glm's quaternion constructor takes w first. The box
    // then faces +Z.
    CameraRegion& MakeRegion(glm::vec3 position, glm::vec2 size = { 1.2f, 1.2f }, glm::quat rotation = glm::quat(1, 0, 0, 0))
    {
        engine::GameObject& object = engine::GameObject::Create("Region");
        object.transform().SetPosition(position);
        object.transform().SetRotation(rotation);
        CameraRegion& region = object.AddComponent<CameraRegion>();
        region.SetSize(size);
        return region;
    }

    std::vector<std::unique_ptr<engine::RenderTexture>> targets;
};

// A box and a target size with the expected results. The orthographic size is half the visible
// height, and the distance is that half height divided by tan(30°).
struct FitCase {
    const char* name;
    int width;
    int height;
    glm::vec2 size;
    float orthographicSize;
    float distance; // at 60 degrees
};

class RegionFit : public CameraRegionTest, public ::testing::WithParamInterface<FitCase> { };

} // namespace

// The tighter of width and height decides, at the camera's own pixel aspect.
TEST_P(RegionFit, TheBoxFitsTheCameraAtItsAspect)
{
    const FitCase& fit = GetParam();
    engine::Camera& camera = MakeCamera(fit.width, fit.height);
    const CameraRegion& region = MakeRegion({ 1, 2, 3 }, fit.size);
    // The larger of two half heights wins: half the box's height, or half its width divided by the
    // aspect. In portrait, 0.6 loses to 0.6 / 0.5625 = 1.0667, and 1.0667 / 0.5774 gives the
    // distance 1.8475. For the wide box, 0.5 loses to 2 / 1.7778 = 1.125.
    EXPECT_NEAR(region.GetOrthographicSize(camera), fit.orthographicSize, 1e-3f);
    EXPECT_NEAR(region.GetPerspectiveDistance(camera), fit.distance, 1e-3f);
    // Pulled back along the box's forward axis (+Z for an unturned box).
    EXPECT_NEAR(region.GetPerspectivePosition(camera).z, 3.f - fit.distance, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(CameraRegion, RegionFit,
    ::testing::Values(FitCase { "Portrait", 1080, 1920, { 1.2f, 1.2f }, 1.0667f, 1.8475f },
        FitCase { "Landscape", 1920, 1080, { 1.2f, 1.2f }, 0.6f, 1.0392f },
        FitCase { "WideBoxOnLandscape", 1920, 1080, { 4.f, 1.f }, 1.125f, 1.9486f }),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST_F(CameraRegionTest, SettingAndBlendingPlaceTheCameraAndOvershootOutsideZeroToOne)
{
    engine::Camera& camera = MakeCamera(1920, 1080);
    const CameraRegion& from = MakeRegion({ 0, 0, 0 });
    // Differs from the first box in place, size and direction, so the blend has to move, zoom and
    // turn the camera at once. Turned by 90 degrees about Y, its forward axis is +X.
    const CameraRegion& to = MakeRegion({ 10, 0, 0 }, { 2.4f, 2.4f }, glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)));
    const CameraRegion::Values start = from.GetValuesForCamera(camera);
    const CameraRegion::Values end = to.GetValuesForCamera(camera);

    CameraExtensions::RegionSet(camera, from);
    EXPECT_EQ(CameraExtensions::GetRegionValues(camera).position, start.position);
    // In landscape the height decides, which gives 1.2 / 2 = 0.6.
    EXPECT_FLOAT_EQ(camera.orthographicSize(), 0.6f);

    CameraExtensions::RegionLerp(camera, from, to, 0.f);
    EXPECT_NEAR(glm::distance(camera.transform().position(), start.position), 0.f, 1e-4f);
    // The factor must not be clamped to 1, or an overshooting blend would stop dead at the target.
    CameraExtensions::RegionLerp(camera, from, to, 1.2f);
    // Past the end: 20 % of the way again beyond `to`.
    const glm::vec3 beyond = start.position + (end.position - start.position) * 1.2f;
    EXPECT_NEAR(glm::distance(camera.transform().position(), beyond), 0.f, 1e-3f);
    // The size overshoots along with the position: 0.6 + 0.6 * 1.2 = 1.32, beyond the 1.2 of the
    // second box.
    EXPECT_NEAR(camera.orthographicSize(), 0.6f + (1.2f - 0.6f) * 1.2f, 1e-4f);
    // Only a quaternion of length 1 is a pure rotation, and blending its components past the end
    // can change that length.
    EXPECT_NEAR(glm::length(glm::vec4(camera.transform().rotation().x, camera.transform().rotation().y, camera.transform().rotation().z,
                    camera.transform().rotation().w)),
        1.f, 1e-4f)
        << "the blended rotation is normalised";

    // Approaching: each step covers the same share of what is left.
    CameraExtensions::RegionSet(camera, from);
    // The camera was set back to the first box because the overshoot had left it beyond the
    // second. Two steps of one half cover 0.5 + 0.25 = 0.75 of the way, not all of it.
    CameraExtensions::RegionApproach(camera, end, 0.5f);
    CameraExtensions::RegionApproach(camera, end, 0.5f);
    EXPECT_NEAR(camera.transform().position().x, start.position.x + (end.position.x - start.position.x) * 0.75f, 1e-3f);
}

// Runs each formula against its inverse, so an error in one of them shows without a table of
// expected values. At distance 3 the visible height is 2 * 3 * tan(30°) = 3.4641, which must lead
// back to 60 degrees and to 3.
TEST_F(CameraRegionTest, TheFrustumFormulasRoundTrip)
{
    engine::Camera& camera = MakeCamera(1920, 1080, 60.f);
    // An anchor with a fixed number, since two formulas that were wrong in the same way would
    // still undo each other: 0.6 / tan(30°) = 1.0392.
    EXPECT_NEAR(CameraExtensions::GetDistance(camera, 1.2f), 1.0392f, 1e-3f);
    for (float distance : { 0.5f, 3.f, 40.f }) {
        const float height = CameraExtensions::GetFrustumHeight(camera, distance);
        EXPECT_NEAR(CameraExtensions::GetFOV(camera, height, distance), 60.f, 1e-3f) << distance;
        // The tolerance grows with the distance, because float error does too: 0.0005 at 0.5 and
        // 0.04 at 40.
        EXPECT_NEAR(CameraExtensions::GetDistance(camera, height), distance, 1e-3f * distance) << distance;
    }
    // Setting a width works backwards through the aspect: 16 / (16 / 9) is 9 units of height, and
    // the orthographic size is half of that.
    CameraExtensions::SetOrthographicWidth(camera, 16.f);
    EXPECT_NEAR(camera.orthographicSize(), 4.5f, 1e-4f) << "16 units wide at 16:9";
    EXPECT_NEAR(CameraExtensions::GetOrthographicWidth(camera), 8.f, 1e-4f) << "the size times the aspect";
}
