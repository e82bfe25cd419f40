/*
 * Plays a stretching minigame in which a box lights up at each prompt and the figure has to hold
 * the matching pose when the prompt ends. Picks turns a wanted order of boxes into queued random
 * draws, and NextPrompt moves from one prompt to the next by counting the change sound. With these
 * the tests run games of wrong poses up to the losing one, a whole game without a mistake, and the
 * countdown before play. The screen and the game on it vanish when the game ends, so the loops
 * check for that before reading them.
 */
#include "tests/screens/minigames/school/MinigameSceneTest.h"

#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/widgets/Image.h"
#include "screens/minigames/gym/GymStretchingGameScreen.h"

namespace {

using Button = PlayerInput::Button;
using Stretching = GymStretchingGameScreen;
using Box = Stretching::State;

// The picks that light `boxes` one after another, the first box lit being Left: each pick chooses
// between the two other boxes in the order Center, Left, Right.
std::deque<int> Picks(const std::vector<Box>& boxes)
{
    // With Left lit at the start, the order Right, Center gives 1, 0: first the choice is Center
    // or Right, then, with Right lit, Center or Left.
    std::deque<int> picks;
    Box lit = Box::Left;
    for (Box next : boxes) {
        std::vector<Box> candidates;
        for (Box box : { Box::Center, Box::Left, Box::Right })
            if (box != lit)
                candidates.push_back(box);
        // The lit box is not among the candidates, so a repeated box could not be drawn and the
        // queue would light a different one.
        EXPECT_NE(next, lit) << "a box is never lit twice in a row";
        picks.push_back(next == candidates[0] ? 0 : 1);
        lit = next;
    }
    return picks;
}

Button ButtonOf(Box box)
{
    switch (box) {
    case Box::Left: return Button::Left;
    case Box::Right: return Button::Right;
    case Box::Center: break;
    }
    return Button::Center;
}

class GymStretchingTest : public MinigameSceneTest {
protected:
    Stretching& Start()
    {
        game = engine::Ref<Stretching>(StartGame<Stretching>(CreatureGame::Gym_Stretching));
        return *game;
    }

    int EmptyHearts() const
    {
        int empty = 0;
        for (int i = 0; i < 3; ++i) {
            auto* heart = game->transform().Find("Heart_" + std::to_string(i))->gameObject().GetComponent<engine::ui::Image>();
            // The condition adds 1 or 0, and a heart without a sprite counts as not empty.
            empty += heart->sprite() && heart->sprite()->Name().find("heart_empty") != std::string::npos;
        }
        return empty;
    }

    // Frames until the next prompt lights its box (or the game leaves play).
    bool NextPrompt(int changesHeard)
    {
        // True can mean a new prompt or the end of the game, so callers check the screen before
        // they read the prompt. The argument is the number of change sounds heard so far; it has
        // to be taken again after each prompt, or the next call returns at once.
        return RunUntil(
            [this, changesHeard] { return CountSound("game_gym_stretching_change") > changesHeard || !screen || screen->IsGameEnding(); },
            30);
    }

    // The game goes with its screen when the game ends; the reference reads null from then on.
    engine::Ref<Stretching> game;
};

} // namespace

TEST(GymStretchingRules, PromptsTimesAndSpeedsByRound)
{
    struct Case {
        int round;
        int prompts;
        float seconds;
        float speed;
    };
    // Each round adds three prompts, takes 0.4 seconds off each of them and speeds the animation
    // up by two thirds: 5, 8, 11 prompts at 1.5, 1.1, 0.7 seconds.
    const Case cases[] = { { 0, 5, 1.5f, 2.0f }, { 1, 8, 1.1f, 2.6667f }, { 2, 11, 0.7f, 3.3333f } };
    for (const Case& c : cases) {
        EXPECT_EQ(Stretching::PromptCount(c.round), c.prompts) << "round " << c.round;
        EXPECT_NEAR(Stretching::PromptSeconds(c.round), c.seconds, 1e-4) << "round " << c.round;
        EXPECT_NEAR(Stretching::AnimationSpeed(c.round), c.speed, 1e-3) << "round " << c.round;
    }
    EXPECT_EQ(Stretching::PoseStateName(Box::Left), "go_left");
    EXPECT_EQ(Stretching::PoseStateName(Box::Center), "go_center");
    EXPECT_EQ(Stretching::PoseStateName(Box::Right), "go_right");
}

