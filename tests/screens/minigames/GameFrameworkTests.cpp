/*
 * Drives the round flow of AbstractGameScreen with a game whose outcomes are fixed in advance, and
 * compares panel, sounds, results, pay and hooks with what those outcomes should give. A test
 * calls OpenGame, which stores the script, starts a scene and opens the game; the game's Play
 * routine then plays a few frames, calls EndRound and waits for the round-end panel. RunUntil
 * steps the frames, and its condition often doubles as a per-frame sampler. The game goes with its
 * screen, so whatever a test needs afterwards is copied out while that screen is current.
 */
#include "tests/screens/minigames/GameSceneTest.h"

#include "engine/core/RunLocal.h"
#include "screens/gameselect/GameEndScreen.h"

#include <cmath>

namespace {

using Button = PlayerInput::Button;

// A game that plays each round for a few frames and then decides it as the run's script says.
class ScriptedRoundGame : public AbstractGameScreen {
public:
    // Set by OpenGame and read when a round is decided, one entry per round. It is not tied to one
    // game object, so reopening the game replays the same outcomes.
    static inline engine::RunLocal<std::vector<bool>> script;
    static constexpr int PLAY_FRAMES = 5;

    CreatureGame GameID() const override { return CreatureGame::Test; }
    CreatureGameType GameType() const override { return CreatureGameType::Gym; }

    std::vector<int> starts;
    int updates = 0;
    int seconds = 0;
    int pressesSeen = 0;
    // Decides the current round again while its panel runs (a game reporting one round twice).
    bool reportTwice = false;

protected:
    void OnFirstFrame() override
    {
        AbstractGameScreen::OnFirstFrame();
        StartRoutine(Play());
    }
    void OnGameStart(int round) override { starts.push_back(round); }
    void OnGameUpdate() override
    {
        ++updates;
        if (Device()->GetButtonDown(Button::Center))
            ++pressesSeen;
    }
    void OnGameUpdateEverySecond() override { ++seconds; }

private:
    engine::Routine Play()
    {
        while (CurrentRound() < ROUNDS && !IsGameEnding()) {
            for (int i = 0; i < PLAY_FRAMES; ++i)
                co_await engine::WaitFrame {};
            // Read before EndRound, so the outcome belongs to the round just played. A round past
            // the script's end counts as lost, so an empty script loses round 0.
            const auto round = static_cast<std::size_t>(CurrentRound());
            const bool won = round < script->size() && (*script)[round];
            EndRound(won);
            if (reportTwice)
                EndRound(won);
            // Without this wait the loop would play on and report again while the panel still
            // runs.
            co_await engine::WaitWhile { [this] { return IsRoundEnding(); } };
        }
    }
};

// Puts a prototype of the scripted game in the run's assets under GAME_PATH, so the screen manager
// can open it by path.
class GameFrameworkTest : public GameSceneTest {
protected:
    static constexpr const char* GAME_PATH = "Tests/Screens/ScriptedRoundGame";

    void SetUp() override
    {
        GameSceneTest::SetUp();
        engine::TypeRegistry::Register<ScriptedRoundGame>("ScriptedRoundGame");
        auto prototype = engine::GameObject::CreatePrototype("ScriptedRoundGame");
        auto& rect = prototype->AddComponent<engine::ui::RectTransform>();
        rect.SetAnchors({ 0, 0 }, { 1, 1 });
        rect.SetSizeDelta({ 0, 0 });
        prototype->AddComponent<ScriptedRoundGame>();
        engine::RunContext::Current().Assets().Put<engine::GameObject>(GAME_PATH, std::move(prototype));
        PrepareCreature();
    }

    // The references are written over the recorded ones, so a test can swap a single template. The
    // device pointer is null until this has run, so GameIsShown may be called only afterwards.
    ScriptedRoundGame& OpenGame(const std::vector<bool>& outcomes, nlohmann::json references = nlohmann::json::object())
    {
        *ScriptedRoundGame::script = outcomes;
        references["_testGameScreen"] = GAME_PATH;
        device = &StartGameScene(references);
        ScreensOf(*device).GoToGame(CreatureGame::Test);
        auto* game = dynamic_cast<ScriptedRoundGame*>(Shown(*device));
        EXPECT_NE(game, nullptr);
        return *game;
    }

    bool GameIsShown() const { return ScreensOf(*device).CurrentScreenID() == Screens::Game_Test; }

    Device* device = nullptr;
};

} // namespace

