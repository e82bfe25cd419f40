// The real main scene's zoomed view of a device: the device faces the player, its buttons below the
// screen in left, centre, right order, and the screen's picture upright and not mirrored.
#include "data/save/PlayerData.h"
#include "data/vocabulary/ProgressFlag.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "foundation/scenes/SceneUtility.h"
#include "pet/CreatureDataContainer.h"
#include "pet/camera/DeviceCamera.h"
#include "pet/device/Device.h"
#include "pet/device/DeviceManager.h"
#include "pet/view/DeviceView.h"
#include "pet/view/DeviceViewButton.h"
#include "pet/view/DeviceViewButtonManager.h"
#include "pet/view/DeviceViewManager.h"
#include "screens/framework/ScreenManager.h"
#include "tests/app/HeadlessGameTest.h"
#include "tests/support/SharedHeadlessContext.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Even, so that half of it falls on a whole texel: the inked quarter is then columns 0 to 3 and
// rows 4 to 7.
constexpr int PICTURE_SIZE = 8;

// Compares red, green and blue one by one and ignores alpha. The tolerance is inclusive: with 24,
// an expected channel of 100 accepts 76 to 124.
bool Near(engine::Color32 a, const glm::vec4& expected, int tolerance = 24)
{
    const engine::Color32 b = engine::Color32::FromColor(expected);
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string Describe(engine::Color32 color)
{
    return "(" + std::to_string(color.r) + ", " + std::to_string(color.g) + ", " + std::to_string(color.b) + ")";
}

// ZoomedDevice() has to run before OnFrame(): the camera is reached through
// DeviceManager::Instance(), which is only looked for once the main scene has started. Both tests
// then judge positions on the rendered frame, not in the world, so they check what the player
// sees.
class DeviceFacingRenderTest : public HeadlessGameTest<320, 180> {
protected:
    // A returning player's first device, holding an egg, zoomed in after the launch flight.
    Device& ZoomedDevice()
    {
        // The progress flag and the egg go into the save before the scene starts, so that the
        // scene comes up with them already in place.
        PlayerData::Data().SetProgressFlag(ProgressFlag::Hatched_A_Zof);
        CreatureDataContainer(PlayerData::Data().CurrentDevicesData().GetSlot(0).creatureData).Init(EggID::Plain);
        engine::SceneManager::Instance().Start(SceneUtility::GetIndex(Scenes::scene_main));
        // Frames for the launch flight to end in. The zoom check below confirms that it has: a
        // camera still on its way would project every point somewhere else.
        Frames(150);
        DeviceManager* manager = DeviceManager::Instance();
        EXPECT_NE(manager, nullptr);
        EXPECT_FLOAT_EQ(manager->CameraZoom(), 1.f);
        return *manager->CurrentDevice();
    }

    // Looked up afresh on each call and not checked for null, so it may be used only while the
    // main scene is running.
    static const engine::Camera& MainCamera() { return *DeviceManager::Instance()->DeviceCamera()->Camera(); }

    // Where a world point shows in the frame (pixels from the bottom-left, as the frame is read).
    static glm::vec2 OnFrame(const glm::vec3& world) { return glm::vec2(MainCamera().WorldToScreenPoint(world)); }

    // Outlives the scene that draws it.
    std::unique_ptr<engine::Texture2D> _picture;
};

} // namespace

TEST_F(DeviceFacingRenderTest, TheButtonsAreBelowTheScreenInLeftCentreRightOrder)
{
    Device& device = ZoomedDevice();
    DeviceView* model = device.ViewManager()->DeviceView();
    ASSERT_NE(model, nullptr);
    const engine::Renderer* screen = model->ScreenRenderer();
    ASSERT_NE(screen, nullptr);
    const engine::Bounds area = screen->bounds();
    float screenBottom = OnFrame(area.center).y;
    // The screen extends along x and z, so its four corners are projected at the centre's height.
    // Which one shows lowest depends on the camera, hence the minimum over all of them.
    for (float x : { area.min().x, area.max().x })
        for (float z : { area.min().z, area.max().z })
            screenBottom = std::min(screenBottom, OnFrame(glm::vec3(x, area.center.y, z)).y);

    const DeviceViewButtonManager* buttons = model->ButtonManager();
    ASSERT_NE(buttons, nullptr);
    std::vector<float> across;
    // The order matters: the positions are collected in this order and compared by index after the
    // loop.
    const std::pair<const char*, const DeviceViewButton*> named[]
        = { { "left", buttons->Left() }, { "centre", buttons->Center() }, { "right", buttons->Right() } };
    for (const auto& [name, button] : named) {
        ASSERT_NE(button, nullptr) << name;
        const engine::MeshRenderer* renderer = button->gameObject().GetComponentInChildren<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr) << name;
        const glm::vec2 spot = OnFrame(renderer->bounds().center);
        // Frame y grows upwards, so below the screen means a smaller y than its lowest corner.
        EXPECT_LT(spot.y, screenBottom) << "the " << name << " button is not below the screen";
        EXPECT_GT(spot.y, 0) << "the " << name << " button is out of the frame";
        across.push_back(spot.x);
    }
    // A missing button or renderer has already ended the test, so there are three positions here.
    EXPECT_LT(across[0], across[1]) << "the left button is not left of the centre one";
    EXPECT_LT(across[1], across[2]) << "the right button is not right of the centre one";
}

