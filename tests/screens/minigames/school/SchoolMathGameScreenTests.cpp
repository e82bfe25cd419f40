/*
 * Drives the maths minigame through simulated button presses and reads the results back from the
 * text, sprites, colours and sounds it presents. Start opens the screen and stores the pointer the
 * other helpers dereference, and WaitForPlay then runs frames until answers count. Question turns
 * the displayed equation and answers into a ShownQuestion, whose value ValueOf works out without
 * the screen's own Evaluate, so the two calculations can disagree. The rule tests at the top need
 * no scene, while the scene tests cover questions, lives, time limits, input order, focus,
 * progress points and the intro.
 */
#include "tests/screens/minigames/school/MinigameSceneTest.h"

#include "engine/render/Sprite.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"
#include "screens/minigames/school/SchoolMathGameScreen.h"

#include <cstdlib>
#include <set>

namespace {

using Button = PlayerInput::Button;
using Function = SchoolMathGameScreen::Function;

// The order matches the answer fields and CorrectAnswerIndex, so an answer's index is also the
// index of the button that picks it.
constexpr Button BUTTONS[] = { Button::Left, Button::Center, Button::Right };

// A question as the screen shows it.
struct ShownQuestion {
    // Holds one entry more than operators: operators[i] stands between operands[i] and operands[i
    // + 1].
    std::vector<int> operands;
    std::vector<char> operators;
    // Left, center, right, the same order as BUTTONS.
    int answers[3] = {};
};

// The helpers dereference game, so a test has to call Start before using them.
class SchoolMathTest : public MinigameSceneTest {
protected:
    // Stores the new screen before returning it. A test that rebuilds its scene has to call this
    // again, or game would still point at the previous screen.
    SchoolMathGameScreen& Start() { return *(game = &StartGame<SchoolMathGameScreen>(CreatureGame::School_Math)); }

    // Paths are relative to the game screen's own transform. Callers dereference the result, so a
    // path has to name a child that exists in the template.
    engine::Transform* Part(std::string_view path) const { return game->transform().Find(path); }
    std::string TextAt(std::string_view path) const { return Part(path)->gameObject().GetComponent<engine::ui::Text>()->text(); }

    // Parses the equation by alternating a run of digits with one operator character. For "2+3*4"
    // it collects the operands 2, 3, 4 and the operators + and *.
    ShownQuestion Question() const
    {
        ShownQuestion shown;
        const std::string equation = TextAt("GamePanel/Equation");
        std::size_t i = 0;
        while (i < equation.size()) {
            std::size_t end = i;
            while (end < equation.size() && std::isdigit(static_cast<unsigned char>(equation[end])))
                ++end;
            // EXPECT_GT records the failure but does not return, so the break below is what stops
            // the loop when no digit is found.
            EXPECT_GT(end, i) << "no operand at " << i << " of " << equation;
            if (end == i)
                break;
            shown.operands.push_back(std::stoi(equation.substr(i, end - i)));
            if (end < equation.size())
                shown.operators.push_back(equation[end]);
            // Steps over the operator. After the last operand this lands past the end of the
            // string, which also ends the loop.
            i = end + 1;
        }
        const char* fields[] = { "GamePanel/Answer_Left", "GamePanel/Answer_Center", "GamePanel/Answer_Right" };
        // std::stoi accepts a leading minus, which matters because a subtraction such as 1-5 has
        // the answer -4.
        for (int a = 0; a < 3; ++a)
            shown.answers[a] = std::stoi(TextAt(fields[a]));
        return shown;
    }

    // The hearts that show the empty sprite, by index.
    std::vector<int> EmptyHearts() const
    {
        // Filled in ascending order, so tests can compare it directly with a list of expected
        // indices.
        std::vector<int> empty;
        for (int i = 0; i < 3; ++i) {
            auto* heart = Part("GamePanel/Heart_" + std::to_string(i))->gameObject().GetComponent<engine::ui::Image>();
            if (heart->sprite() && heart->sprite()->Name().find("heart_empty") != std::string::npos)
                empty.push_back(i);
        }
        return empty;
    }

