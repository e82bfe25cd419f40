/*
 * Draws one bubble into a small off-screen frame and reads pixels back, checking how far each lies
 * from the known background colour instead of comparing with a stored picture. The suite opens one
 * shared headless context; each test then gets a render system, registered types and a camera on
 * the bubble's axis. A test changes the bubble's material, draws again and samples the same spots.
 * A second check takes a photo through the history camera and compares the written PNG with the
 * texture handed to the callback.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Color32.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Templates.h"
#include "pet/RegisterPetTypes.h"
#include "pet/camera/DeviceHistoryCamera.h"
#include "pet/poop/DeviceBubblerBubble.h"
#include "tests/support/RuntimeTest.h"
#include "tests/support/SharedHeadlessContext.h"

#include <cmath>
#include <fstream>

namespace {

constexpr int FRAME_SIZE = 96;
// In bytes this is 51, 76.5 and 127.5, so two channels fall between steps and rounding may shift
// them by one. The checks for bare background therefore allow a difference of 3 instead of asking
// for equality.
const glm::vec4 BACKGROUND { 0.2f, 0.3f, 0.5f, 1 };

// Sums the three channel distances and leaves alpha out. For example (51, 77, 128) against (54,
// 77, 126) gives 3 + 0 + 2 = 5.
int Difference(engine::Color32 a, engine::Color32 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

std::string Describe(engine::Color32 color)
{
    return "(" + std::to_string(color.r) + ", " + std::to_string(color.g) + ", " + std::to_string(color.b) + ")";
}

// A soap bubble of the game's template, seen face on, filling most of the frame.
class BubbleRenderTest : public RuntimeTest {
protected:
    // The screen keeps the size of the last context opened; the tests after these expect the one before.
    static void SetUpTestSuite()
    {
        // Has to be read before the context opens, because opening it changes the screen size.
        screenBefore = { engine::Screen::width(), engine::Screen::height() };
        SharedHeadlessContext::Open(FRAME_SIZE, FRAME_SIZE);
    }
    static void TearDownTestSuite()
    {
        SharedHeadlessContext::Close();
        engine::Screen::SetSize(screenBefore.x, screenBefore.y);
    }

    void SetUp() override
    {
        RuntimeTest::SetUp();
        // A failed assertion here ends SetUp and GoogleTest skips the test body, so the
        // dereference on the next line and the tests themselves never meet a missing context. The
        // camera pointer stays null in that case.
        ASSERT_TRUE(SharedHeadlessContext::Get()) << "headless EGL context could not be opened: " << SharedHeadlessContext::Error();
        runtime().AddSystem<engine::RenderSystem>(*SharedHeadlessContext::Get());
        engine::RegisterRenderTypes();
        RegisterPetTypes();

        engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
        cameraObject.transform().SetPosition({ 0, 0, -0.5f });
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->SetFieldOfView(40);
        camera->SetNearClipPlane(0.05f);
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(BACKGROUND);
        // Disabled because Draw renders this camera by hand, once for each picture a test wants.
        camera->SetEnabled(false);
    }

    DeviceBubblerBubble& MakeBubble()
    {
        const engine::GameObject* prototype = engine::Templates::Load(DeviceBubblerBubble::RESOURCES_PATH);
        EXPECT_NE(prototype, nullptr);
        DeviceBubblerBubble* bubble = engine::Instantiate(*prototype).GetComponent<DeviceBubblerBubble>();
        EXPECT_NE(bubble, nullptr);
        // Across samples along the frame's middle row and assumes a radius of 0.125 around the
        // camera's axis. Another position or size here means changing that calculation too.
        bubble->Setup(glm::vec3(0.5f, 0.5f, 0), 1.f, false);
        return *bubble;
    }

    engine::Image Draw()
    {
        // A material change shows only in a picture drawn after it, so tests call this again after
        // each SetFloat. The image comes back by value and earlier pictures stay available for
        // comparison.
        camera->Render();
        return SharedHeadlessContext::Get()->ReadScreen();
    }

    // The pixel `share` of the bubble's unpopped radius right of its middle.
    static engine::Color32 Across(const engine::Image& image, float share)
    {
        // Radius 0.125 at 0.5 in front of a 40 degree camera.
        const float radiusInPixels = 0.125f / (0.5f * std::tan(glm::radians(20.f))) * FRAME_SIZE / 2;
        // The radius comes to about 33 pixels: 0.125 / (0.5 * 0.364) * 48. A share of 0.93 reads
        // column 78 and 1.3 reads column 90; from about 1.46 on the column would fall outside the
        // 96 pixel frame.
        return image.GetPixel(FRAME_SIZE / 2 + static_cast<int>(radiusInPixels * share), FRAME_SIZE / 2);
    }

    engine::Camera* camera = nullptr;
    // Static because the suite's set-up runs before any fixture object exists.
    static inline glm::ivec2 screenBefore { 0 };
};

} // namespace

TEST_F(BubbleRenderTest, ABubbleIsClearInTheMiddleBrightAtTheRimAndFadesAsItPops)
{
    DeviceBubblerBubble& bubble = MakeBubble();
    ASSERT_NE(bubble.Material(), nullptr);
    const engine::Color32 background = engine::Color32::FromColor(BACKGROUND);

    const engine::Image whole = Draw();
    const engine::Color32 middle = Across(whole, 0);
    const engine::Color32 rim = Across(whole, 0.93f);
    const engine::Color32 outside = Across(whole, 1.3f);
    EXPECT_GT(Difference(middle, background), 6) << "the film tints the middle " << Describe(middle);
    EXPECT_LT(Difference(middle, background), 150) << "but the middle stays see-through " << Describe(middle);
    // The rim is measured against the middle of the same picture, so the check survives a change
    // of tint as long as the edge stays clearly stronger.
    EXPECT_GT(Difference(rim, background), Difference(middle, background) + 30)
        << "the rim " << Describe(rim) << " against the middle " << Describe(middle);
    EXPECT_LE(Difference(outside, background), 3) << Describe(outside);

    // Half popped: swollen past its old edge, and fainter.
    bubble.Material()->SetFloat(DeviceBubblerBubble::SHADER_PROPERTY_POP, 0.5f);
    const engine::Image popping = Draw();
    EXPECT_GT(Difference(Across(popping, 1.1f), background), 6) << "no swelling " << Describe(Across(popping, 1.1f));
    // Compared with the middle of the unpopped picture: fading means moving closer to the
    // background.
    EXPECT_LT(Difference(Across(popping, 0), background), Difference(middle, background));

    bubble.Material()->SetFloat(DeviceBubblerBubble::SHADER_PROPERTY_POP, 1.f);
    const engine::Image popped = Draw();
    // The shares include 1.1, where the half popped bubble was still visible, so the swollen part
    // must be gone as well.
    for (float share : { 0.f, 0.5f, 0.93f, 1.1f })
        EXPECT_LE(Difference(Across(popped, share), background), 3) << share << ": " << Describe(Across(popped, share));
}

// The photo is what the history camera sees below it: here a red board under a grey floor's middle.
TEST_F(BubbleRenderTest, AHistoryPhotoShowsWhatLiesBelowTheCamera)
{
    // The mesh, the material and the target below are locals passed on as plain pointers. They
    // have to outlive the frames run further down, which draw with them.
    auto board = engine::MeshBuilder::Box({ 1, 0.1f, 1 });
    engine::GameObject& boardObject = engine::GameObject::Create("Board");
    boardObject.AddComponent<engine::MeshFilter>().SetMesh(board.get());
    engine::Material red("Unlit/Color");
    red.SetColor({ 1, 0, 0, 1 });
    boardObject.AddComponent<engine::MeshRenderer>().SetSharedMaterial(&red);

    engine::RenderTexture target(64, 64);
    engine::GameObject& historyObject = engine::GameObject::Create("History");
    engine::Camera& historyCamera = historyObject.AddComponent<engine::Camera>();
    historyCamera.SetClearFlags(engine::CameraClearFlags::SolidColor);
    historyCamera.SetBackgroundColor(BACKGROUND);
    historyCamera.SetTargetTexture(&target);
    DeviceHistoryCamera& history = historyObject.AddComponent<DeviceHistoryCamera>();

    std::string path;
    std::unique_ptr<engine::Texture2D> picture;
    // Both results are captured by reference, so they are declared before the request and outlive
    // the callback. The callback receives ownership of the texture and moves it out to keep it.
    history.TakePicture([&](const std::string& written, std::unique_ptr<engine::Texture2D> taken) {
        path = written;
        picture = std::move(taken);
    });
    Frames(10);
    // The path stays empty until the callback has run, so this stops the test if ten frames were
    // not enough.
    ASSERT_FALSE(path.empty());
    // Binary mode and a stream buffer iterator deliver the bytes unchanged, without newline
    // translation or skipped whitespace, either of which would corrupt a PNG.
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
    const std::optional<engine::Image> photo = engine::PngCodec::Decode(bytes);
    ASSERT_TRUE(photo.has_value());
    EXPECT_EQ(photo->GetPixel(32, 32), (engine::Color32 { 255, 0, 0, 255 })) << Describe(photo->GetPixel(32, 32));
    // The board covers about a third of the width at 3.5 below a 40 degree camera; the corners see past it.
    EXPECT_LE(Difference(photo->GetPixel(2, 2), engine::Color32::FromColor(BACKGROUND)), 3) << Describe(photo->GetPixel(2, 2));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetPixel(32, 32), photo->GetPixel(32, 32));
}
