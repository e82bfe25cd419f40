/*
 * Renders UI scenes into a headless EGL context and checks the pixels that come out. The tests
 * share one context, SetUp attaches a render system to it, and a test then builds its objects,
 * calls RenderFrame and compares single pixels with expected colours. The HUD scene is also
 * compared as a whole with a stored PNG, which an environment variable can have rewritten. Screen
 * and context must have the same size, because the probes are plain pixel coordinates of the frame
 * read back.
 */
#include "UiTest.h"

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/CanvasScaler.h"
#include "engine/ui/core/RectMask2D.h"
#include "engine/ui/effects/Outline.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"
#include "tests/support/SharedHeadlessContext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace engine;
using namespace engine::ui;

namespace {

// Size in pixels of both the context and the screen. The HUD canvas scale of 2 and the probe
// positions are worked out from it.
constexpr int WIDTH = 320;
constexpr int HEIGHT = 240;

std::string Describe(Color32 c) { return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")"; }

// Compares red, green and blue with an inclusive tolerance: 26 against 34 passes at 8, 26 against
// 35 does not. Alpha is left out.
bool Near(Color32 a, Color32 b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Draws through the real renderer into a headless EGL frame.
class HudRenderTest : public UiTest {
protected:
    // googletest runs this once before the first test of the suite.
    static void SetUpTestSuite() { SharedHeadlessContext::Open(WIDTH, HEIGHT); }
    static void TearDownTestSuite() { SharedHeadlessContext::Close(); }

    void SetUp() override
    {
        UiTest::SetUp();
        // A failure here leaves SetUp before the context is dereferenced below, and googletest
        // then skips the test body.
        ASSERT_TRUE(SharedHeadlessContext::Get()) << "headless EGL context could not be opened: " << SharedHeadlessContext::Error();
        Screen::SetSize(WIDTH, HEIGHT);
        runtime().AddSystem<RenderSystem>(*SharedHeadlessContext::Get());
    }

    // A camera that clears the screen to a dark blue, as the scene behind the HUD.
    void MakeSceneCamera()
    {
        GameObject& object = GameObject::Create("Main Camera");
        auto& camera = object.AddComponent<Camera>();
        camera.SetClearFlags(CameraClearFlags::SolidColor);
        camera.SetBackgroundColor({ 0.1f, 0.1f, 0.3f, 1 });
    }

    // The pivot is fixed at the centre, so position moves the rectangle's centre relative to its
    // anchors. Between stretched anchors the size is added to the anchored span: -8 insets the
    // level bar by 4 units on each side. The type is spelled ui::Image because engine::Image, the
    // pixel picture, is visible here as well.
    ui::Image& Panel(Transform& parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position,
        glm::vec2 size, glm::vec4 color)
    {
        RectTransform& element = MakeElement(parent, name, anchorMin, anchorMax, { 0.5f, 0.5f }, position, size);
        auto& image = element.gameObject().AddComponent<ui::Image>();
        image.SetColor(color);
        return image;
    }

    // The frame has to run first; ReadScreen then returns what it drawn on the screen left behind.
    engine::Image RenderFrame()
    {
        Frame();
        return SharedHeadlessContext::Get()->ReadScreen();
    }

    // The picture goes to the temporary directory before anything is compared, so a failed check
    // has a file to look at. The assertions leave this helper, not the test that called it.
    void ExpectMatchesReference(const engine::Image& image, const std::string& name)
    {
        std::filesystem::path output = std::filesystem::temp_directory_path() / ("ui-" + name + ".png");
        PngCodec::WriteFile(output, image);
        std::filesystem::path reference = std::filesystem::path(UI_TEST_REFERENCES) / (name + ".png");
        // Exactly the value 1 rewrites the reference, and the comparison is then skipped.
        if (const char* update = std::getenv("ZOFZOF_UPDATE_REFERENCES"); update && std::string(update) == "1") {
            ASSERT_TRUE(PngCodec::WriteFile(reference, image));
            return;
        }
        std::ifstream file(reference, std::ios::binary);
        ASSERT_TRUE(file) << "missing reference " << reference;
        // The extra parentheses keep this line from being parsed as a function declaration.
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        auto expected = PngCodec::Decode(bytes);
        ASSERT_TRUE(expected);
        // Equal dimensions are required before the loop indexes both pixel arrays with the same i.
        ASSERT_EQ(expected->width(), image.width());
        ASSERT_EQ(expected->height(), image.height());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < image.pixels().size(); ++i)
            if (!Near(image.pixels()[i], expected->pixels()[i], 24))
                ++differing;
        // One pixel in a hundred may be off by more than 24 in some channel: at 320 x 240 that is
        // 768 of 76800.
        EXPECT_LE(differing, image.pixels().size() / 100) << name << " differs from " << reference << "; see " << output;
    }
};

TEST_F(HudRenderTest, HudLikeCanvasMatchesTheReference)
{
    MakeSceneCamera();
    Canvas& canvas = MakeCanvas("HUD");
    auto& scaler = canvas.gameObject().AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({ 160, 120 }); // everything drawn at twice its size
    Transform& root = canvas.transform();

    // A top bar with a star counter and a filled level bar.
    ui::Image& bar = Panel(root, "Top Bar", { 0, 1 }, { 1, 1 }, { 0, -10 }, { 0, 20 }, { 0.9f, 0.9f, 0.9f, 1 });
    RectTransform& label = MakeElement(bar.transform(), "Stars", { 0, 0 }, { 0.5f, 1 }, { 0.5f, 0.5f }, { 0, 0 }, { -4, 0 });
    auto& text = label.gameObject().AddComponent<Text>();
    text.SetText("<b>12</b> stars");
    text.SetFontSize(12);
    text.SetColor({ 0.1f, 0.1f, 0.1f, 1 });
    text.SetAlignment(TextAnchor::MiddleLeft);
    // Level spans 84 to 156 units across, or pixels 168 to 312. Filled to a half it ends at pixel
    // 240, between the probes at 170 and 300.
    ui::Image& level = Panel(bar.transform(), "Level", { 0.5f, 0 }, { 1, 1 }, { 0, 0 }, { -8, -8 }, { 0.2f, 0.8f, 0.2f, 1 });
    level.SetType(ui::Image::Type::Filled);
    level.SetFillMethod(ui::Image::FillMethod::Horizontal);
    level.SetFillAmount(0.5f);

    // A button with an outline.
    ui::Image& button = Panel(root, "Button", { 1, 0 }, { 1, 0 }, { -25, 20 }, { 30, 20 }, { 0.9f, 0.3f, 0.1f, 1 });
    auto& outline = button.gameObject().AddComponent<Outline>();
    outline.SetEffectColor({ 0, 0, 0, 1 });

    // A faded panel and a masked list whose rows run past the bottom of their view.
    ui::Image& faded = Panel(root, "Faded", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0, 10 }, { 40, 30 }, { 1, 1, 1, 1 });
    faded.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    ui::Image& view = Panel(root, "View", { 0, 0 }, { 0, 0 }, { 30, 40 }, { 40, 40 }, { 0.3f, 0.3f, 0.3f, 1 });
    view.gameObject().AddComponent<RectMask2D>();
    // The rows start 5 units below the view's top and need 4 * 12 + 3 * 4 = 60 units, while the
    // view is 40 high and ends at pixel 40. The third row covers pixels 22 to 46, so the probe at
    // 36 would be yellow without the mask.
    RectTransform& rows = MakeElement(view.transform(), "Rows", { 0, 1 }, { 1, 1 }, { 0.5f, 1 }, { 0, -5 }, { -10, 60 });
    auto& group = rows.gameObject().AddComponent<VerticalLayoutGroup>();
    group.SetSpacing(4);
    group.SetChildForceExpandHeight(false);
    for (int i = 0; i < 4; ++i) {
        ui::Image& row = Panel(rows.transform(), "Row", { 0, 0 }, { 0, 0 }, { 0, 0 }, { 10, 12 }, { 1, 0.9f, 0.2f, 1 });
        row.gameObject().AddComponent<LayoutElement>().SetPreferredHeight(12);
    }

