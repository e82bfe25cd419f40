/*
 * Draws two arcade games headless and compares single pixels of the device's render texture with
 * where the games' own state says things stand. A test opens a game, runs frames until it is
 * playing and then one more so that this state is drawn. Screen copies the texture into a readable
 * picture, and Ink probes it in units of a 64 x 64 grid, which it scales to the texture's size.
 */
#include "tests/screens/minigames/arcade/ArcadeSceneTest.h"

#include "engine/render/PngCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "screens/minigames/arcade/invaders/InvadersEnemy.h"
#include "screens/minigames/arcade/invaders/InvadersPlayer.h"
#include "tests/support/SharedHeadlessContext.h"

#include <filesystem>

namespace {

// The arcade games drawn on slot 0's screen, headless: what the screen's render texture shows.
class ArcadeRenderTest : public ArcadeSceneTest {
protected:
    static void SetUpTestSuite() { SharedHeadlessContext::Open(128, 128); }
    static void TearDownTestSuite() { SharedHeadlessContext::Close(); }

    void SetUp() override
    {
        ArcadeSceneTest::SetUp();
        // Stands before the context is dereferenced; a failure here also keeps the test body from
        // running.
        ASSERT_TRUE(SharedHeadlessContext::Get()) << "headless EGL context could not be opened: " << SharedHeadlessContext::Error();
        runtime().AddSystem<engine::RenderSystem>(*SharedHeadlessContext::Get());
    }

    // The screen's last frame, kept in the test output as `name`.png.
    engine::Texture2D& Screen(const std::string& name)
    {
        engine::RenderTexture* target = RendererOf(*device).RenderTexture();
        EXPECT_NE(target, nullptr);
        // Replaces the last picture, so a reference returned by an earlier call is no longer
        // valid.
        _picture = std::make_unique<engine::Texture2D>(target->width(), target->height());
        _picture->ReadPixels(*target);
        std::filesystem::create_directories(SCREENS_TEST_OUTPUT);
        engine::Image image(_picture->width(), _picture->height());
        image.pixels() = _picture->GetPixels32();
        engine::PngCodec::WriteFile(std::filesystem::path(SCREENS_TEST_OUTPUT) / (name + ".png"), image);
        return *_picture;
    }

    // Whether the screen pixel (64 x 64 units, origin bottom left) is drawn dark.
    static bool Ink(const engine::Texture2D& screen, float x, float y)
    {
        // Texels per unit, so the texture must be at least 64 wide. At 128 wide this is 2, and the
        // point (32, 10) becomes row 20, column 64: index 20 * 128 + 64 = 2624.
        const int texels = screen.width() / 64;
        const auto& pixels = screen.GetPixels32();
        const engine::Color32 pixel
            = pixels[static_cast<std::size_t>(static_cast<int>(y * texels) * screen.width() + static_cast<int>(x * texels))];
        // Dark means that the mean of the three channels lies below 128.
        return pixel.r + pixel.g + pixel.b < 3 * 128;
    }

private:
    std::unique_ptr<engine::Texture2D> _picture;
};

} // namespace

TEST_F(ArcadeRenderTest, TheInvadersShipAndEnemiesAreDrawnWhereTheyStand)
{
    auto* screen = OpenGame<ArcadeInvadersGameScreen>(CreatureGame::Arcade_Invaders);
    ASSERT_NE(screen, nullptr);
    Invaders::InvadersGame& game = *screen->Game();
    ASSERT_TRUE(RunUntil([&] { return game.GetState() == Invaders::InvadersGame::State::Playing; }));
    Frame();
    engine::Texture2D& shown = Screen("invaders_playing");
    const glm::vec3 ship = game.CurrentPlayer()->transform().localPosition();
    EXPECT_TRUE(Ink(shown, ship.x + 0.5f, ship.y + 0.5f)) << "the ship's middle";
    for (Invaders::Enemy* enemy : game.Enemies()) {
        const glm::vec3 at = enemy->transform().localPosition();
        // One dark hit out of three is enough, since a sprite may have a gap at a single column.
        EXPECT_TRUE(Ink(shown, at.x, at.y - 0.5f) || Ink(shown, at.x + 1, at.y - 0.5f) || Ink(shown, at.x - 1, at.y - 0.5f))
            << "an enemy at " << at.x << ", " << at.y;
    }
    // Light spots are needed too: a screen drawn dark all over would pass the checks above.
    EXPECT_FALSE(Ink(shown, 32, 10)) << "below the ship";
    EXPECT_FALSE(Ink(shown, 60, 30)) << "the empty side";
    EXPECT_TRUE(Ink(shown, 4.5f, 61)) << "the first heart";
}

TEST_F(ArcadeRenderTest, TheMazeIsDrawnCellByCellAroundTheFigure)
{
    auto* screen = OpenGame<ArcadeMazeGameScreen>(CreatureGame::Arcade_Maze);
    ASSERT_NE(screen, nullptr);
    ArcadeMazeGameScreenGame& game = *screen->Game();
    ASSERT_TRUE(RunUntil([&] { return game.GetState() == ArcadeMazeGameScreenGame::State::PlayingOutside; }));
    Frame();
    engine::Texture2D& shown = Screen("maze_outside");
    const MazeLayout& layout = game.Layout();
    // Screen pixels of a cell's middle: the maze centred, 4 pixels a cell, its world moved up.
    const float left = 32 - layout.Width() * 2.0f;
    const float bottom = game.World()->localPosition().y * 4;
    int checked = 0;
    for (int y = 0; y < layout.Height(); ++y)
        for (int x = 0; x < layout.Width(); ++x) {
            const float sx = left + x * 4 + 2;
            const float sy = bottom + y * 4 + 2;
            // Leaves out cells at the top edge and beyond, which also keeps y below the 64 units
            // that Ink can index.
            if (sy > 60)
                continue;
            EXPECT_EQ(Ink(shown, sx, sy), layout.IsWall(x, y)) << "cell " << x << ", " << y;
            ++checked;
        }
    // Without a minimum, a maze lying mostly above the limit would pass with hardly a cell
    // compared.
    EXPECT_GT(checked, 40);
    EXPECT_TRUE(Ink(shown, 32, 4.5f * 4)) << "the figure";
}
