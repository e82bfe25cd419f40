/*
 * Draws egg selection and compares how dark the same patch of the picture is with an unlocked egg
 * in it and then with a locked one. Open() has to run first, because it fills `device` and
 * `screen`, which Render() and the test read. Each Render() also leaves a PNG in the output
 * folder, the one the failure messages point to.
 */
#include "tests/screens/ScreenRenderSceneTest.h"

#include "data/catalogues/DeviceDatabase.h"
#include "engine/render/Color32.h"
#include "engine/render/Image.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderTexture.h"
#include "foundation/core/RegisterFoundationTypes.h"
#include "screens/eggselect/EggSelectScreen.h"
#include "screens/eggselect/EggSelectScreenEgg.h"

#include <filesystem>

namespace {

// Egg selection drawn through device 0's screen camera.
class EggSelectRenderTest : public ScreenRenderSceneTest {
protected:
    void SetUp() override
    {
        ScreenRenderSceneTest::SetUp();
        // The arrows' sequencers come from the foundation's types.
        RegisterFoundationTypes();
        Slot(0).deviceSkinID = DeviceDatabase::DeviceDefault;
    }

    // Egg selection on device 0, settled.
    void Open()
    {
        PlayerData::Save();
        nlohmann::json references = RecordedReferences();
        references["_eggSelectScreen"] = "Devices/Screens/EggSelect/EggSelectScreen";
        DeviceManager& manager = MakeScreenScene(references);
        Frame();
        device = manager.GetDevice(0);
        ScreensOf(*device).GoToScreen(Screens::Egg_Select);
        Frames(4);
        screen = dynamic_cast<EggSelectScreen*>(Shown(*device));
        ASSERT_NE(screen, nullptr);
    }

    engine::Image Render(const std::string& name)
    {
        const engine::Image image = RendererOf(*device).RenderTexture()->ReadPixels();
        std::filesystem::create_directories(SCREENS_TEST_OUTPUT);
        engine::PngCodec::WriteFile(std::filesystem::path(SCREENS_TEST_OUTPUT) / (name + ".png"), image);
        return image;
    }

    // How dark the middle egg's place is, left of the lock's corner: the sum of every texel's ink.
    static double EggInk(const engine::Image& image)
    {
        // The patch is 40 by 70 texels, so the sum runs from 0 for all white to 2800 for all
        // black. Only red is read: a texel with r = 55 adds 200 / 255, about 0.78.
        double ink = 0;
        for (int y = 30; y < 100; ++y)
            for (int x = 34; x < 74; ++x)
                ink += (255 - image.GetPixel(x, y).r) / 255.0;
        return ink;
    }

    const Device* device = nullptr;
    EggSelectScreen* screen = nullptr;
};

} // namespace

TEST_F(EggSelectRenderTest, ALockedEggIsDrawnInGreyWhereAnUnlockedOneIsInk)
{
    Open();
    ASSERT_EQ(screen->Index(), 0);
    ASSERT_TRUE(screen->Eggs()[0]->IsUnlocked());
    ASSERT_FALSE(screen->Eggs()[1]->IsUnlocked());
    const double unlocked = EggInk(Render("egg_select_unlocked"));
    PlayerInput::SetButton(PlayerInput::Button::Right, true);
    Frame();
    PlayerInput::SetButton(PlayerInput::Button::Right, false);
    // The strip has to finish its glide, so that the second egg lies in the patch where the first
    // was measured; the position check below confirms it.
    Frames(30);
    ASSERT_EQ(screen->Index(), 1);
    ASSERT_FLOAT_EQ(screen->transform().Find("List")->localPosition().x, -EggSelectScreen::SPACING);
    const double locked = EggInk(Render("egg_select_locked"));
    EXPECT_GT(unlocked, 60) << "see " << SCREENS_TEST_OUTPUT << "/egg_select_unlocked.png";
    // Both bounds are relative to the unlocked egg. If that has 100 of ink, the locked one has to
    // lie between 5 and 50, which rules out an egg in full ink as well as one that is not drawn.
    EXPECT_LT(locked, unlocked * 0.5) << "see " << SCREENS_TEST_OUTPUT << "/egg_select_locked.png";
    EXPECT_GT(locked, unlocked * 0.05) << "the locked egg still shows its shape";
}