    void WaitForPlay()
    {
        // The state is checked before each frame, so no time passes if the game is already
        // playing. On a timeout ASSERT_TRUE returns from this helper only, and the calling test
        // carries on.
        ASSERT_TRUE(RunUntil([this] { return game->CurrentState() == SchoolMathGameScreen::State::Playing; }, 10));
    }

    void AnswerRight() { Press(BUTTONS[game->CorrectAnswerIndex()]); }
    // Picks the field after the correct one and wraps around: with the result under index 2, (2 +
    // 1) % 3 presses index 0, Left.
    void AnswerWrong() { Press(BUTTONS[(game->CorrectAnswerIndex() + 1) % 3]); }

    SchoolMathGameScreen* game = nullptr;
};

// Evaluates a shown sum on its own terms: the products first, then left to right.
int ValueOf(const ShownQuestion& shown)
{
    // Starts from the first operand, so the question needs at least one.
    std::vector<int> values { shown.operands[0] };
    std::vector<char> operators;
    for (std::size_t i = 0; i < shown.operators.size(); ++i) {
        // A product is folded into the latest value, while + and - open a new one. 8-2*4 becomes
        // the values 8 and 8 with a single minus left, which gives 0.
        if (shown.operators[i] == '*')
            values.back() *= shown.operands[i + 1];
        else {
            operators.push_back(shown.operators[i]);
            values.push_back(shown.operands[i + 1]);
        }
    }
    // Only sums and differences remain here, taken from the left: 8-7-6 is 1, then -5.
    int result = values[0];
    for (std::size_t i = 0; i < operators.size(); ++i)
        result += operators[i] == '-' ? -values[i + 1] : values[i + 1];
    return result;
}

} // namespace

