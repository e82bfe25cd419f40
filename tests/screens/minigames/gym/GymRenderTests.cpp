// The gym games drawn on slot 0's screen, headless: the button hints beside the weight show one hint
// at a time, taken from their sheet by the hints' clips.
#include "tests/screens/minigames/school/MinigameSceneTest.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/widgets/Image.h"
#include "foundation/settings/SettingsData.h"
#include "screens/minigames/gym/GymLiftingGameScreen.h"
#include "tests/support/SharedHeadlessContext.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace {

using Lifting = GymLiftingGameScreen;

class GymRenderTest : public MinigameSceneTest {
protected:
    static void SetUpTestSuite() { SharedHeadlessContext::Open(128, 128); }
    static void TearDownTestSuite() { SharedHeadlessContext::Close(); }

    void SetUp() override
    {
        MinigameSceneTest::SetUp();
        ASSERT_TRUE(SharedHeadlessContext::Get()) << "headless EGL context could not be opened: " << SharedHeadlessContext::Error();
        runtime().AddSystem<engine::RenderSystem>(*SharedHeadlessContext::Get());
        SettingsData::Data().SetDeviceScreenDropShadowEnabled(false);
        SettingsData::Data().SetDeviceScreenMotionBlurEnabled(false);
    }

    // The screen's last frame, kept in the test output as `name`.png.
    engine::Image Screen(const std::string& name) const
    {
        engine::Image image = RendererOf(*device).RenderTexture()->ReadPixels();
        std::filesystem::create_directories(SCREENS_TEST_OUTPUT);
        engine::PngCodec::WriteFile(std::filesystem::path(SCREENS_TEST_OUTPUT) / (name + ".png"), image);
        return image;
    }

    // At most 1 % of the texels further than 24 levels from the reference beside this file (written
    // instead when ZOFZOF_UPDATE_REFERENCES=1).
    static void ExpectMatchesReference(const engine::Image& image, const std::string& name)
    {
        // Not __FILE__: a compiler cache may hand the compiler a path relative to the build folder.
        const auto reference = std::filesystem::path(SCREENS_TEST_SOURCE) / "minigames" / "gym" / "reference" / (name + ".png");
        if (const char* update = std::getenv("ZOFZOF_UPDATE_REFERENCES"); update && std::string(update) == "1") {
            std::filesystem::create_directories(reference.parent_path());
            engine::PngCodec::WriteFile(reference, image);
        }
        std::ifstream file(reference, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const std::optional<engine::Image> expected = engine::PngCodec::Decode(bytes);
        ASSERT_TRUE(expected.has_value()) << "missing reference " << reference;
        ASSERT_EQ(image.pixels().size(), expected->pixels().size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < image.pixels().size(); ++i) {
            const engine::Color32 a = image.pixels()[i];
            const engine::Color32 b = expected->pixels()[i];
            if (std::abs(a.r - b.r) > 24 || std::abs(a.g - b.g) > 24 || std::abs(a.b - b.b) > 24)
                ++differing;
        }
        EXPECT_LE(differing, image.pixels().size() / 100) << name << ": the picture is in " << SCREENS_TEST_OUTPUT;
    }
};

} // namespace

TEST_F(GymRenderTest, TheLiftingHintShowsOneFrameOfItsSheetBesideTheWeight)
{
    engine::LogCapture log;
    Lifting& game = StartGame<Lifting>(CreatureGame::Gym_Lifting);
    ASSERT_TRUE(RunUntil([&] { return game.CurrentState() == Lifting::State::Playing; }, 10));
    auto* hints = game.transform().Find("GamePanel/ButtonIcons")->gameObject().GetComponent<engine::ui::Image>();
    ASSERT_NE(hints, nullptr);

    // The centre hint blinks between its two frames; the whole sheet is never shown.
    std::set<std::string> shown;
    for (int i = 0; i < 20; ++i) {
        Frame();
        shown.insert(hints->sprite() ? hints->sprite()->resourcePath() : "none");
    }
    EXPECT_EQ(
        shown, (std::set<std::string> { "Sprites/Screen/Widgets/button_hints#Center_0", "Sprites/Screen/Widgets/button_hints#Center_1" }));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "[Animator]")) << "a hint clip did not bind";

    ASSERT_TRUE(RunUntil([&] { return hints->sprite() && hints->sprite()->resourcePath().ends_with("#Center_0"); }, 2));
    Frame(); // drawn with it
    ExpectMatchesReference(Screen("gym_lifting_hint"), "gym_lifting_hint");
}