TEST_F(GameFrameworkTest, RoundsRunOnTheRoundEndPanelUntilALossOrThreeWins)
{
    struct RoundsCase {
        const char* name;
        std::vector<bool> outcomes;
        // The pixel and experience rows as the panel shows them, each change once; lost slots go one
        // by one.
        std::vector<std::string> shown;
        int wins;
        std::vector<int> starts;
        int winSounds;
        int loseSounds;
        // Seconds the panel is up in all.
        float panelSeconds;
    };
    // The panel times fit 2 seconds for a won round, and 2 plus 0.5 per lost slot for a lost one:
    // two wins and then one lost slot give 2 + 2 + 2.5 = 6.5. A loss takes all remaining slots, so
    // losing round 0 gives 2 + 1.5 = 3.5. No case lists round 0 in its starts.
    const RoundsCase cases[] = {
        { "three won rounds", { true, true, true }, { "empty empty empty", "full empty empty", "full full empty", "full full full" }, 3,
            { 1, 2 }, 3, 0, 6.f },
        { "a first round lost", { false }, { "empty empty empty", "lost empty empty", "lost lost empty", "lost lost lost" }, 0, {}, 0, 3,
            3.5f },
        { "two won, then one lost", { true, true, false }, { "empty empty empty", "full empty empty", "full full empty", "full full lost" },
            2, { 1, 2 }, 2, 1, 6.5f },
        { "one won, then one lost", { true, false }, { "empty empty empty", "full empty empty", "full lost empty", "full lost lost" }, 1,
            { 1 }, 1, 2, 5.f },
    };
    for (const RoundsCase& rounds : cases) {
        SCOPED_TRACE(rounds.name);
        RestartScene();
        // The save survives the restart, so the creature is set up afresh for each case.
        PrepareCreature();
        ScriptedRoundGame& game = OpenGame(rounds.outcomes);
        sounds.clear();
        std::vector<std::string> pixels;
        std::vector<std::string> experience;
        int panelFrames = 0;
        std::vector<int> starts;
        ASSERT_TRUE(RunUntil([&] {
            // Checked first because the game may be gone once another screen is current, and the
            // lines below use it.
            if (!GameIsShown())
                return true;
            GameRoundEndScreenPanel* panel = game.RoundEndPanel();
            const engine::ui::CanvasGroup* group = panel ? panel->gameObject().GetComponent<engine::ui::CanvasGroup>() : nullptr;
            // Only full opacity counts as up, which keeps partly faded frames out of both the rows
            // and the time.
            if (group && group->alpha() == 1.f) {
                ++panelFrames;
                const std::string row = SlotsOf(ImagesNamed(panel->gameObject(), "Pixel"));
                if (pixels.empty() || pixels.back() != row)
                    pixels.push_back(row);
                const std::string points = SlotsOf(ImagesNamed(panel->gameObject(), "Experience"));
                if (experience.empty() || experience.back() != points)
                    experience.push_back(points);
            }
            starts = game.starts;
            return false;
        }));
        EXPECT_EQ(pixels, rounds.shown);
        EXPECT_EQ(experience, rounds.shown);
        EXPECT_EQ(starts, rounds.starts);
        EXPECT_EQ(CountSounds("game_round_win"), rounds.winSounds);
        EXPECT_EQ(CountSounds("game_round_lose"), rounds.loseSounds);
        // Time is counted in whole frames, so three frames of slack absorb the rounding at the
        // panel's edges.
        EXPECT_NEAR(panelFrames * FrameDelta, rounds.panelSeconds, 3 * FrameDelta);
        ASSERT_EQ(ScreensOf(*device).CurrentScreenID(), Screens::GameEndScreen);

        // The outcome handed to the game end screen.
        auto* end = dynamic_cast<GameEndScreen*>(Shown(*device));
        ASSERT_NE(end, nullptr);
        ASSERT_TRUE(end->GameResult().has_value());
        const GameResults& results = *end->GameResult();
        EXPECT_EQ(results.wins, rounds.wins);
        EXPECT_EQ(results.success, rounds.wins == AbstractGameScreen::ROUNDS);
        EXPECT_EQ(results.gameID, CreatureGame::Test);
        EXPECT_EQ(results.gameType, CreatureGameType::Gym);
        // A failed game scales its fun by the wins: none gives 0.25, two give 0.75, so fun is then
        // 0.24 * 0.75 = 0.18. Fullness does not scale.
        const float factor = results.success ? 1.f : (rounds.wins + 1) * 0.25f;
        EXPECT_FLOAT_EQ(results.fun, 0.24f * factor);
        EXPECT_FLOAT_EQ(results.funLike, 0.1f * factor);
        EXPECT_FLOAT_EQ(results.funDislike, -0.1f * factor);
        EXPECT_FLOAT_EQ(results.fullness, -0.22f);
        EXPECT_EQ(results.PixelCount(), 1 + rounds.wins);
    }
}

