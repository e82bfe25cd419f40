/*
 * Draws the sleep screen's Yes/No question twice, once for each choice, and judges the cursor by
 * counting dark texels. The test opens the screen on a built scene, takes the icon positions from
 * the live hierarchy, then reads back the render texture after each selection. Both pictures show
 * the same icons in the same places, so the difference around one icon comes from the cursor.
 */
#include "tests/screens/ScreenRenderSceneTest.h"

#include "data/catalogues/DeviceDatabase.h"
#include "engine/render/Color32.h"
#include "engine/render/Image.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderTexture.h"
#include "screens/sleep/HomeSleepScreen.h"

#include <filesystem>

namespace {

// The bedtime question drawn through device 0's screen camera.
class HomeSleepRenderTest : public ScreenRenderSceneTest {
protected:
    void SetUp() override
    {
        ScreenRenderSceneTest::SetUp();
        HatchDefault(0);
    }

    // The PNG is written before the test compares anything, so a failing run still leaves its
    // picture to look at.
    engine::Image Render(const Device& device, const std::string& name)
    {
        const engine::Image image = RendererOf(device).RenderTexture()->ReadPixels();
        std::filesystem::create_directories(SCREENS_TEST_OUTPUT);
        engine::PngCodec::WriteFile(std::filesystem::path(SCREENS_TEST_OUTPUT) / (name + ".png"), image);
        return image;
    }

    // Ink texels in a square of screen units around a point given in units from the screen's centre.
    static int InkAround(const engine::Image& image, glm::vec2 centre, int halfSide)
    {
        // The division is in whole numbers, so the render size has to be a multiple of the virtual
        // size for the square to land where the units say.
        const int texels = ScreenRenderer::RENDER_SIZE / ScreenRenderer::VIRTUAL_SIZE;
        int ink = 0;
        for (int dy = -halfSide * texels; dy < halfSide * texels; ++dy)
            for (int dx = -halfSide * texels; dx < halfSide * texels; ++dx) {
                // The cast drops any fraction of a unit, and the frame's middle serves as the
                // origin because the positions are relative to the centre.
                const int x = FRAME_SIZE / 2 + static_cast<int>(centre.x) * texels + dx;
                const int y = FRAME_SIZE / 2 + static_cast<int>(centre.y) * texels + dy;
                if (x >= 0 && y >= 0 && x < FRAME_SIZE && y < FRAME_SIZE)
                    ink += image.GetPixel(x, y).r < 128 ? 1 : 0;
            }
        return ink;
    }
};

} // namespace

TEST_F(HomeSleepRenderTest, TheQuestionShowsYesAndNoWithTheCursorFramingTheChoice)
{
    PlayerData::Save();
    nlohmann::json references = RecordedReferences();
    references["_sleepScreen"] = "Devices/Screens/Sleep/HomeSleepScreen";
    DeviceManager& manager = MakeScreenScene(references);
    Frame();
    const Device& device = *manager.GetDevice(0);
    ScreensOf(device).GoToScreen(Screens::Sleep);
    Frames(3);
    auto* screen = dynamic_cast<HomeSleepScreen*>(Shown(device));
    // The cast fails if the device shows another screen, and the lines below dereference the
    // result.
    ASSERT_NE(screen, nullptr);
    const glm::vec2 yes(screen->transform().Find("UI/Selector/Yes")->localPosition());
    const glm::vec2 no(screen->transform().Find("UI/Selector/No")->localPosition());

    const engine::Image onYes = Render(device, "sleep_question_yes");
    screen->UpdateSelection(false);
    Frame();
    const engine::Image onNo = Render(device, "sleep_question_no");
    // The 16-unit cursor box adds its frame around the chosen icon only.
    EXPECT_GT(InkAround(onYes, yes, 8), InkAround(onNo, yes, 8) + 40) << "see " << SCREENS_TEST_OUTPUT;
    // Half a side of 8 units covers the full 16-unit cursor box.
    EXPECT_GT(InkAround(onNo, no, 8), InkAround(onYes, no, 8) + 40);
    // The inner 8 by 8 units are measured here, on the choice without the cursor, so this ink
    // belongs to the icon.
    EXPECT_GT(InkAround(onNo, yes, 4), 20) << "the Yes icon stays drawn";
}
