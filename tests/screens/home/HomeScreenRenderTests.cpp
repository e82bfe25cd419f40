/*
 * Draws home, failure and start screens without a window and checks the pixels in two ways. A
 * count of dark texels catches a blank or incomplete picture, and a tolerant comparison with a
 * stored picture catches changes in layout. Each test brings its device to a fixed moment by
 * presses and stepped time, reads back the device's render texture and hands the image to both
 * checks. The graphics context is shared by the tests of the suite, while the render system is
 * added anew for each one.
 */
#include "tests/screens/home/HomeScreensTest.h"

#include "engine/render/Color32.h"
#include "engine/render/Image.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "foundation/messaging/Messenger.h"
#include "foundation/settings/SettingsData.h"
#include "tests/support/SharedHeadlessContext.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Side length of the context. The power-on test also uses it as the side of the device's picture:
// 128 * 128 = 16384 texels.
constexpr int FRAME_SIZE = 128;

// The screens drawn headless through their device's screen camera, each compared with a reference
// picture beside this file (written instead when ZOFZOF_UPDATE_REFERENCES=1).
class HomeScreenRenderTest : public HomeScreensTest {
protected:
    // Runs once before the first test of the suite, so the tests share one context instead of
    // opening one each.
    static void SetUpTestSuite() { SharedHeadlessContext::Open(FRAME_SIZE, FRAME_SIZE); }
    static void TearDownTestSuite() { SharedHeadlessContext::Close(); }

    void SetUp() override
    {
        HomeScreensTest::SetUp();
        // A fatal failure in SetUp makes googletest skip the test body, and it also keeps the next
        // line from dereferencing a context that is not there.
        ASSERT_TRUE(SharedHeadlessContext::Get()) << "headless EGL context could not be opened: " << SharedHeadlessContext::Error();
        runtime().AddSystem<engine::RenderSystem>(*SharedHeadlessContext::Get());
        // Both effects are off before a test makes its scene, so neither takes part in the ink
        // counts or the reference pictures.
        SettingsData::Data().SetDeviceScreenDropShadowEnabled(false);
        SettingsData::Data().SetDeviceScreenMotionBlurEnabled(false);
    }

    static engine::Image Rendered(const Device& device) { return RendererOf(device).RenderTexture()->ReadPixels(); }

    // Counts dark texels by the red channel alone: 127 is ink, 128 is not.
    static int InkCount(const engine::Image& image)
    {
        int ink = 0;
        for (const engine::Color32& texel : image.pixels())
            ink += texel.r < 128 ? 1 : 0;
        return ink;
    }

    // At most 1 % of the texels further than 24 levels from the reference in any channel.
    static void ExpectMatchesReference(const engine::Image& image, const std::string& name)
    {
        std::filesystem::create_directories(SCREENS_TEST_OUTPUT);
        // Written before the comparison, so the picture is there to look at when a check below
        // fails.
        engine::PngCodec::WriteFile(std::filesystem::path(SCREENS_TEST_OUTPUT) / (name + ".png"), image);
        // Not __FILE__: a compiler cache may hand the compiler a path relative to the build folder.
        const auto reference = std::filesystem::path(SCREENS_TEST_SOURCE) / "home" / "reference" / (name + ".png");
        // Only the exact value "1" rewrites the reference. The comparison still runs afterwards,
        // but then against the picture just written, so in such a run the ink counts are the
        // checks that can still find a wrong picture.
        if (const char* update = std::getenv("ZOFZOF_UPDATE_REFERENCES"); update && std::string(update) == "1") {
            std::filesystem::create_directories(reference.parent_path());
            engine::PngCodec::WriteFile(reference, image);
        }
        // A file that cannot be opened gives an empty byte vector and no exception. Its absence is
        // reported by the check on the decoded image.
        std::ifstream file(reference, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const std::optional<engine::Image> expected = engine::PngCodec::Decode(bytes);
        ASSERT_TRUE(expected.has_value()) << "missing reference " << reference;
        // The loop below uses one index for both images, so the sizes must agree. Width and height
        // are compared separately, since 64 by 256 has as many texels as 128 by 128.
        ASSERT_EQ(image.width(), expected->width());
        ASSERT_EQ(image.height(), expected->height());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < image.pixels().size(); ++i) {
            const engine::Color32 a = image.pixels()[i];
            const engine::Color32 b = expected->pixels()[i];
            // One channel is enough to count the texel: a difference of 24 passes, 25 does not.
            // Alpha is not compared.
            if (std::abs(a.r - b.r) > 24 || std::abs(a.g - b.g) > 24 || std::abs(a.b - b.b) > 24)
                ++differing;
        }
        // The integer division gives the limit: for 16384 texels it is 163, so the 164th differing
        // texel fails the test.
        EXPECT_LE(differing, image.pixels().size() / 100) << name << ": the picture is in " << SCREENS_TEST_OUTPUT;
    }
};

} // namespace

TEST_F(HomeScreenRenderTest, TheHomeMenuWithItsCursorOnTheMapAndTheStarsDimmed)
{
    UnlockSlots(1);
    PrepareSlot(0, EggID::Plain, CreatureID::Default);
    MakeHomeScene();
    Frames(2);
    Device& device = DeviceAt(0);
    HomeScreen* home = ShownAs<HomeScreen>(device);
    ASSERT_NE(home, nullptr);
    // One step left from the first icon wraps to the last, index 6. The new creature is not grown,
    // which leaves the stars icon dimmed.
    PressLeft();
    ASSERT_EQ(home->IconIndex(), 6);
    Frames(3);
    const engine::Image screen = Rendered(device);
    // A coarse lower bound of 560 dark texels, which also holds while references are being
    // rewritten.
    EXPECT_GT(InkCount(screen), 7 * 4 * 20) << "seven icons and a cursor";
    ExpectMatchesReference(screen, "home_menu");
}

TEST_F(HomeScreenRenderTest, TheFailScreenAfterTheTombstoneRose)
{
    UnlockSlots(1);
    PrepareSlot(0, EggID::Plain, CreatureID::Default).failState = CreatureFailState::Dead;
    PlayerData::Save();
    MakeHomeScene();
    Frames(2);
    Device& device = DeviceAt(0);
    ASSERT_NE(ShownAs<FailScreen>(device), nullptr);
    // Measured with the tombstone still hidden, so the later gain in ink can be put down to the
    // burial started by the press.
    const int inkBefore = InkCount(Rendered(device));
    PressCenter();
    Seconds(1.5f);
    const engine::Image screen = Rendered(device);
    EXPECT_GT(InkCount(screen), inkBefore + 50) << "the tombstone is drawn";
    ExpectMatchesReference(screen, "fail_tombstone");
}

TEST_F(HomeScreenRenderTest, TheStartScreenAtTheEndOfItsPowerOnFade)
{
    UnlockSlots(1);
    MakeHomeScene();
    Frames(2);
    Device& device = DeviceAt(0);
    ASSERT_NE(ShownAs<StartScreen>(device), nullptr);
    // The slot has no egg or creature, so the start screen waits, blank, until the message below
    // is raised.
    EXPECT_EQ(InkCount(Rendered(device)), 0) << "a device waiting for its tab shows nothing";
    Messenger::DeviceView_BatteryTabPulled.Raise(0);
    Seconds(1.5f);
    const engine::Image screen = Rendered(device);
    EXPECT_EQ(InkCount(screen), FRAME_SIZE * FRAME_SIZE) << "every pixel lights at power-on";
    ExpectMatchesReference(screen, "start_power_on");
}