    engine::Image frame = RenderFrame();
    ASSERT_FALSE(frame.empty());
    // Probes, in screen pixels from the bottom left (one canvas unit is two pixels).
    EXPECT_TRUE(Near(frame.GetPixel(10, 10), Color32 { 26, 26, 77, 255 }, 8))
        << "the scene shows where there is no HUD" << " " << Describe(frame.GetPixel(10, 10));
    EXPECT_TRUE(Near(frame.GetPixel(170, 228), Color32 { 51, 204, 51, 255 }, 8))
        << "the filled half of the level bar" << " " << Describe(frame.GetPixel(170, 228));
    EXPECT_TRUE(Near(frame.GetPixel(300, 228), Color32 { 230, 230, 230, 255 }, 8))
        << "the empty half shows the bar" << " " << Describe(frame.GetPixel(300, 228));
    EXPECT_TRUE(Near(frame.GetPixel(270, 40), Color32 { 230, 77, 26, 255 }, 8)) << "the button" << " " << Describe(frame.GetPixel(270, 40));
    // The button's left edge is at pixel 240, so 239 lies just outside it and is black through the
    // outline alone.
    EXPECT_TRUE(Near(frame.GetPixel(239, 40), Color32 { 0, 0, 0, 255 }, 8)) << "its outline" << " " << Describe(frame.GetPixel(239, 40));
    // White at half alpha over the scene's colour: 0.5 + 0.5 * 0.1 = 0.55 gives 140, and 0.5 + 0.5
    // * 0.3 = 0.65 gives 166.
    EXPECT_TRUE(Near(frame.GetPixel(160, 140), Color32 { 140, 140, 166, 255 }, 10))
        << "half-transparent white" << " " << Describe(frame.GetPixel(160, 140));
    EXPECT_TRUE(Near(frame.GetPixel(60, 100), Color32 { 255, 230, 51, 255 }, 8))
        << "the first row in the view" << " " << Describe(frame.GetPixel(60, 100));
    EXPECT_TRUE(Near(frame.GetPixel(60, 36), Color32 { 26, 26, 77, 255 }, 8))
        << "the part of a row below the view is clipped" << " " << Describe(frame.GetPixel(60, 36));
    // No probe touches the label, so its text is checked through this comparison.
    ExpectMatchesReference(frame, "hud");
}

TEST_F(HudRenderTest, WorldSpaceCanvasIsDrawnByTheCamera)
{
    GameObject& cameraObject = GameObject::Create("Camera");
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor({ 0, 0, 0, 1 });
    cameraObject.transform().SetPosition({ 0, 0, -10 });
    Canvas& canvas = MakeCanvas("World");
    canvas.SetRenderMode(RenderMode::WorldSpace);
    canvas.rectTransform().SetSizeDelta({ 4, 4 });
    // Stretched anchors and a zero size make the square fill the 4 x 4 canvas. The centre pixel
    // must show it, while the pixel near the corner must keep the clear colour.
    Panel(canvas.transform(), "Square", { 0, 0 }, { 1, 1 }, { 0, 0 }, { 0, 0 }, { 0, 1, 0, 1 });
    engine::Image frame = RenderFrame();
    EXPECT_TRUE(Near(frame.GetPixel(WIDTH / 2, HEIGHT / 2), Color32 { 0, 255, 0, 255 }, 8));
    EXPECT_TRUE(Near(frame.GetPixel(5, 5), Color32 { 0, 0, 0, 255 }, 8));
}

} // namespace