TEST_F(DeviceFacingRenderTest, TheScreenPictureShowsUprightAndUnmirrored)
{
    Device& device = ZoomedDevice();
    DeviceView* model = device.ViewManager()->DeviceView();
    ASSERT_NE(model, nullptr);
    engine::MeshRenderer* screen = model->ScreenRenderer();
    ASSERT_NE(screen, nullptr);
    ScreenManager& screens = *ScreenManager::Of(&device);
    const glm::vec4 ink = screens.PixelColor();
    const glm::vec4 background = screens.BackgroundColor();

    // A picture inked only in its top-left quarter (rows are stored bottom row first), in place of
    // what the screen camera draws.
    _picture = std::make_unique<engine::Texture2D>(PICTURE_SIZE, PICTURE_SIZE);
    engine::Texture2D& picture = *_picture;
    // Without blending between texels, the edge of the inked quarter stays sharp.
    picture.SetFilterMode(engine::FilterMode::Point);
    for (int y = 0; y < PICTURE_SIZE; ++y)
        for (int x = 0; x < PICTURE_SIZE; ++x) {
            // Inks 16 of the 64 texels: (0, 7) is black, while (0, 0) and (7, 7) are white.
            const bool inked = x < PICTURE_SIZE / 2 && y >= PICTURE_SIZE / 2;
            picture.SetPixel(x, y, inked ? engine::Color32 { 0, 0, 0, 255 } : engine::Color32 { 255, 255, 255, 255 });
        }
    picture.Apply();
    engine::Material* material = screen->material();
    ASSERT_NE(material, nullptr);
    material->SetMainTexture(&picture);
    // The frame must be drawn after the texture is swapped and before the screen is read, or the
    // image would still show the old picture.
    Frame();
    const engine::Image frame = SharedHeadlessContext::Get()->ReadScreen();
    std::filesystem::create_directories(APP_TEST_OUTPUT);
    // Written before the colour checks, so a failing run also leaves its picture to look at.
    engine::PngCodec::WriteFile(std::filesystem::path(APP_TEST_OUTPUT) / "device_facing_picture.png", frame);

    // The middle of each quarter of the screen quad, found on the frame; the quarter at the frame's
    // top-left is the inked one.
    const engine::Mesh* mesh = screen->GetComponent<engine::MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    const engine::Bounds local = mesh->bounds();
    const engine::Transform& place = screen->transform();
    const glm::vec2 centre = OnFrame(place.TransformPoint(local.center));
    int inkedQuarters = 0;
    // A quarter of the size either side of the centre is the middle of each quarter: on a quad 2
    // wide, x is -0.5 or 0.5 from the centre.
    for (float sx : { -0.25f, 0.25f })
        for (float sz : { -0.25f, 0.25f }) {
            const glm::vec3 point = local.center + glm::vec3(sx * local.size().x, 0, sz * local.size().z);
            const glm::vec2 spot = OnFrame(place.TransformPoint(point));
            // Decided by where the point lands on the frame, not by the signs of sx and sz. A
            // mirrored picture would put the ink at the top right and fail both there and at the
            // top left.
            const bool topLeft = spot.x < centre.x && spot.y > centre.y;
            const engine::Color32 pixel = frame.GetPixel(static_cast<int>(spot.x), static_cast<int>(spot.y));
            const std::string where = std::string(spot.y > centre.y ? "top" : "bottom") + (spot.x < centre.x ? " left" : " right");
            EXPECT_TRUE(Near(pixel, topLeft ? ink : background)) << where << " quarter shows " << Describe(pixel);
            inkedQuarters += Near(pixel, ink);
        }
    // Catches what the checks above could let through: ink and background too alike to tell apart
    // would count 4, and no point landing at the top left could count 0.
    EXPECT_EQ(inkedQuarters, 1);
}
