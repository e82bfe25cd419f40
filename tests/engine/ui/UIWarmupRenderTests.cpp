// Graphics drawn ahead by the warm-up, while they are switched off: their first real draw builds no
// GL program, and the warm-up leaves nothing on the screen.
#include "UiTest.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/Graphic.h"
#include "engine/ui/core/UIWarmup.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"
#include "tests/support/SharedHeadlessContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

constexpr int WIDTH = 64;
constexpr int HEIGHT = 48;

class UIWarmupRenderTest : public UiTest {
protected:
    static void SetUpTestSuite() { SharedHeadlessContext::Open(WIDTH, HEIGHT); }
    static void TearDownTestSuite() { SharedHeadlessContext::Close(); }

    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(SharedHeadlessContext::Get()) << "headless EGL context could not be opened: " << SharedHeadlessContext::Error();
        Screen::SetSize(WIDTH, HEIGHT);
        runtime().AddSystem<RenderSystem>(*SharedHeadlessContext::Get());
        // A scene camera that would see a warm-up left on the canvas's layer: it looks at the screen's
        // pixels as the UI's overlay camera does.
        GameObject& object = GameObject::Create("Main Camera");
        auto& camera = object.AddComponent<Camera>();
        camera.SetClearFlags(CameraClearFlags::SolidColor);
        camera.SetBackgroundColor({ 0, 0, 1, 1 });
        camera.SetOrthographic(true);
        camera.SetOrthographicSize(HEIGHT * 0.5f);
        camera.SetNearClipPlane(0.1f);
        camera.SetFarClipPlane(4000);
        object.transform().SetPosition({ WIDTH * 0.5f, HEIGHT * 0.5f, -2000 });
    }

    static bool AllBlue(const engine::Image& frame)
    {
        return std::all_of(frame.pixels().begin(), frame.pixels().end(), [](Color32 c) { return c.r < 8 && c.g < 8 && c.b > 247; });
    }
};

} // namespace

TEST_F(UIWarmupRenderTest, GraphicsDrawnAheadWhileSwitchedOffBuildNoProgramWhenFirstShown)
{
    Canvas& canvas = MakeCanvas();
    RectTransform& panel = MakeElement(canvas.transform(), "Panel", { 0, 0 }, { 1, 1 }, { 0.5f, 0.5f }, { 0, 0 }, { 0, 0 });
    panel.gameObject().SetActive(false);
    // A plain panel drawn opaque, one of the same colour under a half faded group, and a text that
    // has no string yet (its font's picture).
    auto& opaque = MakeElement(panel.transform(), "Opaque").gameObject().AddComponent<ui::Image>();
    opaque.SetColor({ 1, 0, 0, 1 });
    auto& faded = MakeElement(panel.transform(), "Faded").gameObject().AddComponent<ui::Image>();
    faded.SetColor({ 1, 0, 0, 1 });
    faded.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    auto& label = MakeElement(panel.transform(), "Label", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0, 0 }, { 60, 40 })
                      .gameObject()
                      .AddComponent<Text>();
    label.SetColor({ 1, 1, 1, 1 });
    label.SetAlignment(TextAnchor::MiddleCenter);
    Frame();

    const std::uint64_t before = Shader::ProgramsBuilt();
    const auto picture = UIWarmup::ScreenPicture();
    UIWarmup::DrawOverlay(UIWarmup::StandIns({ &opaque, &faded, &label }, UIWarmup::Forms::AsShownAndFading), canvas, *picture);
    const std::uint64_t warmed = Shader::ProgramsBuilt();
    EXPECT_GT(warmed, before) << "the warm-up built the programs";
    Frame();
    EXPECT_TRUE(AllBlue(SharedHeadlessContext::Get()->ReadScreen())) << "nothing of the warm-up is left on the screen";

    panel.gameObject().SetActive(true);
    label.SetText("Zof");
    Frame();
    EXPECT_FALSE(AllBlue(SharedHeadlessContext::Get()->ReadScreen())) << "the panel shows";
    EXPECT_EQ(Shader::ProgramsBuilt(), warmed) << "its first real draw built nothing";
}

TEST_F(UIWarmupRenderTest, WarmUpsTakeTurnsOneDrawAFrameAndNoneBeforeTheirFrame)
{
    Frame();
    const std::uint64_t now = Time::FrameCount();
    // Two warm-ups asking in the same frames, one of them not before two frames from now.
    std::vector<int> drawnBy;
    for (int frame = 0; frame < 5; ++frame) {
        if (UIWarmup::TakeTurn(now + 2))
            drawnBy.push_back(1);
        if (UIWarmup::TakeTurn(now))
            drawnBy.push_back(2);
        EXPECT_FALSE(UIWarmup::TakeTurn(now)) << "a second turn in frame " << frame;
        Frame();
    }
    EXPECT_EQ(drawnBy, (std::vector<int> { 2, 2, 1, 1, 1 }));
}
