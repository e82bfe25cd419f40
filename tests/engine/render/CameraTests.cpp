/*
 * Checks the camera's conversions between world and screen, its pixel rect and aspect, the choice
 * of the main camera, and the refreshing of cached values. Conversions are tested by going there
 * and back or against positions that can be worked out by hand. The caching test changes one input
 * at a time and compares the camera with a newly made one that has the same settings. Screen size
 * is shared by the whole process, so a test that changes it has to put it back.
 */
#include "HeadlessRenderTest.h"

#include "engine/render/Screen.h"

#include <functional>

using namespace engine;

class CameraTest : public HeadlessRenderTest { };

TEST_F(CameraTest, ScreenPointsAndRaysAgree)
{
    struct Case {
        bool orthographic;
        glm::vec3 position;
        glm::vec3 lookAt;
        glm::vec3 world;
    };
    // The last camera looks almost straight down. The 0.01 offset in z keeps its direction from
    // being exactly parallel to the Y axis, where a look direction leaves the roll undefined.
    const Case cases[] = {
        { false, { 0, 0, -5 }, { 0, 0, 0 }, { 0, 0, 0 } },
        { false, { 0, 0, -5 }, { 0, 0, 0 }, { 1, 0.5f, 2 } },
        { false, { 3, 2, -4 }, { 0, 0, 1 }, { -0.5f, 0.25f, 1.5f } },
        { true, { 0, 0, -5 }, { 0, 0, 0 }, { 2, -1, 3 } },
        { true, { 1, 4, 1 }, { 1, 0, 1.01f }, { 0.5f, 0, 2 } },
    };
    for (const Case& test : cases) {
        Camera& camera = MakeCamera(test.position, test.orthographic);
        camera.transform().LookAt(test.lookAt);
        // The z of a screen point is its depth in front of the camera. ScreenToWorldPoint needs it
        // to find the way back, since x and y alone fix only a ray.
        glm::vec3 screen = camera.WorldToScreenPoint(test.world);
        glm::vec3 back = camera.ScreenToWorldPoint(screen);
        EXPECT_NEAR(glm::distance(back, test.world), 0, 1e-3f) << "ortho " << test.orthographic;

        Ray ray = camera.ScreenPointToRay(glm::vec2(screen));
        glm::vec3 toPoint = test.world - ray.origin;
        // The cross product is zero for a point anywhere on the ray's line, even behind its
        // origin. The dot product below rules out the points behind.
        EXPECT_NEAR(glm::length(glm::cross(toPoint, ray.direction)), 0, 1e-3f) << "the ray passes through the point";
        EXPECT_GT(glm::dot(toPoint, ray.direction), 0);
        Destroy(camera.gameObject());
    }
}

// Screen y grows upwards from the bottom, so a point above the axis lands above half the height.
// Depth is in world units: from z = -5 to z = 0 gives 5.
TEST_F(CameraTest, ScreenCentreLooksStraightAheadAndYRisesUpwards)
{
    Camera& camera = MakeCamera({ 0, 0, -5 });
    Ray centre = camera.ScreenPointToRay({ Screen::width() / 2.0f, Screen::height() / 2.0f });
    EXPECT_NEAR(glm::distance(centre.direction, glm::vec3(0, 0, 1)), 0, 1e-4f);

    glm::vec3 above = camera.WorldToScreenPoint({ 0, 1, 0 });
    glm::vec3 right = camera.WorldToScreenPoint({ 1, 0, 0 });
    EXPECT_GT(above.y, Screen::height() / 2.0f);
    EXPECT_GT(right.x, Screen::width() / 2.0f);
    EXPECT_NEAR(above.z, 5, 1e-4f);
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheVisibleHeight)
{
    Camera& camera = MakeCamera({ 0, 0, -5 }, true);
    // Size 2 shows world y from -2 to 2, 4 units in all: the lower end lands on pixel 0 and the
    // upper end on the screen height.
    camera.SetOrthographicSize(2);
    EXPECT_NEAR(camera.WorldToScreenPoint({ 0, 2, 0 }).y, static_cast<float>(Screen::height()), 1e-2f);
    EXPECT_NEAR(camera.WorldToScreenPoint({ 0, -2, 0 }).y, 0, 1e-2f);
}

TEST_F(CameraTest, PixelRectFollowsViewportAndTarget)
{
    Camera& camera = MakeCamera();
    // The rect holds fractions of the target: x, y, width, height. Half the width over a quarter
    // of the height of a square frame gives an aspect of 0.5 / 0.25 = 2.
    camera.SetRect({ 0.5f, 0, 0.5f, 0.25f });
    EXPECT_EQ(camera.pixelRect(), glm::ivec4(FRAME_SIZE / 2, 0, FRAME_SIZE / 2, FRAME_SIZE / 4));
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);

    // With a target texture the fractions apply to the texture, not the screen, so the full rect
    // is 64 by 32. That would make the aspect 2; the value set explicitly wins.
    RenderTexture target(64, 32, 0);
    camera.SetTargetTexture(&target);
    camera.SetRect({ 0, 0, 1, 1 });
    EXPECT_EQ(camera.pixelWidth(), 64);
    EXPECT_EQ(camera.pixelHeight(), 32);
    camera.SetAspect(1);
    EXPECT_FLOAT_EQ(camera.aspect(), 1.0f);
}

