// An LCD picture stays sharp when the device screen is seen four times its size: each screen pixel
// a hard-edged block of the skin's pixel colour on its background colour, nothing in between.
#include "tests/screens/ScreenRenderSceneTest.h"

#include "engine/render/Camera.h"
#include "engine/render/Color32.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/widgets/Image.h"

#include <filesystem>

namespace {

// The 64-unit screen, drawn over this frame, shows each of its pixels 4 x 4.
constexpr int FRAME = 256;
constexpr int SCALE = FRAME / 64;
constexpr int PICTURE_SIZE = 10;
// A real LCD picture from the game's screen sprites, 10 x 10.
constexpr const char* PICTURE = "Sprites/Screen/Care/care_ball";
// Where the test's camera looks at the screen quad: far from the devices and their screens.
constexpr glm::vec3 QUAD_PLACE { 0, -500, 0 };

bool Near(engine::Color32 a, const glm::vec4& expected, int tolerance = 12)
{
    const engine::Color32 b = engine::Color32::FromColor(expected);
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class ScreenPixelSharpnessTest : public ScreenRenderSceneTest {
protected:
    // A frame larger than the fixture's, to see the screen at four times its size.
    static void SetUpTestSuite() { SharedHeadlessContext::Open(FRAME, FRAME); }

    void SetUp() override
    {
        ScreenRenderSceneTest::SetUp();
        if (HasFatalFailure())
            return;

        // A start screen showing the picture at its own size, in the middle of the screen.
        auto prototype = engine::GameObject::CreatePrototype("Picture Screen");
        prototype->SetLayer(8);
        auto& rect = prototype->AddComponent<engine::ui::RectTransform>();
        rect.SetAnchors({ 0, 0 }, { 1, 1 });
        rect.SetSizeDelta({ 0, 0 });
        prototype->AddComponent<RecordingScreen>().label = "Picture";
        auto picture = engine::GameObject::CreatePrototype("Picture");
        picture->SetLayer(8);
        auto& pictureRect = picture->AddComponent<engine::ui::RectTransform>();
        pictureRect.SetAnchors({ 0.5f, 0.5f }, { 0.5f, 0.5f });
        pictureRect.SetSizeDelta({ PICTURE_SIZE, PICTURE_SIZE });
        picture->AddComponent<engine::ui::Image>().SetSprite(engine::Sprite::Load(PICTURE));
        prototype->transform().AdoptPrototypeChild(std::move(picture));
        engine::RunContext::Current().Assets().Put<engine::GameObject>("Tests/Screens/Picture", std::move(prototype));
    }

    // The screen material on a quad filling the frame, seen straight on by a camera of its own.
    engine::Image DrawScreenQuad(engine::Material& material)
    {
        _mesh = engine::MeshBuilder::Quad({ 2, 2 });
        auto& quad = engine::GameObject::Create("Screen Quad");
        quad.transform().SetPosition(QUAD_PLACE);
        quad.AddComponent<engine::MeshFilter>().SetMesh(_mesh.get());
        quad.AddComponent<engine::MeshRenderer>().SetMaterial(&material);
        auto& cameraObject = engine::GameObject::Create("Quad Camera");
        cameraObject.transform().SetPosition(QUAD_PLACE + glm::vec3(0, 0, -5));
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        camera.SetOrthographic(true);
        camera.SetOrthographicSize(1);
        camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera.SetBackgroundColor({ 1, 0, 1, 1 });
        camera.SetCullingMask(1u);
        camera.SetEnabled(false);
        camera.Render();
        return SharedHeadlessContext::Get()->ReadScreen();
    }

private:
    std::unique_ptr<engine::Mesh> _mesh;
};

} // namespace

TEST_F(ScreenPixelSharpnessTest, EveryInkPixelOfAnLcdPictureIsAHardBlockAtFourTimesItsSize)
{
    const engine::Texture2D* texture = engine::Texture2D::Load(PICTURE);
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(texture->width(), PICTURE_SIZE);
    ASSERT_EQ(texture->height(), PICTURE_SIZE);
    int inked = 0;
    for (const engine::Color32& pixel : texture->GetPixels32()) {
        ASSERT_TRUE(pixel.a == 0 || pixel.a == 255) << "the picture is plain ink on clear";
        inked += pixel.a == 255;
    }
    ASSERT_GT(inked, 0);
    ASSERT_LT(inked, PICTURE_SIZE * PICTURE_SIZE);

    DeviceManager& scene = MakeScreenScene({ { "_startScreen", "Tests/Screens/Picture" } });
    Frames(4);
    Device& device = *scene.GetDevice(0);
    ASSERT_EQ(LabelOf(Shown(device)), "Picture");
    ScreenManager& screens = ScreensOf(device);
    screens.OnDeviceViewSetup(*device.ViewManager());
    const glm::vec4 ink = screens.PixelColor();
    const glm::vec4 background = screens.BackgroundColor();
    ASSERT_FALSE(Near(engine::Color32::FromColor(ink), background, 40));

    const engine::Image shown = DrawScreenQuad(*screens.Material());
    std::filesystem::create_directories(SCREENS_TEST_OUTPUT);
    engine::PngCodec::WriteFile(std::filesystem::path(SCREENS_TEST_OUTPUT) / "screen_pixels_4x.png", shown);

    int inkPixels = 0;
    int mixed = 0;
    for (int y = 0; y < FRAME; ++y)
        for (int x = 0; x < FRAME; ++x) {
            const engine::Color32 pixel = shown.GetPixel(x, y);
            if (Near(pixel, ink))
                ++inkPixels;
            else if (!Near(pixel, background))
                ++mixed;
        }
    EXPECT_EQ(mixed, 0) << "colours between ink and background: a pixel's edge is smeared";
    EXPECT_EQ(inkPixels, inked * SCALE * SCALE) << "each ink pixel is one block of " << SCALE << " x " << SCALE;

    // Pixel by pixel: the picture's pixel (bottom row first) and the frame's block over it agree,
    // every frame pixel of the block the same.
    const int origin = (64 - PICTURE_SIZE) / 2 * SCALE;
    for (int py = 0; py < PICTURE_SIZE; ++py)
        for (int px = 0; px < PICTURE_SIZE; ++px) {
            const bool inkedHere = texture->GetPixel(px, py).a == 255;
            for (int dy = 0; dy < SCALE; ++dy)
                for (int dx = 0; dx < SCALE; ++dx) {
                    const engine::Color32 pixel = shown.GetPixel(origin + px * SCALE + dx, origin + py * SCALE + dy);
                    ASSERT_TRUE(Near(pixel, inkedHere ? ink : background))
                        << "picture pixel (" << px << ", " << py << ") at frame offset (" << dx << ", " << dy << ")";
                }
        }
}
