/*
 * Plays a weight lifting minigame in which a round is won by enough Center presses before its time
 * is up. Start opens the game on a chosen round, WaitForPlay runs it up to the Playing state, and
 * Lift then sends the presses; presses only make sense in that order. The tests check the outcome
 * at the exact number of presses, the weight's height and sounds on the way up, and what happens
 * to presses after a win or while the player is away from the device.
 */
#include "tests/screens/minigames/school/MinigameSceneTest.h"

#include "engine/render/Sprite.h"
#include "engine/ui/core/RectTransform.h"
#include "screens/minigames/gym/GymLiftingGameScreen.h"

namespace {

using Button = PlayerInput::Button;
using Lifting = GymLiftingGameScreen;

class GymLiftingTest : public MinigameSceneTest {
protected:
    Lifting& Start(int round = 0)
    {
        game = &StartGame<Lifting>(CreatureGame::Gym_Lifting);
        // The round is set right after the start, before play begins, so that the later rounds can
        // be tested without winning the earlier ones.
        game->SetCurrentRound(round);
        return *game;
    }

    void WaitForPlay()
    {
        ASSERT_TRUE(RunUntil([this] { return game->CurrentState() == Lifting::State::Playing; }, 10));
    }

    void Lift(int presses)
    {
        for (int i = 0; i < presses; ++i)
            Press(Button::Center);
    }

    float WeightY() const
    {
        return game->transform()
            .Find("GamePanel/WeightRange/Weight")
            ->gameObject()
            .GetComponent<engine::ui::RectTransform>()
            ->anchoredPosition()
            .y;
    }

    Lifting* game = nullptr;
};

} // namespace

// The round's presses before its time is up win it; fewer lose the game when the time runs out.
TEST_F(GymLiftingTest, PressesAgainstTheRoundTimer)
{
    struct Case {
        int round;
        int presses;
        bool wins;
    };
    // Each round is tried with exactly the presses it needs and with one fewer: 25, 40 and 55 win,
    // 24, 39 and 54 lose.
    const Case cases[] = { { 0, 25, true }, { 0, 24, false }, { 1, 40, true }, { 1, 39, false }, { 2, 55, true }, { 2, 54, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "round " << c.round << ", " << c.presses << " presses");
        // Rebuilds the scene by hand for each case, so sounds and rounds of the case before do not
        // carry over. The framework's own final TearDown matches the last SetUp.
        TearDown();
        SetUp();
        Start(c.round);
        WaitForPlay();
        Lift(c.presses);
        const float seconds = Lifting::SECONDS_NEEDED_PER_ROUND[static_cast<std::size_t>(c.round)];
        if (c.wins) {
            // TimeLimit reaches 1 when the round's time is used up, so a value below 1 shows that
            // the win came in time.
            EXPECT_LT(game->TimeLimit(), 1.0f) << "the presses fit into " << seconds << " s";
            Frame();
            EXPECT_EQ(game->CurrentState(), Lifting::State::Waiting);
            EXPECT_TRUE(RunUntil([this] { return game->IsRoundEnding() || game->IsGameEnding(); }, 10));
            EXPECT_EQ(CountSound("game_gym_lifting_win"), 1);
            EXPECT_EQ(CountSound("game_gym_lifting_lose"), 0);
            continue;
        }
        EXPECT_EQ(game->CurrentState(), Lifting::State::Playing);
        // One press short, the game stays in Playing until the time runs out; the extra second
        // leaves room for the frame that notices it.
        ASSERT_TRUE(RunUntil([this] { return game->CurrentState() == Lifting::State::Waiting; }, seconds + 1));
        EXPECT_GE(game->TimeLimit(), 1.0f);
        // RunToGameEnd gives the number of rounds won, here none.
        EXPECT_EQ(RunToGameEnd(10), 0);
        EXPECT_EQ(CountSound("game_gym_lifting_lose"), 1);
        EXPECT_EQ(CountSound("game_gym_lifting_win"), 0);
    }
}