// The tag and the enabled state count together: untagged cameras give null, and so does a tagged
// one that is disabled, until another enabled camera gets the tag.
TEST_F(CameraTest, MainCameraIsTheEnabledOneTaggedMainCamera)
{
    Camera& other = MakeCamera();
    Camera& tagged = MakeCamera();
    EXPECT_EQ(Camera::main(), nullptr);
    tagged.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    other.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), &other);
}

namespace {

// A new camera at the same world pose with the same settings: nothing cached yet.
Camera& FreshCopy(const Camera& camera)
{
    // The copy has no parent, so it takes the world pose, which already includes whatever the
    // original's parent adds.
    auto& object = GameObject::Create("Fresh");
    object.transform().SetPosition(camera.transform().position());
    object.transform().SetRotation(camera.transform().rotation());
    auto& fresh = object.AddComponent<Camera>();
    fresh.SetOrthographic(camera.orthographic());
    fresh.SetFieldOfView(camera.fieldOfView());
    fresh.SetOrthographicSize(camera.orthographicSize());
    fresh.SetNearClipPlane(camera.nearClipPlane());
    fresh.SetFarClipPlane(camera.farClipPlane());
    fresh.SetRect(camera.rect());
    fresh.SetTargetTexture(camera.targetTexture());
    // Passing the aspect as a set value spares the copy from knowing whether the original's was
    // set or follows from its pixel rect.
    fresh.SetAspect(camera.aspect());
    return fresh;
}

// glm matrices are indexed by column first. The tolerance covers rounding: the original reaches
// its pose through a parent, the copy directly.
void ExpectSameMatrix(const glm::mat4& actual, const glm::mat4& expected, const char* what, const char* change)
{
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            EXPECT_NEAR(actual[column][row], expected[column][row], 1e-5f) << what << " after: " << change;
}

} // namespace

TEST_F(CameraTest, WorkedOutValuesFollowEveryChangeOfWhatTheyDependOn)
{
    RenderTexture target(64, 32, 0);
    // The camera hangs under a rig so that its view also depends on a transform other than its
    // own; moving the rig must refresh the view matrix too.
    GameObject& rig = GameObject::Create("Rig");
    Camera& camera = MakeCamera();
    camera.transform().SetParent(&rig.transform());
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // The changes add up, so their order matters. The screen is resized while the camera still
    // draws to it, the target is resized once it is in use, and the orthographic size follows the
    // switch to orthographic. For example, the rect from 0.25 with width 0.5 on the target of 32
    // by 64 covers x 8, width 16, height 64, an aspect of 0.25.
    const Change changes[] = {
        { "moving the parent", [&] { rig.transform().SetPosition({ 3, -1, 2 }); } },
        { "turning the parent", [&] { rig.transform().Rotate({ 0, 40, 0 }); } },
        { "turning the camera", [&] { camera.transform().SetLocalRotation(Transform::EulerToQuaternion({ 10, 0, 5 })); } },
        { "field of view", [&] { camera.SetFieldOfView(35); } },
        { "clip planes",
            [&] {
                camera.SetNearClipPlane(1);
                camera.SetFarClipPlane(50);
            } },
        { "viewport rect", [&] { camera.SetRect({ 0.25f, 0, 0.5f, 1 }); } },
        { "screen size", [&] { Screen::SetSize(FRAME_SIZE * 2, FRAME_SIZE); } },
        { "target texture", [&] { camera.SetTargetTexture(&target); } },
        { "target size", [&] { target.SetSize(32, 64); } },
        { "aspect set", [&] { camera.SetAspect(3); } },
        { "aspect reset", [&] { camera.ResetAspect(); } },
        { "orthographic", [&] { camera.SetOrthographic(true); } },
        { "orthographic size", [&] { camera.SetOrthographicSize(7); } },
        { "back to the screen", [&] { camera.SetTargetTexture(nullptr); } },
    };
    for (const Change& change : changes) {
        // Read everything first, so each value is cached before its inputs change.
        (void)camera.pixelRect();
        (void)camera.worldToCameraMatrix();
        (void)camera.projectionMatrix();
        change.apply();
        // Made after the change, so it works everything out from the new inputs. A value the
        // camera failed to refresh shows up as a difference, reported with the name of the change.
        Camera& fresh = FreshCopy(camera);
        EXPECT_EQ(camera.pixelRect(), fresh.pixelRect()) << "after: " << change.name;
        ExpectSameMatrix(camera.worldToCameraMatrix(), fresh.worldToCameraMatrix(), "view", change.name);
        ExpectSameMatrix(camera.projectionMatrix(), fresh.projectionMatrix(), "projection", change.name);
        DestroyImmediate(fresh.gameObject());
    }
    // Later tests count on a square screen of FRAME_SIZE. The loop uses EXPECT checks, which do
    // not leave the test, so this line is reached even after a mismatch.
    Screen::SetSize(FRAME_SIZE, FRAME_SIZE);
}