TEST_F(GameFrameworkTest, AGameLeftMidRoundPaysNothingAndAFinishedOnePaysOnce)
{
    ScriptedRoundGame& game = OpenGame({ true, true, true });
    const int currency = Slot(0).creatureData.currency;
    // Two wins alone could already hold while the second panel runs; the other half waits until
    // the third round is being played.
    ASSERT_TRUE(RunUntil([&] { return game.Wins() == 2 && !game.IsRoundEnding(); }));
    // The device leaves the game for home in the third round (focus lost, a phone call...).
    ScreensOf(*device).GoToScreen(Screens::Home);
    Frames(200);
    EXPECT_EQ(Slot(0).creatureData.currency, currency);
    EXPECT_EQ(Saved().CurrentDevicesData().GetSlot(0).creatureData.currency, currency);

    // Played again to its end: paid once, after the game end screen has run.
    ScreensOf(*device).GoToGame(CreatureGame::Test);
    ASSERT_TRUE(RunUntil([&] { return ScreensOf(*device).CurrentScreenID() == Screens::Map; }));
    Frames(200);
    // One pixel plus one per win, as PixelCount gives in the results: 1 + 3 = 4. The 200 frames
    // before this leave time for a second payment to show.
    EXPECT_EQ(Slot(0).creatureData.currency, currency + 4);
    EXPECT_EQ(Saved().CurrentDevicesData().GetSlot(0).creatureData.currency, currency + 4);
}

TEST_F(GameFrameworkTest, RoundAndWinsStayWithinTheRounds)
{
    struct ClampCase {
        int set;
        int read;
    };
    // Three is a valid reading: it is ROUNDS, the value at which Play's loop stops.
    const ClampCase cases[] = { { -5, 0 }, { 0, 0 }, { 2, 2 }, { 3, 3 }, { 4, 3 }, { 1000, 3 } };
    ScriptedRoundGame& game = OpenGame({});
    for (const ClampCase& clamp : cases) {
        SCOPED_TRACE(clamp.set);
        game.SetCurrentRound(clamp.set);
        game.SetWins(clamp.set);
        EXPECT_EQ(game.CurrentRound(), clamp.read);
        EXPECT_EQ(game.Wins(), clamp.read);
    }
}

TEST_F(GameFrameworkTest, TheGameHooksPauseWhileThePanelRunsAndStopWhenTheGameEnds)
{
    ScriptedRoundGame& game = OpenGame({ true, false });
    Frame();
    // Playing: a press reaches the game.
    Press(Button::Center);
    EXPECT_EQ(game.pressesSeen, 1);

    ASSERT_TRUE(RunUntil([&] { return game.IsRoundEnding(); }));
    // Taken once the panel has begun, so a later rise means a hook ran during it.
    const int updates = game.updates;
    const int seconds = game.seconds;
    for (int i = 0; i < 10; ++i)
        Press(Button::Center);
    while (game.IsRoundEnding())
        Press(Button::Center);
    EXPECT_EQ(game.pressesSeen, 1) << "a press during the panel reached the game";
    EXPECT_EQ(game.seconds, seconds);
    EXPECT_EQ(game.updates, updates);

    // The next round plays again.
    Press(Button::Center);
    EXPECT_EQ(game.pressesSeen, 2);
    EXPECT_GT(game.updates, updates);

    // The game goes with its screen; only a reference tells whether it is still there to ask.
    const engine::Ref<ScriptedRoundGame> left(game);
    // The script loses the second round, which ends the game. The reference is tested first
    // because the next condition reaches through it.
    ASSERT_TRUE(RunUntil([&] { return !left || left->IsGameEnding() || !GameIsShown(); }));
}

TEST_F(GameFrameworkTest, ARoundReportedTwiceCountsOnce)
{
    ScriptedRoundGame& game = OpenGame({ true, true, true });
    game.reportTwice = true;
    engine::LogCapture log;
    int gameEndOpenings = 0;
    std::vector<int> winsSeen;
    ASSERT_TRUE(RunUntil([&] {
        if (!GameIsShown())
            return true;
        if (winsSeen.empty() || winsSeen.back() != game.Wins())
            winsSeen.push_back(game.Wins());
        return false;
    }));
    // The list stops at 2 because the third win is not seen while the game is still the current
    // screen. A double count would skip a number.
    EXPECT_EQ(winsSeen, (std::vector<int> { 0, 1, 2 }));
    EXPECT_EQ(CountSounds("game_round_win"), 3);
    for (const auto& entry : log.Entries())
        if (entry.message.find("GoToScreen( GameEndScreen )") != std::string::npos)
            ++gameEndOpenings;
    EXPECT_EQ(gameEndOpenings, 1);
}

TEST_F(GameFrameworkTest, WithoutAPanelTemplateTheRoundsStillEnd)
{
    ScriptedRoundGame& game = OpenGame({ true, true, true }, { { "_gameRoundEndSubscreen", "" } });
    engine::LogCapture log;
    std::vector<int> starts;
    // The rounds themselves need only about 3 * 5 = 15 frames, so 200 is ample, yet a wait for a
    // panel that never comes still fails here.
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!GameIsShown())
                return true;
            starts = game.starts;
            return false;
        },
        200));
    EXPECT_EQ(starts, (std::vector<int> { 1, 2 }));
    EXPECT_EQ(ScreensOf(*device).CurrentScreenID(), Screens::GameEndScreen);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No round-end panel"));
}
