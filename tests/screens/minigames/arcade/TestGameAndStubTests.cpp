/*
 * Checks a small test game in which Right wins a round and Left loses the whole game, and checks
 * that two arcade games without a screen open nothing. The first test restarts the scene for each
 * list of presses and waits after a press until the game can take the next one. The second
 * compares the shown screen before and after the request.
 */
#include "tests/screens/minigames/arcade/ArcadeSceneTest.h"

namespace {

using Button = PlayerInput::Button;

class TestGameTest : public ArcadeSceneTest { };

} // namespace

TEST_F(TestGameTest, RightWinsARoundAndLeftLosesTheGame)
{
    struct Case {
        std::vector<Button> presses;
        int wins;
    };
    // The game ends at the third won round or at the first Left, and rounds won before a Left
    // still count: Right, Right, Left gives 2.
    const Case cases[] = {
        { { Button::Right, Button::Right, Button::Right }, 3 },
        { { Button::Left }, 0 },
        { { Button::Right, Button::Left }, 1 },
        { { Button::Right, Button::Right, Button::Left }, 2 },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.presses.size()) + " presses for " + std::to_string(test.wins) + " wins");
        Restart();
        auto* game = OpenGame<TestGameScreen>(CreatureGame::Test);
        ASSERT_NE(game, nullptr);
        EXPECT_FALSE(device->CreatureDisplay()->Visible());
        GameWatcher& watcher = Watch(*game);
        sounds.clear();
        for (Button button : test.presses) {
            // The last press of a list has to end the game, and no earlier one may.
            ASSERT_FALSE(ShowsGameEnd()) << "the game ended early";
            Press(button);
            // The round-end panel runs; presses meanwhile do not reach the game.
            ASSERT_TRUE(RunUntil([&] { return ShowsGameEnd() || !game->IsRoundEnding(); }));
        }
        EXPECT_TRUE(ShowsGameEnd());
        EXPECT_TRUE(watcher.ended);
        EXPECT_EQ(watcher.wins, test.wins);
        EXPECT_EQ(CountSounds("ui_confirm"), static_cast<int>(test.presses.size()));
    }
}

TEST_F(TestGameTest, GamesWithoutAScreenOpenNothing)
{
    device = &StartGameScene(ArcadeReferences());
    const Screens before = ScreensOf(*device).CurrentScreenID();
    const AbstractScreen* shown = Shown(*device);
    ASSERT_NE(shown, nullptr);
    for (CreatureGame game : { CreatureGame::Arcade_Street, CreatureGame::Arcade_Tower }) {
        SCOPED_TRACE(EnumName(game));
        // A fresh capture for each game keeps the expected number of warnings at one.
        engine::LogCapture log;
        ScreensOf(*device).GoToGame(game);
        Frame();
        EXPECT_EQ(ScreensOf(*device).CurrentScreenID(), before);
        EXPECT_EQ(Shown(*device), shown);
        EXPECT_EQ(CountLines(log, engine::LogLevel::Warning, "has not been setup yet"), 1);
    }
}
