/*
 * Draws the map before and after a walk from the diner to the hospital and compares the two
 * pictures texel by texel. The town must have moved by exactly the distance between the two
 * places, while the marker stays put. Both pictures are also written as PNG files to the test
 * output folder.
 */
#include "tests/screens/ScreenRenderSceneTest.h"

#include "data/catalogues/DeviceDatabase.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderTexture.h"
#include "screens/map/AbstractMapScreenNode.h"
#include "screens/map/MapScreen.h"

#include <filesystem>

namespace {

// Turns distances in screen units into texels of the rendered picture.
constexpr int TEXELS_PER_UNIT = ScreenRenderer::RENDER_SIZE / ScreenRenderer::VIRTUAL_SIZE;

class MapRenderTest : public ScreenRenderSceneTest {
protected:
    void SetUp() override
    {
        ScreenRenderSceneTest::SetUp();
        // A fatal failure in the base setup only returns from that function, so it has to be asked
        // for here before the scene is built.
        if (HasFatalFailure())
            return;
        manager = &MakeScreenScene();
        Frame();
        keys = &engine::input::ScriptedInputBackend::Install();
    }

    engine::Image Drawn(const std::string& name)
    {
        // Lets the screen be drawn in its current state before the pixels are read.
        Frames(2);
        engine::Image image = RendererOf(*manager->GetDevice(0)).RenderTexture()->ReadPixels();
        std::filesystem::create_directories(SCREENS_TEST_OUTPUT);
        engine::PngCodec::WriteFile(std::filesystem::path(SCREENS_TEST_OUTPUT) / (name + ".png"), image);
        return image;
    }

    // Dark texels count as drawn; red alone decides.
    static bool Ink(const engine::Image& image, int x, int y) { return image.GetPixel(x, y).r < 128; }

    DeviceManager* manager = nullptr;
    engine::input::ScriptedInputBackend* keys = nullptr;
};

} // namespace

// Walking one place to the right scrolls the town by the places' distance; the marker over the
// current place stays where it is.
TEST_F(MapRenderTest, AWalkScrollsTheTownUnderTheMarker)
{
    ScreensOf(*manager->GetDevice(0)).GoToMap(MapNodeID::Diner);
    auto* map = dynamic_cast<MapScreen*>(Shown(*manager->GetDevice(0)));
    ASSERT_NE(map, nullptr);
    const engine::Image before = Drawn("map_at_diner");
    // Nodes are sorted from left to right: 1 is the diner, 2 the hospital.
    const float distance = map->Nodes()[2]->transform().localPosition().x - map->Nodes()[1]->transform().localPosition().x;
    const int shift = static_cast<int>(distance) * TEXELS_PER_UNIT;
    ASSERT_GT(shift, 0);

    keys->KeyDown(engine::input::KeyCode::RightArrow);
    Frame();
    keys->KeyUp(engine::input::KeyCode::RightArrow);
    for (int i = 0; i < 60 && map->CurrentState() != MapScreen::State::Idle; ++i)
        Frame();
    ASSERT_EQ(map->CurrentNodeIndex(), 2);
    const engine::Image after = Drawn("map_at_hospital");

    // The band of rows the town covers, clear of the marker above it and the arrows below it.
    int inked = 0;
    int differing = 0;
    for (int y = 30; y <= 100; ++y)
        for (int x = 0; x + shift < before.width(); ++x) {
            // Walking right moves the town left. With a shift of 40, column 0 after the walk must
            // equal column 40 before it, and the loop stops where that column would leave the
            // picture.
            inked += Ink(before, x + shift, y);
            differing += Ink(after, x, y) != Ink(before, x + shift, y);
        }
    // Two blank pictures would match as well, so some town must be there.
    EXPECT_GT(inked, 100) << "no town drawn";
    EXPECT_EQ(differing, 0) << "the town did not scroll by the walk's distance";

    // The marker stands at the top centre in both pictures.
    int marker = 0;
    // In a picture of 128 rows these two mirror each other, so the marker is found whichever end
    // row 0 is at.
    for (int y : { 8, 119 })
        for (int x = 60; x < 68; ++x)
            marker += Ink(before, x, y) && Ink(after, x, y);
    EXPECT_GT(marker, 0) << "no marker over the current place";
}