// A player who never presses stands in the centre pose: every prompt of Left or Right costs a heart.
TEST_F(GymStretchingTest, StandingStillFailsTheSideBoxes)
{
    struct Case {
        const char* name;
        std::vector<Box> boxes; // the first round's five prompts, then the second round's
        int expectedWrong;
        int expectedWins;
    };
    // A win count of -1 marks the cases in which the game goes on after the first round. Three
    // wrong poses empty all the hearts, yet only the fourth loses. In the last case three are made
    // in the first round, which is still won, and the sixth prompt, the first of round two, brings
    // the fourth, so the game ends with 1 win.
    const Case cases[] = {
        { "two side boxes leave a heart", { Box::Center, Box::Left, Box::Center, Box::Right, Box::Center }, 2, -1 },
        { "three side boxes leave none and play on", { Box::Right, Box::Center, Box::Left, Box::Center, Box::Right }, 3, -1 },
        { "the fourth wrong pose loses the first round", { Box::Right, Box::Left, Box::Right, Box::Left }, 4, 0 },
        { "wrong poses count over the game", { Box::Right, Box::Center, Box::Left, Box::Center, Box::Right, Box::Left }, 4, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Start();
        // The draws have to be queued before the countdown ends, since the first prompt already
        // uses one.
        queued->queue = Picks(c.boxes);
        int changes = 0;
        for (std::size_t prompt = 0; prompt < c.boxes.size(); ++prompt) {
            ASSERT_TRUE(NextPrompt(changes));
            // Guards the reads below in case the game ends before all the listed prompts were
            // shown.
            if (!screen || screen->IsGameEnding())
                break;
            changes = CountSound("game_gym_stretching_change");
            EXPECT_EQ(game->CurrentState(), c.boxes[prompt]) << "prompt " << prompt;
        }
        const bool loses = c.expectedWins >= 0;
        if (!loses) {
            // The hearts and the wrong count are read while the round is ending, when all five
            // prompts have been judged and the game is still there.
            ASSERT_TRUE(RunUntil([this] { return screen->IsRoundEnding(); }, 5));
            EXPECT_EQ(game->IncorrectCount(), c.expectedWrong);
            EXPECT_EQ(EmptyHearts(), c.expectedWrong);
            EXPECT_EQ(CountSound("game_gym_stretching_wrong"), c.expectedWrong);
            EXPECT_EQ(CountSound("game_gym_stretching_lose"), 0);
            continue;
        }
        EXPECT_EQ(RunToGameEnd(10), c.expectedWins);
        EXPECT_EQ(CountSound("game_gym_stretching_wrong"), c.expectedWrong);
        EXPECT_EQ(CountSound("game_gym_stretching_lose"), 1);
        EXPECT_EQ(CountSound("game_round_lose"), 0) << "a lost game shows no round-end panel";
        EXPECT_EQ(CountSound("game_gym_stretching_change"), static_cast<int>(c.boxes.size())) << "no prompt follows the losing one";
    }
}

// A player in the lit pose at every prompt's end wins; presses after the last prompt no longer
// move the figure, so the win animation plays out and the game ends.
TEST_F(GymStretchingTest, ThePoseAtEachPromptsEndWinsAndTheWinPlaysWhole)
{
    Start();
    int changes = 0;
    int prompts = 0;
    // The prompts of the three rounds together, 24, are played in one loop; NextPrompt also waits
    // through the pauses and countdowns between rounds.
    while (prompts < 5 + 8 + 11) {
        ASSERT_TRUE(NextPrompt(changes));
        changes = CountSound("game_gym_stretching_change");
        ++prompts;
        EXPECT_EQ(game->CurrentGameState(), Stretching::GameState::Playing);
        // The press may come any time before the prompt's end; the pose stays.
        Frames(2);
        Press(ButtonOf(game->CurrentState()));
        EXPECT_EQ(game->CurrentSelection(), game->CurrentState());
    }
    // Waiting after the last prompt means that play is over, which is when further presses must
    // stop having an effect.
    ASSERT_TRUE(RunUntil([this] { return game->CurrentGameState() == Stretching::GameState::Waiting; }, 2));
    auto* animator = game->transform().Find("Figure")->gameObject().GetComponent<engine::Animator>();
    const Box pose = game->CurrentSelection();
    bool sawWin = false;
    for (int frame = 0; frame < 150 && screen && !screen->IsGameEnding(); ++frame) {
        // The pressed side always differs from the held pose, so a press that still got through
        // would change the selection.
        Press(ButtonOf(pose == Box::Left ? Box::Right : Box::Left));
        // The press can let the game end and take its screen along; game then reads null, and
        // neither it nor the animator may be used.
        if (!game)
            break;
        EXPECT_EQ(game->CurrentSelection(), pose);
        sawWin |= animator->GetCurrentAnimatorStateInfo(0).IsName("win");
    }
    EXPECT_TRUE(sawWin);
    EXPECT_EQ(RunToGameEnd(10), 3);
    EXPECT_EQ(CountSound("game_gym_stretching_wrong"), 0);
    EXPECT_EQ(CountSound("game_gym_stretching_win"), 1);
    // Three ready sounds belong to each round's countdown, which makes nine over three rounds.
    EXPECT_EQ(CountSound("game_gym_stretching_countdown_ready"), 9);
}

TEST_F(GymStretchingTest, TheGameHidesUntilTheCountdownEnds)
{
    Start();
    // Reads only the image's own enabled flag, which is how the boxes and hearts are hidden before
    // play.
    auto enabled
        = [this](std::string_view path) { return game->transform().Find(path)->gameObject().GetComponent<engine::ui::Image>()->enabled(); };
    EXPECT_FALSE(enabled("Box_Center"));
    EXPECT_FALSE(enabled("Heart_0"));
    EXPECT_EQ(game->CurrentGameState(), Stretching::GameState::Waiting);
    // The two waits enclose the end of the countdown: at 5.9 seconds the boxes are still hidden,
    // at 6.1 the game is in play.
    RunSeconds(5.9f);
    EXPECT_FALSE(enabled("Box_Left"));
    EXPECT_EQ(CountSound("game_gym_stretching_countdown_ready"), 3);
    RunSeconds(0.2f);
    EXPECT_EQ(CountSound("game_gym_stretching_countdown_go"), 1);
    EXPECT_TRUE(enabled("Box_Left"));
    EXPECT_TRUE(enabled("Heart_2"));
    EXPECT_EQ(game->CurrentGameState(), Stretching::GameState::Playing);
    // The figure begins in the centre pose, so a first prompt of Center is met without a press.
    EXPECT_EQ(game->CurrentSelection(), Box::Center);
    EXPECT_NE(game->CurrentState(), Box::Left) << "the first prompt is never the box lit at the start";
}