TEST_F(GymLiftingTest, ThreeLiftedRoundsWinTheGame)
{
    Start();
    for (int round = 0; round < 3; ++round) {
        WaitForPlay();
        ASSERT_EQ(game->CurrentRound(), round);
        Lift(Lifting::BUTTON_PRESSES_PER_ROUND[static_cast<std::size_t>(round)]);
        // Only the first two rounds have a next one to wait for; after the third the game itself
        // ends.
        if (round < 2) {
            ASSERT_TRUE(RunUntil([this, round] { return game->CurrentRound() == round + 1; }, 20));
        }
    }
    EXPECT_EQ(RunToGameEnd(20), 3);
    EXPECT_EQ(CountSound("game_gym_lifting_go"), 3);
    EXPECT_EQ(CountSound("game_gym_lifting_flash"), 9);
}

// The weight rises a pixel about every 1/26 of the presses; the high sound starts at half way.
TEST_F(GymLiftingTest, TheWeightRisesAndTheSoundTurnsHighAtHalfWay)
{
    Start();
    WaitForPlay();
    // The heights equal 26 * presses / 25 cut to a whole pixel: 13 presses give 13.52 and so 13,
    // 24 give 24.96 and so 24, and the 25th gives the full 26.
    const std::pair<int, float> heights[] = { { 1, 1 }, { 12, 12 }, { 13, 13 }, { 24, 24 }, { 25, 26 } };
    int pressed = 0;
    for (const auto& [presses, y] : heights) {
        // The table holds running totals, so only the difference to the row before is pressed.
        Lift(presses - pressed);
        pressed = presses;
        EXPECT_EQ(WeightY(), y) << presses << " presses";
    }
    const std::vector<std::string> lifts = SoundsStartingWith("game_gym_lifting_lift");
    ASSERT_EQ(lifts.size(), 25u);
    // Twelve of 25 presses are still under half, the thirteenth is over it: indexes 0 to 11 are
    // low and the rest high.
    for (std::size_t i = 0; i < lifts.size(); ++i)
        EXPECT_EQ(lifts[i], i < 12 ? "game_gym_lifting_lift_low" : "game_gym_lifting_lift_high") << "press " << i + 1;
}

TEST_F(GymLiftingTest, PressesAfterTheWinDoNotCount)
{
    Start();
    WaitForPlay();
    Lift(25);
    Lift(5);
    // The first 25 presses win the round, and the 5 that follow must add neither to the count nor
    // to the sounds.
    EXPECT_EQ(game->RoundButtonPresses(), 25);
    EXPECT_EQ(SoundsStartingWith("game_gym_lifting_lift").size(), 25u);
}

// Away from the device the round's time keeps running: back on it after the limit, the game is lost.
TEST_F(GymLiftingTest, LeavingTheDeviceLosesOnReturnAfterTheLimit)
{
    Start();
    WaitForPlay();
    Lift(10);
    FocusDevice(1);
    RunSeconds(12);
    // The time is already over here, but the loss is only decided in the first frame after the
    // return; ten presses are too few for a win.
    EXPECT_EQ(game->CurrentState(), Lifting::State::Playing) << "nothing is decided while away";
    FocusDevice(0);
    Frame();
    EXPECT_EQ(game->CurrentState(), Lifting::State::Waiting);
    EXPECT_EQ(RunToGameEnd(10), 0);
    EXPECT_EQ(CountSound("game_gym_lifting_lose"), 1);
}

TEST_F(GymLiftingTest, EachRoundHasItsWeightAndOtherRoundsTheNeutralOne)
{
    Lifting& lifting = Start();
    // Rounds 0 to 2 take weights 1 to 3; the values just outside that range, -1 and 3, must fall
    // back to weight_0 rather than to no sprite.
    const std::pair<int, const char*> sprites[]
        = { { -1, "weight_0" }, { 0, "weight_1" }, { 1, "weight_2" }, { 2, "weight_3" }, { 3, "weight_0" } };
    for (const auto& [round, name] : sprites) {
        ASSERT_NE(lifting.GetSprite(round), nullptr);
        EXPECT_NE(lifting.GetSprite(round)->Name().find(name), std::string::npos) << "round " << round;
    }
}
