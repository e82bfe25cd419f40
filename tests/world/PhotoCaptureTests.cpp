/*
 * Loads a small hand-written scene with a world camera, three screenshot views and a photo
 * compositor, then drives photo mode frame by frame. The fixture writes the scene and two render
 * textures to a data folder, loads them and keeps pointers to the components under test. The
 * flight tests call the region manager and read back its state, the camera's state and the
 * camera's position. The capture tests hand the compositor a callback, run frames until it fires,
 * and then inspect the picture, the path, the log and the file on disk.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "pet/RegisterPetTypes.h"
#include "pet/camera/DeviceCamera.h"
#include "tests/support/RuntimeTest.h"
#include "tests/support/SharedHeadlessContext.h"
#include "world/RegisterWorldTypes.h"
#include "world/photo/CameraPictureCompositor.h"
#include "world/photo/ScreenshotRegion.h"
#include "world/photo/ScreenshotRegionManager.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// The world camera at the devices, photo mode with three views (the first with its near pose at z -2
// and far at z -6), and the compositor drawing a red cube into a 64 x 36 photo.
constexpr const char* SCENE = R"({"objects": [
  {"name": "Main Camera", "id": 1, "position": [0, 1, -10],
   "components": [{"type": "Camera", "id": 2}, {"type": "DeviceCamera", "id": 3}]},
  {"name": "ScreenshotRegionManager", "id": 10,
   "components": [{"type": "ScreenshotRegionManager", "id": 11, "fields": {"_deviceCamera": {"ref": 3}, "_screenshotCamera": {"ref": 13}}}],
   "children": [
     {"name": "ScreenshotCamera", "id": 12, "components": [{"type": "Camera", "id": 13, "fields": {"_targetTexture": "Photo/rt_view"}}],
      "children": [{"name": "PhotoCamera", "id": 14, "components": [
         {"type": "Camera", "id": 15, "enabled": false, "fields": {"_fieldOfView": 50, "_clearFlags": 2,
            "_backgroundColor": [0, 0, 1, 1], "_targetTexture": "Photo/rt_photo"}}]}]},
     {"name": "View0", "id": 20, "components": [{"type": "ScreenshotRegion", "id": 21, "fields": {"_cameraIn": {"ref": 23}, "_cameraOut": {"ref": 25}}}],
      "children": [
        {"name": "In", "id": 22, "position": [0, 0, -2], "components": [{"type": "Camera", "id": 23, "fields": {"_fieldOfView": 30}}]},
        {"name": "Out", "id": 24, "position": [0, 0, -6], "components": [{"type": "Camera", "id": 25, "fields": {"_fieldOfView": 50}}]}]},
     {"name": "View1", "id": 30, "position": [3, 0, 0], "components": [{"type": "ScreenshotRegion", "id": 31, "fields": {"_cameraIn": {"ref": 33}, "_cameraOut": {"ref": 35}}}],
      "children": [
        {"name": "In", "id": 32, "position": [0, 0, -2], "components": [{"type": "Camera", "id": 33}]},
        {"name": "Out", "id": 34, "position": [0, 0, -6], "components": [{"type": "Camera", "id": 35}]}]},
     {"name": "View2", "id": 40, "position": [-3, 0, 0], "components": [{"type": "ScreenshotRegion", "id": 41, "fields": {"_cameraIn": {"ref": 43}, "_cameraOut": {"ref": 45}}}],
      "children": [
        {"name": "In", "id": 42, "position": [0, 0, -2], "components": [{"type": "Camera", "id": 43}]},
        {"name": "Out", "id": 44, "position": [0, 0, -6], "components": [{"type": "Camera", "id": 45}]}]}]},
  {"name": "CameraPictureCompositor", "id": 50, "components": [{"type": "CameraPictureCompositor", "id": 51, "fields": {"_camera": {"ref": 15}}}]}]})";

// Records what one capture reported. The handler writes through this object's address, so a
// Capture has to stay in place until its callback has come. The call count tells a callback with
// nothing in it, as a refusal gives, from no callback at all. The picture belongs to this object
// once it has been handed over.
struct Capture {
    int calls = 0;
    std::unique_ptr<engine::Texture2D> picture;
    std::string path;
    CameraPictureCompositor::OnCaptureHandler Handler()
    {
        return [this](std::unique_ptr<engine::Texture2D> taken, const std::string& written) {
            ++calls;
            picture = std::move(taken);
            path = written;
        };
    }
};

class PhotoModeTest : public RuntimeTest {
protected:
    // The rendering context is opened once for the whole suite and shared by its tests, at the
    // same 64 x 36 as the photo texture.
    static void SetUpTestSuite() { SharedHeadlessContext::Open(64, 36); }
    static void TearDownTestSuite() { SharedHeadlessContext::Close(); }

    void SetUp() override
    {
        RuntimeTest::SetUp();
        // Order matters from here on: the type names in the scene text need both registrations,
        // and the asset folder and its three files have to be in place before the scene is loaded.
        RegisterPetTypes();
        RegisterWorldTypes();
        const auto assets = dataFolder() / "assets";
        run().UseAssets(assets);
        Write(assets / "Scenes" / "scene_photo.scene.json", SCENE);
        Write(assets / "Photo" / "rt_photo.rendertexture.json", R"({"width": 64, "height": 36, "depth": 24})");
        Write(assets / "Photo" / "rt_view.rendertexture.json", R"({"width": 32, "height": 18, "depth": 24})");
        ASSERT_NE(engine::SceneManager::Instance().LoadSceneFile("Scenes/scene_photo"), nullptr);
        // Both instances come from the scene just loaded. A fatal failure in SetUp keeps the test
        // body from running, so the tests use these pointers without checking them again.
        photo = ScreenshotRegionManager::Instance();
        compositor = CameraPictureCompositor::Instance();
        ASSERT_NE(photo, nullptr);
        ASSERT_NE(compositor, nullptr);
        camera = engine::GameObject::Find("Main Camera")->GetComponent<DeviceCamera>();
        // The world camera stands at its devices pose.
        devices.SetPosition({ 0, 1, -10 });
        devices.SetRotation({ 1, 0, 0, 0 });
        // The target is passed by address. It is a fixture member, so it is still there whenever a
        // test runs frames.
        camera->SetDeviceTarget(&devices);
        Frame();
    }

    static void Write(const std::filesystem::path& file, const std::string& text)
    {
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before the scene load reads it.
        std::ofstream(file, std::ios::binary) << text;
    }

    // Frames until the capture calls back; the file is written off the frame loop, so this waits in
    // real time too (at most five seconds).
    void WaitFor(const Capture& capture);

    glm::vec3 CameraPosition() const { return camera->transform().position(); }

    ScreenshotRegionManager* photo = nullptr;
    CameraPictureCompositor* compositor = nullptr;
    DeviceCamera* camera = nullptr;
    DeviceCameraProperties devices;
};

using State = ScreenshotRegionManager::State;

// Returns quietly when the time runs out, so callers follow it with an assertion on the number of
// calls.
void PhotoModeTest::WaitFor(const Capture& capture)
{
    // A steady clock is not moved by changes to the system time, so the limit stays five real
    // seconds.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (capture.calls == 0 && std::chrono::steady_clock::now() < until) {
        // Frames have to keep running because the result comes back through the frame loop; the
        // pause below gives the writer real time without a busy loop.
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace

TEST_F(PhotoModeTest, EngagingFliesToTheNearPoseOfTheFirstViewAndDisengagingFliesBack)
{
    // Index and zoom are moved off their starting values first, so the later checks show that
    // ResetAll brings back view 0 and zoom 1.
    photo->IncrementViewIndex(1);
    photo->SetZoomAmount(0.2f);
    photo->ResetAll();
    EXPECT_EQ(photo->CurrentState(), State::Waiting);
    photo->EngageCamera();
    EXPECT_EQ(photo->CurrentState(), State::Engaging);
    EXPECT_EQ(photo->CurrentRegionIndex(), 0);
    EXPECT_EQ(camera->CurrentState(), DeviceCamera::State::ScreenshotCamera);
    // Find returns only active objects here, so it doubles as a test of whether the screenshot
    // camera is on. The same lookup gives null after photo mode is left.
    EXPECT_TRUE(engine::GameObject::Find("ScreenshotCamera") != nullptr) << "the screenshot camera is switched on";
    // Fifteen frames land inside the flight and seventeen more pass its end. The position in
    // between has to lie strictly between home at z -10 and the near pose at z -2, which rules out
    // a jump.
    Frames(15);
    EXPECT_EQ(photo->CurrentState(), State::Engaging);
    const float halfway = CameraPosition().z;
    EXPECT_GT(halfway, -10.f);
    EXPECT_LT(halfway, -2.f);
    Frames(17);
    EXPECT_EQ(photo->CurrentState(), State::Ready);
    EXPECT_NEAR(photo->CameraProperties().Position().z, -2.f, 1e-3f) << "zoom 1 is the near pose";
    EXPECT_NEAR(CameraPosition().z, -2.f, 0.1f);
    EXPECT_NEAR(photo->CameraProperties().FieldOfView(), 30.f, 1e-3f);
    // The screenshot camera follows the world camera and takes the view's field of view.
    engine::Camera& screenshot = *engine::GameObject::Find("ScreenshotCamera")->GetComponent<engine::Camera>();
    EXPECT_NEAR(screenshot.transform().position().z, CameraPosition().z, 1e-4f);
    EXPECT_NEAR(screenshot.fieldOfView(), 30.f, 1e-3f);

    // A zoom change glides there over a few tenths of a second.
    photo->SetZoomAmount(0);
    Frame();
    // The bound is z -5. The camera starts near -2 and the far pose is at -6, so a zoom that
    // jumped there in one frame would fail.
    EXPECT_GT(CameraPosition().z, -6.f + 1.f);
    Frames(45);
    EXPECT_NEAR(CameraPosition().z, -6.f, 0.05f);

    photo->DisengageCamera();
    EXPECT_EQ(photo->CurrentState(), State::Disengaging);
    EXPECT_EQ(engine::GameObject::Find("ScreenshotCamera"), nullptr) << "the screenshot camera is off again";
    Frames(32);
    EXPECT_EQ(photo->CurrentState(), State::Waiting);
    EXPECT_EQ(camera->CurrentState(), DeviceCamera::State::Device);
    // The camera must keep no pointer to the photo pose once photo mode is over.
    EXPECT_EQ(camera->TargetOf(DeviceCamera::State::ScreenshotCamera), nullptr);
    Frame();
    EXPECT_NEAR(CameraPosition().z, -10.f, 0.1f);
}

TEST_F(PhotoModeTest, PhotoModeCanBeLeftOrEnteredAgainHalfwayThroughEitherFlight)
{
    photo->EngageCamera();
    // Ten frames stay short of the flight's end: the flight is still under way after fifteen in
    // the test above.
    Frames(10);
    // Closed within the flight out: the world camera still comes home.
    photo->DisengageCamera();
    EXPECT_EQ(photo->CurrentState(), State::Disengaging);
    Frames(32);
    EXPECT_EQ(photo->CurrentState(), State::Waiting);
    EXPECT_EQ(camera->CurrentState(), DeviceCamera::State::Device);

    photo->EngageCamera();
    Frames(32);
    ASSERT_EQ(photo->CurrentState(), State::Ready);
    photo->DisengageCamera();
    Frames(10);
    const float turning = CameraPosition().z;
    // Opened again on the way home: the flight turns round from where the camera is.
    photo->EngageCamera();
    EXPECT_EQ(photo->CurrentState(), State::Engaging);
    Frame();
    // Half a unit leaves room for one frame of travel on a path that is 8 units long from end to
    // end.
    EXPECT_NEAR(CameraPosition().z, turning, 0.5f);
    Frames(32);
    EXPECT_EQ(photo->CurrentState(), State::Ready);
    EXPECT_EQ(camera->CurrentState(), DeviceCamera::State::ScreenshotCamera);
    EXPECT_NEAR(photo->CameraProperties().Position().z, -2.f, 1e-3f);

    // Asked twice, each does nothing the second time.
    photo->EngageCamera();
    // A second call that restarted the flight would show as Engaging here.
    EXPECT_EQ(photo->CurrentState(), State::Ready);
}

TEST_F(PhotoModeTest, TheViewIndexWrapsAndTheZoomStaysWithinItsRange)
{
    ASSERT_EQ(photo->RegionCount(), 3);
    // Going back from view 0 wraps to the last view, index 2.
    photo->IncrementViewIndex(-1);
    EXPECT_EQ(photo->CurrentRegionIndex(), 2);
    // The argument gives a direction and not a distance: zero counts as forward, and each call
    // moves one view. From 2 this wraps to 0, and the two calls with 5 go to 1 and then 2. Adding
    // the number itself would give 2 and then 1.
    photo->IncrementViewIndex(0);
    EXPECT_EQ(photo->CurrentRegionIndex(), 0);
    photo->IncrementViewIndex(5);
    photo->IncrementViewIndex(5);
    EXPECT_EQ(photo->CurrentRegionIndex(), 2);
    photo->IncrementViewIndex(1);
    EXPECT_EQ(photo->CurrentRegionIndex(), 0);

    // Values outside 0 to 1 are clamped to the nearer end, and one inside is kept unchanged, so
    // exact comparison is fine.
    for (const auto& [asked, kept] : std::vector<std::pair<float, float>> { { 1.4f, 1.f }, { -0.2f, 0.f }, { 0.25f, 0.25f } }) {
        photo->SetZoomAmount(asked);
        EXPECT_EQ(photo->ZoomAmount(), kept);
        EXPECT_EQ(photo->CurrentRegion()->Zoom, kept) << "every view takes the zoom at once";
    }
    ScreenshotRegion& view = *photo->CurrentRegion();
    // Zoom blends linearly from the far pose at 0 to the near pose at 1. Halfway, z is -6 + 0.5 *
    // 4 = -4 and the field of view is 50 - 0.5 * 20 = 40.
    view.UpdateZoom(0.5f);
    EXPECT_NEAR(view.Position().z, -4.f, 1e-4f);
    EXPECT_NEAR(view.FieldOfView(), 40.f, 1e-4f);
}

TEST_F(PhotoModeTest, ACaptureWritesItsPngAndASecondOneAskedMeanwhileIsRefused)
{
    ASSERT_TRUE(SharedHeadlessContext::Get()) << SharedHeadlessContext::Error();
    // Asking for the next path does not use it up: the capture started below still reports this
    // same path.
    const std::filesystem::path expected = compositor->NextFilePath();
    Capture first;
    Capture second;
    engine::LogCapture log;
    compositor->CaptureComposite(first.Handler());
    // No frame runs between the two calls, so the first capture is still working. The refusal
    // calls back before this call returns, with no picture and an empty path.
    compositor->CaptureComposite(second.Handler());
    EXPECT_TRUE(
        log.ContainsExactly(engine::LogLevel::Error, "[CameraPictureCompositor] Already working! Wait until current capture is complete"));
    EXPECT_EQ(second.calls, 1) << "the refused caller hears of it";
    EXPECT_EQ(second.picture, nullptr);
    EXPECT_TRUE(second.path.empty());
    // The refusal leaves the first capture running.
    EXPECT_EQ(compositor->CurrentState(), CameraPictureCompositor::State::Working);

    WaitFor(first);
    ASSERT_EQ(first.calls, 1);
    ASSERT_NE(first.picture, nullptr);
    EXPECT_EQ(first.picture->width(), 64);
    EXPECT_EQ(first.picture->height(), 36);
    EXPECT_EQ(first.path, expected.string());
    std::ifstream file(expected, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto written = engine::PngCodec::Decode(bytes);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->width(), 64);
    // The photo camera cleared to blue: the file holds what the camera drew.
    EXPECT_GT(written->GetPixel(32, 18).b, 200);
    // The compositor is ready again by the time the result has been delivered, so a new capture
    // need not wait longer.
    EXPECT_EQ(compositor->CurrentState(), CameraPictureCompositor::State::Ready);
    EXPECT_FALSE(engine::GameObject::Find("CameraPictureCompositor")->GetComponent<CameraPictureCompositor>() == nullptr);
}

TEST_F(PhotoModeTest, AFailedWriteCallsBackWithoutAPhotoAndTheNextCaptureWorks)
{
    ASSERT_TRUE(SharedHeadlessContext::Get()) << SharedHeadlessContext::Error();
    const std::filesystem::path share = compositor->NextFilePath();
    // Creating the inner folder also creates its parent, so the photo's own path becomes a folder
    // and cannot be opened as a file.
    std::filesystem::create_directories(share / "blocked"); // a folder where the file should go
    Capture failed;
    engine::LogCapture log;
    compositor->CaptureComposite(failed.Handler());
    WaitFor(failed);
    ASSERT_EQ(failed.calls, 1);
    EXPECT_EQ(failed.picture, nullptr);
    EXPECT_TRUE(failed.path.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[CameraPictureCompositor] The photo could not be written"));
    // A failure also ends the working state; otherwise the next capture would be refused.
    EXPECT_EQ(compositor->CurrentState(), CameraPictureCompositor::State::Ready);

    // The folder has something in it, which a plain remove would not delete.
    std::filesystem::remove_all(share);
    Capture next;
    compositor->CaptureComposite(next.Handler());
    WaitFor(next);
    ASSERT_EQ(next.calls, 1);
    EXPECT_NE(next.picture, nullptr);
    EXPECT_TRUE(std::filesystem::is_regular_file(next.path));

    // Each photo has a file of its own: a later one leaves the earlier (perhaps still being shared) alone.
    std::ifstream earlier(next.path, std::ios::binary);
    // The whole file is kept in memory, so the comparison at the end catches a change to its
    // contents and not just a missing file.
    const std::vector<char> before((std::istreambuf_iterator<char>(earlier)), std::istreambuf_iterator<char>());
    Capture last;
    compositor->CaptureComposite(last.Handler());
    WaitFor(last);
    ASSERT_EQ(last.calls, 1);
    EXPECT_NE(last.path, next.path);
    EXPECT_TRUE(std::filesystem::is_regular_file(last.path));
    std::ifstream again(next.path, std::ios::binary);
    EXPECT_EQ(std::vector<char>((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), before);
}
