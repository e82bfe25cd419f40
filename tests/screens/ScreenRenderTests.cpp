/*
 * Draws a device screen whose left half is ink and checks the pixels that come out, once in the
 * device's own render texture and once through the screen material on a quad. The fixture puts a
 * template in the run's cache, the scene opens it as the start screen, and a few frames fill the
 * texture. The tests then read that texture directly, or hand the material to a second camera and
 * read back the frame. The shadow and blur settings are shared state, so each test sets both
 * before it builds its scene.
 */
#include "tests/screens/ScreenSceneTest.h"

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
#include "engine/render/Texture2D.h"
#include "engine/ui/widgets/Image.h"
#include "foundation/settings/SettingsData.h"
#include "screens/widgets/ScreenDropShadow.h"
#include "tests/support/SharedHeadlessContext.h"

#include <cstdlib>
#include <filesystem>

namespace {

// The quad fills this frame, so the ink's edge falls at x = 64. The samples at x = 20 and x = 108
// each lie 44 pixels from it, clear of any mixing at the edge.
constexpr int FRAME_SIZE = 128;
// Where the test's own camera looks at the screen quad: far from the devices and their screens.
constexpr glm::vec3 QUAD_PLACE { 0, -500, 0 };

// Compares red, green and blue separately and ignores alpha. With the default tolerance an
// expected 1.0 becomes 255 and accepts 249 to 255.
bool Near(engine::Color32 a, glm::vec4 expected, int tolerance = 6)
{
    const engine::Color32 b = engine::Color32::FromColor(expected);
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string Describe(engine::Color32 color)
{
    // std::to_string prints each channel as a number, where streaming a byte would print a
    // character.
    return "(" + std::to_string(color.r) + ", " + std::to_string(color.g) + ", " + std::to_string(color.b) + ")";
}

// A device screen drawing ink over its left half, from a template as the screens are made.
class ScreenRenderTest : public ScreenSceneTest {
protected:
    // Opened once for the suite, not per test. The size given here is the size of the image that
    // ReadScreen returns.
    static void SetUpTestSuite() { SharedHeadlessContext::Open(FRAME_SIZE, FRAME_SIZE); }
    static void TearDownTestSuite() { SharedHeadlessContext::Close(); }

    void SetUp() override
    {
        ScreenSceneTest::SetUp();
        // A fatal failure leaves SetUp here, before the null context is dereferenced below, and
        // GoogleTest then skips the test body.
        ASSERT_TRUE(SharedHeadlessContext::Get()) << "headless EGL context could not be opened: " << SharedHeadlessContext::Error();
        runtime().AddSystem<engine::RenderSystem>(*SharedHeadlessContext::Get());

        auto prototype = engine::GameObject::CreatePrototype("Half Ink Screen");
        // The quad camera's culling mask is 1u, layer 0 alone, so the screen's own objects on
        // layer 8 stay out of the quad picture.
        prototype->SetLayer(8);
        auto& rect = prototype->AddComponent<engine::ui::RectTransform>();
        rect.SetAnchors({ 0, 0 }, { 1, 1 });
        rect.SetSizeDelta({ 0, 0 });
        prototype->AddComponent<RecordingScreen>().label = "Ink";
        auto ink = engine::GameObject::CreatePrototype("Ink");
        ink->SetLayer(8);
        auto& inkRect = ink->AddComponent<engine::ui::RectTransform>();
        // Anchors from 0 to 0.5 across and 0 to 1 up, with no extra size, cover exactly the left
        // half of the parent.
        inkRect.SetAnchors({ 0, 0 }, { 0.5f, 1 });
        inkRect.SetSizeDelta({ 0, 0 });
        ink->AddComponent<engine::ui::Image>().SetColor({ 0, 0, 0, 1 });
        // The ink must be fully set up by now, because the move hands it to the parent and leaves
        // the local pointer empty.
        prototype->transform().AdoptPrototypeChild(std::move(ink));
        // The path has to match the one StartInkScene passes as the start screen.
        engine::RunContext::Current().Assets().Put<engine::GameObject>("Tests/Screens/Ink", std::move(prototype));
    }

    // The scene with the ink screen as the start screen, drawn for a few frames.
    Device& StartInkScene()
    {
        // Passing this object replaces the default references, so the start screen is the one
        // template named.
        manager = &MakeScreenScene({ { "_startScreen", "Tests/Screens/Ink" } });
        Frames(4);
        return *manager->GetDevice(0);
    }

    // The device's screen material on a quad filling the frame, seen by a camera of its own.
    engine::Image DrawScreenQuad(engine::Material& material)
    {
        // The quad and camera are built on the first call and reused, so a test can draw several
        // times without stacking quads at the same place.
        if (!_quad) {
            // The fixture owns the mesh, since the filter is given just a raw pointer to it.
            _mesh = engine::MeshBuilder::Quad({ 2, 2 });
            _quad = &engine::GameObject::Create("Screen Quad");
            _quad->transform().SetPosition(QUAD_PLACE);
            _quad->AddComponent<engine::MeshFilter>().SetMesh(_mesh.get());
            _quad->AddComponent<engine::MeshRenderer>();
            auto& cameraObject = engine::GameObject::Create("Quad Camera");
            cameraObject.transform().SetPosition(QUAD_PLACE + glm::vec3(0, 0, -5));
            _camera = &cameraObject.AddComponent<engine::Camera>();
            _camera->SetOrthographic(true);
            // A half height of 1 shows 2 units, which matches the 2 x 2 quad in the square frame.
            _camera->SetOrthographicSize(1);
            _camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
            // Magenta makes any part of the frame the quad fails to cover stand out.
            _camera->SetBackgroundColor({ 1, 0, 1, 1 });
            _camera->SetCullingMask(1u);
            // Disabled so that ordinary frames don't draw it; the explicit Render below does,
            // right before the frame is read back.
            _camera->SetEnabled(false);
        }
        _quad->GetComponent<engine::MeshRenderer>()->SetMaterial(&material);
        _camera->Render();
        return SharedHeadlessContext::Get()->ReadScreen();
    }

    static void Keep(const engine::Image& image, const std::string& name)
    {
        std::filesystem::create_directories(SCREENS_TEST_OUTPUT);
        engine::PngCodec::WriteFile(std::filesystem::path(SCREENS_TEST_OUTPUT) / (name + ".png"), image);
    }

    DeviceManager* manager = nullptr;

private:
    std::unique_ptr<engine::Mesh> _mesh;
    // The scene owns both objects. A set _quad also means that _mesh and _camera are set.
    engine::GameObject* _quad = nullptr;
    engine::Camera* _camera = nullptr;
};

} // namespace

TEST_F(ScreenRenderTest, TheDeviceScreenShowsTheSkinsTwoColours)
{
    SettingsData::Data().SetDeviceScreenDropShadowEnabled(false);
    SettingsData::Data().SetDeviceScreenMotionBlurEnabled(false);
    Device& device = StartInkScene();
    ScreenManager& screens = ScreensOf(device);
    ASSERT_EQ(LabelOf(Shown(device)), "Ink");

    // The camera drew dark ink on white into the device's own texture.
    engine::RenderTexture& texture = *RendererOf(device).RenderTexture();
    const engine::Image rendered = texture.ReadPixels();
    // Pictures are written before the checks on them, so a failing run still leaves them to look
    // at.
    Keep(rendered, "screen_texture");
    ASSERT_EQ(rendered.width(), ScreenRenderer::RENDER_SIZE);
    EXPECT_TRUE(Near(rendered.GetPixel(20, 64), { 0, 0, 0, 1 })) << Describe(rendered.GetPixel(20, 64));
    EXPECT_TRUE(Near(rendered.GetPixel(108, 64), { 1, 1, 1, 1 })) << Describe(rendered.GetPixel(108, 64));

    // Through the screen material the ink takes the pixel colour, the rest the background colour.
    const glm::vec4 pixel = screens.PixelColor();
    const glm::vec4 background = screens.BackgroundColor();
    // With equal colours the checks below could not tell ink from background.
    ASSERT_NE(pixel, background);
    screens.OnDeviceViewSetup(*device.ViewManager());
    EXPECT_EQ(screens.Material()->GetColor("_PixelColor"), pixel);
    EXPECT_EQ(screens.Material()->GetColor("_BackgroundColor"), background);
    const engine::Image shown = DrawScreenQuad(*screens.Material());
    Keep(shown, "screen_on_quad");
    for (int y : { 10, 64, 118 }) {
        EXPECT_TRUE(Near(shown.GetPixel(20, y), pixel)) << "ink at y " << y << ": " << Describe(shown.GetPixel(20, y));
        EXPECT_TRUE(Near(shown.GetPixel(108, y), background)) << "background at y " << y << ": " << Describe(shown.GetPixel(108, y));
    }

    // Only two colours anywhere on the screen.
    int others = 0;
    for (int y = 0; y < FRAME_SIZE; ++y)
        for (int x = 0; x < FRAME_SIZE; ++x)
            if (!Near(shown.GetPixel(x, y), pixel, 12) && !Near(shown.GetPixel(x, y), background, 12))
                ++others;
    // The limit is 256 of the 16384 pixels, two full columns along the vertical edge, counted with
    // the wider tolerance of 12.
    EXPECT_LE(others, 2 * FRAME_SIZE) << "more than the ink's edge mixes the colours";
}

TEST_F(ScreenRenderTest, TheDropShadowFallsBesideTheInkOnlyWhileTheSettingAllowsIt)
{
    SettingsData::Data().SetDeviceScreenMotionBlurEnabled(false);
    SettingsData::Data().SetDeviceScreenDropShadowEnabled(true);
    Device& device = StartInkScene();
    engine::RenderTexture& texture = *RendererOf(device).RenderTexture();

    // One screen pixel (two texels) to the right of the ink's edge lies in its shadow.
    const engine::Image shadowed = texture.ReadPixels();
    Keep(shadowed, "screen_drop_shadow");
    // Shadow over white leaves 1 minus the strength, cut to a whole byte; a strength of 0.5 would
    // give 127.
    const int shade = static_cast<int>(255 * (1 - ScreenDropShadow::DEFAULT_STRENGTH));
    // The ink ends at texel 63, so 65 is the second texel of the shadow. The one-argument vec4
    // also fills alpha, which Near ignores.
    EXPECT_TRUE(Near(shadowed.GetPixel(65, 64), glm::vec4(shade / 255.f))) << Describe(shadowed.GetPixel(65, 64));
    EXPECT_TRUE(Near(shadowed.GetPixel(100, 64), { 1, 1, 1, 1 })) << Describe(shadowed.GetPixel(100, 64));
    EXPECT_TRUE(Near(shadowed.GetPixel(20, 64), { 0, 0, 0, 1 })) << Describe(shadowed.GetPixel(20, 64));

    SettingsData::Data().SetDeviceScreenDropShadowEnabled(false);
    // The texture changes when a frame is drawn, so the setting needs one before the next read.
    Frame();
    const engine::Image plain = texture.ReadPixels();
    EXPECT_TRUE(Near(plain.GetPixel(65, 64), { 1, 1, 1, 1 })) << Describe(plain.GetPixel(65, 64));
}

TEST_F(ScreenRenderTest, TheMotionBlurKeepsPartOfThePictureBefore)
{
    SettingsData::Data().SetDeviceScreenDropShadowEnabled(false);
    SettingsData::Data().SetDeviceScreenMotionBlurEnabled(true);
    Device& device = StartInkScene();
    engine::RenderTexture& texture = *RendererOf(device).RenderTexture();
    // A still picture comes out sharp.
    EXPECT_TRUE(Near(texture.ReadPixels().GetPixel(20, 64), { 0, 0, 0, 1 }));

    // The ink goes: the next picture still shows some of it, later ones fade it out.
    engine::GameObject& ink = Shown(device)->transform().GetChild(0).gameObject();
    // The ink is the template's one child. Hiding it turns this spot from black to white, so red
    // alone tells how much of the old picture remains.
    ink.SetActive(false);
    Frame();
    const engine::Color32 first = texture.ReadPixels().GetPixel(20, 64);
    // Near 0 the old picture would not have faded at all, near 255 it would have vanished at once.
    // A blur keeping half would give about 128.
    EXPECT_GT(first.r, 60) << Describe(first);
    EXPECT_LT(first.r, 200) << Describe(first);
    Frames(12);
    const engine::Color32 later = texture.ReadPixels().GetPixel(20, 64);
    EXPECT_GT(later.r, 245) << Describe(later);

    // Switched off, the picture is sharp at once.
    ink.SetActive(true);
    SettingsData::Data().SetDeviceScreenMotionBlurEnabled(false);
    // One frame is enough for full black here; with the blur still on, the white picture before
    // would show through.
    Frame();
    EXPECT_TRUE(Near(texture.ReadPixels().GetPixel(20, 64), { 0, 0, 0, 1 }));
}

TEST_F(ScreenRenderTest, ThePoopMaskDarkensTheScreenBelowItsThreshold)
{
    SettingsData::Data().SetDeviceScreenDropShadowEnabled(false);
    SettingsData::Data().SetDeviceScreenMotionBlurEnabled(false);
    Device& device = StartInkScene();
    engine::Material& material = *ScreensOf(device).Material();
    const glm::vec4 poop = material.GetColor("_PoopColor");

    // The default mask is clean.
    engine::Image clean = DrawScreenQuad(material);
    EXPECT_TRUE(Near(clean.GetPixel(108, 64), ScreensOf(device).BackgroundColor())) << Describe(clean.GetPixel(108, 64));

    // A mask at half its cleanness: poop while the threshold stands above it, none below.
    engine::Texture2D mask(1, 1);
    // Red is 100 / 255, about 0.39, which lies between the two thresholds tried below, 0.5 and
    // 0.2. The other channels are full and would lie above both.
    mask.SetPixel(0, 0, { 100, 255, 255, 255 });
    mask.Apply();
    material.SetTexture("_PoopTexture", &mask);
    material.SetFloat("_PoopThresshold", 0.5f);
    engine::Image dirty = DrawScreenQuad(material);
    Keep(dirty, "screen_poop");
    EXPECT_TRUE(Near(dirty.GetPixel(108, 64), poop)) << Describe(dirty.GetPixel(108, 64));
    // The poop covers ink as well as background, so both halves take its colour.
    EXPECT_TRUE(Near(dirty.GetPixel(20, 64), poop)) << Describe(dirty.GetPixel(20, 64));
    material.SetFloat("_PoopThresshold", 0.2f);
    engine::Image wobbling = DrawScreenQuad(material);
    EXPECT_TRUE(Near(wobbling.GetPixel(108, 64), ScreensOf(device).BackgroundColor())) << Describe(wobbling.GetPixel(108, 64));
    // The material was given the address of a local texture, so it must let go before the mask is
    // destroyed at the end of the test.
    material.SetTexture("_PoopTexture", nullptr);
}
