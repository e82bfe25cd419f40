/*
 * Renders the dissolver of the stars screen at chosen values of its material and measures how much
 * of its square is dark. The test hides the other panels, colours the dissolver black and gives it
 * a private copy of the material. A render at full value finds the square's place in the frame,
 * and the later renders are measured against that same square. The fixture needs a headless
 * graphics context, which the suite opens once and shares among its tests.
 */
#include "tests/screens/minigames/GameSceneTest.h"

#include "engine/render/Color32.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "foundation/settings/SettingsData.h"
#include "screens/stars/StarsScreen.h"
#include "tests/support/SharedHeadlessContext.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr int FRAME_SIZE = 128;

// The trade-in's dissolve drawn through the device's screen: the dissolver, inked black for the
// test, covers its square a pixel at a time as the value runs from 0 to 1.
class StarsDissolveRenderTest : public GameSceneTest {
protected:
    static void SetUpTestSuite() { SharedHeadlessContext::Open(FRAME_SIZE, FRAME_SIZE); }
    static void TearDownTestSuite() { SharedHeadlessContext::Close(); }

    void SetUp() override
    {
        GameSceneTest::SetUp();
        ASSERT_TRUE(SharedHeadlessContext::Get()) << "headless EGL context could not be opened: " << SharedHeadlessContext::Error();
        // The render system is built on the context, so the check above must come first.
        runtime().AddSystem<engine::RenderSystem>(*SharedHeadlessContext::Get());
        // A shadow would add dark pixels and motion blur would carry over earlier frames; either
        // would falsify the share.
        SettingsData::Data().SetDeviceScreenDropShadowEnabled(false);
        SettingsData::Data().SetDeviceScreenMotionBlurEnabled(false);
        PrepareCreature();
    }

    // The share of the square's pixels drawn dark.
    static double InkedShare(const engine::Image& image, int x0, int y0, int size)
    {
        // The square must lie inside the image and have a size above zero, since every pixel is
        // read and the count is divided by the area.
        int inked = 0;
        for (int y = y0; y < y0 + size; ++y)
            for (int x = x0; x < x0 + size; ++x)
                if (image.GetPixel(x, y).r < 100)
                    ++inked;
        return static_cast<double>(inked) / (size * size);
    }

    Device* device = nullptr;
};

} // namespace

TEST_F(StarsDissolveRenderTest, TheCoverGrowsWithTheValueUntilTheSquareIsWhole)
{
    device = &StartGameScene({ { "_starScreen", "Devices/Screens/Stars/StarsScreen" } });
    ScreensOf(*device).GoToScreen(Screens::Stars);
    auto* screen = dynamic_cast<StarsScreen*>(Shown(*device));
    ASSERT_NE(screen, nullptr);
    Frame();
    // Only the dissolver, in ink, over nothing else.
    for (const char* panel : { "Progress", "Confirm", "Double", "StarRows", "Fader" })
        FindNamed(screen->gameObject(), panel)->SetActive(false);
    FindNamed(screen->gameObject(), "Stars")->GetComponent<engine::ui::CanvasGroup>()->SetAlpha(1);
    engine::GameObject* dissolverObject = FindNamed(screen->gameObject(), "Dissolver");
    auto* dissolver = dissolverObject->GetComponent<engine::ui::Image>();
    dissolver->SetColor({ 0, 0, 0, 1 });
    engine::Material* authored = engine::Material::Load("Devices/Screens/Stars/mat_dissolve");
    ASSERT_NE(authored, nullptr);
    // A copy takes the changing values, so the loaded material keeps its authored ones.
    engine::Material material(*authored);
    dissolver->SetMaterial(&material);

    // A new value reaches the texture only when a frame is drawn, so the frame has to come between
    // setting and reading.
    auto render = [&](float value) {
        material.SetFloat("_Value", value);
        Frame();
        return RendererOf(*device).RenderTexture()->ReadPixels();
    };
    // Started before the first render so that the check at the end covers errors from all of them.
    engine::LogCapture log;

    // Whole at 1: the dark pixels fill one square of the dissolver's 36 units, two texels a unit.
    const engine::Image whole = render(1.f);
    // The bounds start inside out, so the first dark pixel sets all four. If none is found, right
    // - left + 1 gives -1 - 128 + 1 = -128, and the size check fails.
    int left = FRAME_SIZE, right = -1, low = FRAME_SIZE, high = -1;
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x)
            if (whole.GetPixel(x, y).r < 100) {
                left = std::min(left, x);
                right = std::max(right, x);
                low = std::min(low, y);
                high = std::max(high, y);
            }
    const int size = 36 * 2;
    ASSERT_EQ(right - left + 1, size);
    ASSERT_EQ(high - low + 1, size);
    // The bounds alone could enclose holes; a share of 1 rules them out.
    EXPECT_DOUBLE_EQ(InkedShare(whole, left, low, size), 1.0);

    struct CoverCase {
        float value;
        double low;
        double high;
    };
    // The bands allow for the grain of the pattern: at 0.25 between 15 and 35 percent may be dark.
    // The ends are strict, with nothing at 0 and something still open at 0.9. Values must rise,
    // because each share is compared with the one before.
    const CoverCase cases[] = { { 0.f, 0.0, 0.0 }, { 0.25f, 0.15, 0.35 }, { 0.5f, 0.4, 0.6 }, { 0.9f, 0.8, 0.97 } };
    // Below any possible share, so the first case passes the comparison.
    double previous = -1;
    for (const CoverCase& cover : cases) {
        SCOPED_TRACE(cover.value);
        const engine::Image rendered = render(cover.value);
        // The square found at full value is reused, as the dark pixels of a partial cover need not
        // reach its edges.
        const double share = InkedShare(rendered, left, low, size);
        EXPECT_GE(share, cover.low);
        EXPECT_LE(share, cover.high);
        EXPECT_GE(share, previous) << "a pixel once covered stays covered";
        previous = share;
        if (cover.value == 0.5f) {
            std::filesystem::create_directories(SCREENS_TEST_OUTPUT);
            engine::PngCodec::WriteFile(std::filesystem::path(SCREENS_TEST_OUTPUT) / "stars_dissolve_half.png", rendered);
        }
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}
