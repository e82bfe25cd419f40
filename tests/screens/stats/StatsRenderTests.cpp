/*
 * Opens the stats screen on a rendered device, draws its pages one after another and requires
 * enough dark texels in the pixels read back. The fixture hatches a default creature in slot 0;
 * the test then saves, builds the scene, goes to the screen and steps through the panels. Each
 * image is also written as a PNG, so a failed page can be looked at.
 */
#include "tests/screens/ScreenRenderSceneTest.h"

#include "data/catalogues/DeviceDatabase.h"
#include "engine/render/Color32.h"
#include "engine/render/Image.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderTexture.h"
#include "screens/stats/StatsScreen.h"

#include <filesystem>

namespace {

// The stats pages drawn through device 0's screen camera.
class StatsRenderTest : public ScreenRenderSceneTest {
protected:
    void SetUp() override
    {
        ScreenRenderSceneTest::SetUp();
        HatchDefault(0);
    }

    // Judges darkness by the red channel alone: red 127 counts as ink, 128 does not.
    static int Ink(const engine::Image& image)
    {
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += image.GetPixel(x, y).r < 128 ? 1 : 0;
        return ink;
    }
};

} // namespace

TEST_F(StatsRenderTest, EveryPageDrawsSomethingOfItsOwn)
{
    Slot(0).creatureData.currency = 12;
    PlayerData::Save();
    nlohmann::json references = RecordedReferences();
    references["_statsScreen"] = "Devices/Screens/Stats/StatsScreen";
    DeviceManager& manager = MakeScreenScene(references);
    Frame();
    const Device& device = *manager.GetDevice(0);
    ScreensOf(device).GoToScreen(Screens::Stats);
    Frames(3);
    auto* screen = dynamic_cast<StatsScreen*>(Shown(device));
    ASSERT_NE(screen, nullptr);
    std::vector<int> inks;
    for (int page = 0; page < screen->PanelCount(); ++page) {
        screen->SetPanel(page);
        screen->UpdateVisuals();
        // The new page has to be drawn before ReadPixels, or the texture would still hold the page
        // before it.
        Frame();
        const engine::Image image = RendererOf(device).RenderTexture()->ReadPixels();
        std::filesystem::create_directories(SCREENS_TEST_OUTPUT);
        engine::PngCodec::WriteFile(std::filesystem::path(SCREENS_TEST_OUTPUT) / ("stats_page_" + std::to_string(page) + ".png"), image);
        inks.push_back(Ink(image));
    }
    // The dot row alone is a few dozen texels; a page adds its icons, bars and numbers.
    for (std::size_t page = 0; page < inks.size(); ++page)
        EXPECT_GT(inks[page], 120) << "page " << page << ", see " << SCREENS_TEST_OUTPUT;
}