TEST(SchoolMathRules, SumsMultiplyFirstThenGoLeftToRight)
{
    struct Case {
        std::vector<int> operands;
        std::vector<Function> functions;
        int expected;
    };
    // Several rows tell apart orders of evaluation: 2+3*4 would give 20 from left to right, 8-7-6
    // would give 7 from the right, and 3-4+2 would give -3 if the addition came first.
    const Case cases[] = {
        { { 2, 3, 4 }, { Function::Add, Function::Multiply }, 14 },
        { { 8, 2, 4 }, { Function::Subtract, Function::Multiply }, 0 },
        { { 1, 5 }, { Function::Subtract }, -4 },
        { { 2, 3, 4 }, { Function::Multiply, Function::Subtract }, 2 },
        { { 4, 2, 3 }, { Function::Multiply, Function::Multiply }, 24 },
        { { 8, 7, 6 }, { Function::Subtract, Function::Subtract }, -5 },
        { { 3, 4, 2 }, { Function::Subtract, Function::Add }, 1 },
        { { 7, 4 }, { Function::Multiply }, 28 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(SchoolMathGameScreen::Evaluate(c.operands, c.functions), c.expected) << ::testing::PrintToString(c.operands);
}

TEST(SchoolMathRules, OperatorCharactersAndAnUnknownOne)
{
    engine::LogCapture log;
    EXPECT_EQ(SchoolMathGameScreen::GetFunctionChar(Function::Multiply), "*");
    EXPECT_EQ(SchoolMathGameScreen::GetFunctionChar(Function::Add), "+");
    EXPECT_EQ(SchoolMathGameScreen::GetFunctionChar(Function::Subtract), "-");
    // Checked before the unknown value is passed in, so it proves that the three known functions
    // log no error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // 7 is cast in as a value outside the named functions. The call still has to return a
    // placeholder as well as log the number.
    EXPECT_EQ(SchoolMathGameScreen::GetFunctionChar(static_cast<Function>(7)), "?");
    EXPECT_TRUE(log.ContainsExactly(engine::LogLevel::Error, "[SchoolMathGameScreen] Function.7 has not been configured!"));
}

// Played right through: every question of each round follows the round's operand and operator rules,
// the correct field holds the sum's value and the two others are different values close to it.
TEST_F(SchoolMathTest, EveryQuestionFollowsItsRoundAndAFlawlessGameWinsAllRounds)
{
    Start();
    // Both tables are indexed by round: multiplication is allowed from the second round on, and a
    // third operand appears in the last.
    const std::set<char> allowed[] = { { '+', '-' }, { '+', '-', '*' }, { '+', '-', '*' } };
    const std::size_t operandCount[] = { 2, 2, 3 };
    std::set<char> seen[3];
    for (int round = 0; round < 3; ++round) {
        // Each round opens with an intro, during which the screen is not yet playing.
        WaitForPlay();
        ASSERT_EQ(game->CurrentRound(), round);
        for (int question = 0; question < SchoolMathGameScreen::CORRECT_ANSWERS_PER_ROUND; ++question) {
            const ShownQuestion shown = Question();
            ASSERT_EQ(shown.operands.size(), operandCount[round]);
            for (std::size_t i = 0; i < shown.operands.size(); ++i) {
                // The last operand has no operator after it, hence the bounds check. In 3+4*8 only
                // the 4 stands before a multiplication and is held to 4, while the 3 and the 8 may
                // go up to 8.
                const bool beforeMultiply = i < shown.operators.size() && shown.operators[i] == '*';
                EXPECT_GE(shown.operands[i], 1);
                EXPECT_LE(shown.operands[i], beforeMultiply ? 4 : 8) << "operand " << i << " of round " << round;
            }
            for (char op : shown.operators) {
                EXPECT_TRUE(allowed[round].contains(op)) << op << " in round " << round;
                seen[round].insert(op);
            }
            const int value = ValueOf(shown);
            EXPECT_EQ(shown.answers[game->CorrectAnswerIndex()], value);
            // A set drops duplicates, so a size of 3 means that no two fields show the same
            // number.
            const std::set<int> distinct(std::begin(shown.answers), std::end(shown.answers));
            EXPECT_EQ(distinct.size(), 3u);
            for (int answer : shown.answers)
                EXPECT_LE(std::abs(answer - value), 8);
            AnswerRight();
        }
        // No round follows the last one, so there the wait is left to RunToGameEnd.
        if (round < 2) {
            ASSERT_TRUE(RunUntil([this, round] { return game->CurrentRound() == round + 1; }, 30));
        }
    }
    EXPECT_EQ(RunToGameEnd(), 3);
    // Five correct answers in each of three rounds.
    EXPECT_EQ(CountSound("game_school_math_correct"), 15);
    EXPECT_EQ(CountSound("game_school_math_win"), 3);
    EXPECT_EQ(CountSound("game_school_math_intro"), 3);
    EXPECT_EQ(CountSound("game_school_math_incorrect"), 0);
    EXPECT_EQ(CountSound("game_school_math_lose"), 0);
    EXPECT_FALSE(seen[0].contains('*'));
}

// Three hearts: lives carry over between rounds and the third miss, wrong or late, loses.
TEST_F(SchoolMathTest, LivesCarryOverAndTheThirdMissLoses)
{
    struct Case {
        const char* name;
        std::vector<std::string> script; // "R" right, "W" wrong, "T" left alone until it times out
        int expectedWins;
    };
    const Case cases[] = {
        { "three wrong answers in the first round", { "W", "W", "W" }, 0 },
        { "two wrong, a won round, then one wrong", { "W", "R", "W", "R", "R", "R", "R", "W" }, 1 },
        { "timeouts count as misses", { "T", "R", "T", "T" }, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once for the test, so each case tears that scene
        // down and builds a fresh one. The last scene is left for the framework's own TearDown.
        TearDown();
        SetUp();
        Start();
        // The counter starts at 2 for three hearts, so at 0 one heart is still full and the third
        // miss takes it to -1.
        int lives = 2;
        for (std::size_t step = 0; step < c.script.size(); ++step) {
            WaitForPlay();
            const std::string& move = c.script[step];
            // For "T" no button is pressed. The wait ends when the life counter drops or when the
            // game leaves play, as it does on the third miss.
            if (move == "R")
                AnswerRight();
            else if (move == "W")
                AnswerWrong();
            else
                ASSERT_TRUE(RunUntil([this, lives] { return game->CurrentLives() < lives || !InPlay(); }, 11));
            if (move != "R")
                --lives;
            // The final move ends the game, so lives and hearts are compared only after the
            // earlier ones.
            if (step + 1 < c.script.size()) {
                EXPECT_EQ(game->CurrentLives(), lives);
                std::vector<int> empty;
                // Hearts above the counter are empty: at 2 none are, at 1 heart 2 is, and at 0
                // hearts 1 and 2 are.
                for (int heart = lives + 1; heart < 3; ++heart)
                    empty.push_back(heart);
                EXPECT_EQ(EmptyHearts(), empty) << "the last heart empties first";
            }
        }
        EXPECT_EQ(game->CurrentState(), SchoolMathGameScreen::State::Waiting);
        EXPECT_EQ(RunToGameEnd(), c.expectedWins);
        EXPECT_EQ(CountSound("game_school_math_lose"), 1);
        // Rounds never reached count as lost too: one won round leaves two of these sounds.
        EXPECT_EQ(CountSound("game_round_lose"), 3 - c.expectedWins);
    }
}

TEST_F(SchoolMathTest, AQuestionTimesOutAfterItsRoundsSeconds)
{
    Start();
    for (int round = 0; round < 3; ++round) {
        WaitForPlay();
        const float limit = SchoolMathGameScreen::SECONDS_NEEDED_PER_ROUND[static_cast<std::size_t>(round)];
        const int lives = game->CurrentLives();
        // Stops 0.2 seconds short of the limit. The 0.4 seconds that follow end 0.2 seconds beyond
        // it, which leaves room for rounding to whole frames.
        RunSeconds(limit - 0.2f);
        EXPECT_EQ(game->CurrentLives(), lives) << "round " << round << " before its limit";
        RunSeconds(0.4f);
        EXPECT_EQ(game->CurrentLives(), lives - 1) << "round " << round << " after its limit";
        EXPECT_LT(game->RoundQuestionTimeLimit(), 0.1f) << "a new question runs";
        if (round == 2)
            break;
        // The timeout cost a life but no progress was made, so the round still needs its full
        // number of correct answers. They are pressed without waiting, as a miss does not
        // interrupt play.
        for (int i = 0; i < SchoolMathGameScreen::CORRECT_ANSWERS_PER_ROUND; ++i)
            AnswerRight();
        ASSERT_TRUE(RunUntil([this, round] { return game->CurrentRound() == round + 1; }, 30));
    }
}

// Buttons pressed in one frame answer from the left; a later one counts only while the game plays.
TEST_F(SchoolMathTest, ButtonsInOneFrameAnswerFromTheLeft)
{
    Start();
    WaitForPlay();
    // Two questions of 4+5 with the result under Right and the wrong answers 10 and 11.
    const std::deque<int> question = { 0, 3, 4, 2, 0, 1, 2, 0, 2, 3 };
    queued->queue = question;
    // The second copy serves the question that replaces the first after Left's miss. Without it
    // that question would be random and Center might be right.
    queued->queue.insert(queued->queue.end(), question.begin(), question.end());
    // The opening question was drawn before the script was queued. Missing it brings up the first
    // scripted one and takes the lives from 2 to 1.
    AnswerWrong();
    ASSERT_EQ(Question().answers[0], 10);
    ASSERT_EQ(game->CorrectAnswerIndex(), 2);
    const int lives = game->CurrentLives();
    // Left picks 10 and takes the lives to 0, then Center picks 11 on the repeated question and
    // takes them to -1. That ends play, so Right is ignored although it holds the 9.
    PressTogether({ Button::Left, Button::Center, Button::Right });
    EXPECT_EQ(game->CurrentLives(), lives - 2) << "Left and Center were wrong";
    EXPECT_EQ(game->RoundCorrectAnswerCount(), 0) << "Right came after the last life was gone";
    // One from AnswerWrong above, then one each from Left and Center.
    EXPECT_EQ(CountSound("game_school_math_incorrect"), 3);
    EXPECT_EQ(RunToGameEnd(), 0);
}

// Away from the device the question's clock keeps running: back on it, one life is lost at once.
TEST_F(SchoolMathTest, LeavingTheDeviceCostsOneLifeOnReturn)
{
    Start();
    WaitForPlay();
    // Gives the round some progress, so the test can show that it survives the absence.
    AnswerRight();
    FocusDevice(1);
    // Longer than two first-round time limits, so losing just one life shows that missed questions
    // do not pile up.
    RunSeconds(25);
    EXPECT_EQ(game->CurrentLives(), 2) << "no answers while away";
    EXPECT_EQ(game->RoundCorrectAnswerCount(), 1);
    FocusDevice(0);
    Frame();
    EXPECT_EQ(game->CurrentLives(), 1);
    RunSeconds(2);
    EXPECT_EQ(game->CurrentLives(), 1) << "a fresh question with a fresh clock";
    EXPECT_EQ(game->CurrentState(), SchoolMathGameScreen::State::Playing);
}

TEST_F(SchoolMathTest, ProgressPointsShowTheCorrectAnswersAndBlinkTheNext)
{
    Start();
    WaitForPlay();
    AnswerRight();
    AnswerRight();
    const glm::vec4 black { 0, 0, 0, 1 };
    const glm::vec4 grey { 192.0f / 255.0f, 192.0f / 255.0f, 192.0f / 255.0f, 1 };
    const glm::vec4 white { 1, 1, 1, 1 };
    // Looks the image up on each call, so the loop sees the colour of the current frame.
    auto color
        = [this](int i) { return Part("GamePanel/Point_" + std::to_string(i))->gameObject().GetComponent<engine::ui::Image>()->color(); };
    std::set<std::string> blink;
    for (int frame = 0; frame < 30; ++frame) {
        EXPECT_EQ(color(0), black);
        EXPECT_EQ(color(1), black);
        EXPECT_EQ(color(3), grey);
        EXPECT_EQ(color(4), grey);
        // With two correct answers, points 0 and 1 are done and point 2 is next. It has to be
        // exactly black or white, with no blend between them.
        const glm::vec4 next = color(2);
        EXPECT_TRUE(next == black || next == white);
        blink.insert(next == white ? "white" : "black");
        Frame();
    }
    // A point that stayed in one colour would leave a single entry in the set.
    EXPECT_EQ(blink.size(), 2u) << "the next point blinks within a second";
}

// The round and the game start with the intro: the round's icon alone, then the game panel.
TEST_F(SchoolMathTest, TheIntroShowsTheRoundsIconForTwoSeconds)
{
    // The screen's first frame has already run when Start returns, so the panels can be checked at
    // once.
    Start();
    auto alpha = [this](std::string_view path) { return Part(path)->gameObject().GetComponent<engine::ui::CanvasGroup>()->alpha(); };
    EXPECT_EQ(alpha("IntroPanel"), 1);
    EXPECT_EQ(alpha("GamePanel"), 0);
    // The icons are numbered from 1, so Round_1 belongs to round index 0.
    EXPECT_EQ(alpha("IntroPanel/Round_1"), 1);
    EXPECT_EQ(alpha("IntroPanel/Round_2"), 0);
    EXPECT_EQ(alpha("IntroPanel/Round_3"), 0);
    EXPECT_EQ(CountSound("game_school_math_intro"), 1);
    RunSeconds(1.9f);
    EXPECT_EQ(alpha("IntroPanel"), 1);
    // 1.9 and 0.2 seconds bracket the two-second mark at which the panels swap.
    RunSeconds(0.2f);
    EXPECT_EQ(alpha("IntroPanel"), 0);
    EXPECT_EQ(alpha("GamePanel"), 1);
    EXPECT_EQ(game->CurrentState(), SchoolMathGameScreen::State::Waiting) << "half a second before play";
    // Brings the total to about 2.7 seconds, past the two-second intro and the half-second pause
    // after it.
    RunSeconds(0.6f);
    EXPECT_EQ(game->CurrentState(), SchoolMathGameScreen::State::Playing);
    EXPECT_FALSE(TextAt("GamePanel/Equation").empty());
}
