/*
 * Checks an arcade maze minigame at two levels. The layout tests feed small pictures, written as
 * text, straight to MazeLayout and compare cells and entry column, while the scene tests open the
 * game's screen, press buttons and watch state, sounds, the time bar and the end of the game. Open
 * must run first, since the other fixture helpers read the screen pointer it stores; PlayMaze then
 * sets up a round on a chosen picture and waits until the entry walk is over. Solve serves both
 * levels: it proves that authored mazes have a way through and supplies the presses that win them.
 */
#include "tests/screens/minigames/arcade/ArcadeSceneTest.h"

#include "engine/core/Time.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/core/CanvasGroup.h"
#include "screens/minigames/arcade/maze/ArcadeMazeGameScreenGamePlayer.h"
#include "screens/widgets/ScreenBar.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>

namespace {

using Button = PlayerInput::Button;
using State = ArcadeMazeGameScreenGame::State;

// Pixels of a picture drawn as rows of text from the top row down: "#" ink, "+" ink at alpha 129,
// "." clear and "-" clear at alpha 128.
std::vector<engine::Color32> PixelsOf(const std::vector<std::string>& rowsFromTop)
{
    std::vector<engine::Color32> pixels;
    // Pixel data starts at the bottom row, so the text is read from its last row upwards; index 0
    // of the result is the bottom left cell.
    for (auto row = rowsFromTop.rbegin(); row != rowsFromTop.rend(); ++row)
        for (char cell : *row) {
            const std::uint8_t alpha = cell == '#' ? 255 : cell == '+' ? 129 : cell == '-' ? 128 : 0;
            pixels.push_back({ 0, 0, 0, alpha });
        }
    return pixels;
}

// The layout's cells as rows of text from the top row down, "#" for walls.
std::vector<std::string> RowsOf(const MazeLayout& layout)
{
    std::vector<std::string> rows;
    // Row 0 of a layout is its bottom, so counting y down puts the top row first, the same order
    // as in the pictures' text.
    for (int y = layout.Height() - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < layout.Width(); ++x)
            row += layout.IsWall(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// The presses that walk a figure from below the entry column through the maze to the end marker
// (forward and sideways only), or nothing when no such way exists.
std::optional<std::vector<Button>> Solve(const MazeLayout& layout)
{
    const int width = layout.Width();
    const int height = layout.Height();
    const int entry = layout.EntryColumn();
    if (layout.IsEmpty() || layout.IsWall(entry, 0))
        return std::nullopt;
    // Breadth-first search: a reached cell maps to the cell before it and the button that led from
    // there. The entry's predecessor lies at row -1, outside the maze, which is where the walk
    // back stops.
    std::map<std::pair<int, int>, std::pair<std::pair<int, int>, Button>> cameFrom;
    std::deque<std::pair<int, int>> open { { entry, 0 } };
    cameFrom[{ entry, 0 }] = { { entry, -1 }, Button::Center };
    while (!open.empty()) {
        auto [x, y] = open.front();
        open.pop_front();
        if (y == height - 1 && x == entry) {
            // The list is built from the end and then reversed. The Center pushed first is the
            // last step, from the top row onto the end marker; the one pushed after the loop is
            // the first step, because the figure waits two rows below row 0. The way through
            // SMALL_MAZE crosses seven cells, so nine presses come back.
            std::vector<Button> presses { Button::Center };
            for (std::pair<int, int> at { x, y }; at.second >= 0; at = cameFrom[at].first)
                presses.push_back(cameFrom[at].second);
            presses.push_back(Button::Center);
            std::reverse(presses.begin(), presses.end());
            return presses;
        }
        // No move leads down, so y cannot fall below 0 and the bounds check needs no lower limit
        // for it.
        const std::pair<std::pair<int, int>, Button> moves[]
            = { { { x, y + 1 }, Button::Center }, { { x - 1, y }, Button::Left }, { { x + 1, y }, Button::Right } };
        for (const auto& [next, button] : moves) {
            if (next.first < 0 || next.first >= width || next.second >= height || layout.IsWall(next.first, next.second))
                continue;
            // emplace changes nothing for a cell that was already reached, which keeps its
            // shortest way and stops it from being queued twice.
            if (cameFrom.emplace(next, std::make_pair(std::make_pair(x, y), button)).second)
                open.push_back(next);
        }
    }
    return std::nullopt;
}

// A picture of `rowsFromTop`, kept for the run.
engine::Texture2D& Picture(const std::vector<std::string>& rowsFromTop)
{
    // Holding the textures by unique_ptr keeps their addresses when the vector grows, so
    // references handed out earlier stay valid.
    static engine::RunLocal<std::vector<std::unique_ptr<engine::Texture2D>>> pictures;
    // The width is taken from the first row, so the rows must all be equally long.
    auto picture = std::make_unique<engine::Texture2D>(static_cast<int>(rowsFromTop.front().size()), static_cast<int>(rowsFromTop.size()));
    picture->SetPixels32(PixelsOf(rowsFromTop));
    pictures->push_back(std::move(picture));
    return *pictures->back();
}

// A small maze: in at column 2, right at row 1 round a wall (alpha 129), back left at row 3; the path
// at column 2 of row 1 has alpha 128.
const std::vector<std::string> SMALL_MAZE = {
    "##.##",
    "##..#",
    "#+#.#",
    "##-.#",
    "##.##",
};

class MazeTest : public ArcadeSceneTest {
protected:
    ArcadeMazeGameScreen& Open()
    {
        screen = OpenGame<ArcadeMazeGameScreen>(CreatureGame::Arcade_Maze);
        EXPECT_NE(screen, nullptr);
        return *screen;
    }

    ArcadeMazeGameScreenGame& Game() const { return *screen->Game(); }
    float FigureX() const { return Game().Figure()->transform().localPosition().x; }

    // Restarts the round on `rows`, mirrored or not, and waits for the end of the entry walk.
    void PlayMaze(const std::vector<std::string>& rows, bool mirrored, float timeLimit = 15)
    {
        QueuedRandom& random = QueueRandom();
        // Mirroring is expected from a fraction of 0.5 on, so these two values sit on either side
        // of the limit.
        random.fractions = { mirrored ? 0.5f : 0.49f };
        Game().SetupGame(*device, { engine::Ref<engine::Texture2D>(&Picture(rows)) }, timeLimit);
        // A failed ASSERT leaves only this helper; the calling test still runs on with its own
        // checks.
        ASSERT_TRUE(RunUntil([&] { return Game().GetState() == State::PlayingOutside; }));
    }

    void PressAll(const std::vector<Button>& presses)
    {
        for (Button button : presses)
            Press(button);
        Frame();
    }

    ArcadeMazeGameScreen* screen = nullptr;
};

} // namespace

TEST(MazeLayout, WallsArePixelsAbove128AndMirroringKeepsTheEntryUnderTheFigure)
{
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        bool mirrored;
        std::vector<std::string> cells;
        int entry;
    };
    // Unmirrored, the entry is column width / 2; mirrored, it is width - 1 - width / 2. A width of
    // 8 gives 4 and 3, a width of 5 gives 2 both ways. In the pictures 8 cells wide the gap at
    // column 4 moves to 3 together with the entry.
    const Case cases[] = {
        { "128 is a path, 129 a wall", { "+-", "+-" }, false, { "#.", "#." }, 1 },
        { "odd width keeps its middle", SMALL_MAZE, false, { "##.##", "##..#", "###.#", "##..#", "##.##" }, 2 },
        { "mirrored swaps the halves", SMALL_MAZE, true, { "##.##", "#..##", "#.###", "#..##", "##.##" }, 2 },
        { "even width enters right of the middle", { "####.###", "####.###" }, false, { "####.###", "####.###" }, 4 },
        { "even width mirrored enters left of it", { "####.###", "####.###" }, true, { "###.####", "###.####" }, 3 },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const auto pixels = PixelsOf(test.picture);
        MazeLayout layout(static_cast<int>(test.picture.front().size()), static_cast<int>(test.picture.size()), pixels, test.mirrored);
        EXPECT_EQ(RowsOf(layout), test.cells);
        EXPECT_EQ(layout.EntryColumn(), test.entry);
        EXPECT_FALSE(layout.IsWall(test.entry, 0)) << "the opening is under the figure";
    }
    // SMALL_MAZE has 25 pixels while 5 by 4 asks for 20, and such a mismatch must give an empty
    // layout.
    const auto pixels = PixelsOf(SMALL_MAZE);
    EXPECT_TRUE(MazeLayout(5, 4, pixels, false).IsEmpty()) << "pixels that do not fill the picture";
}

TEST_F(MazeTest, EveryAuthoredMazeCanBeWalkedThroughEitherWayRound)
{
    // The pictures are read from the screen's template, so no game has to be started.
    const engine::GameObject* prototype = engine::Templates::Load(MAZE_PATH);
    ASSERT_NE(prototype, nullptr);
    const auto* maze = prototype->GetComponent<ArcadeMazeGameScreen>();
    ASSERT_NE(maze, nullptr);
    for (int round = 0; round < ArcadeMazeGameScreen::ROUNDS; ++round) {
        ASSERT_FALSE(maze->Layouts(round).empty()) << "round " << round + 1;
        for (const auto& picture : maze->Layouts(round)) {
            ASSERT_NE(picture.Get(), nullptr) << "round " << round + 1;
            // Solve starts and ends in the entry column, which shifts when an even width is
            // mirrored, so each way round is solved by itself.
            for (bool mirrored : { false, true }) {
                SCOPED_TRACE(picture->resourcePath() + (mirrored ? " mirrored" : ""));
                MazeLayout layout(picture->width(), picture->height(), picture->GetPixels32(), mirrored);
                EXPECT_FALSE(Solve(layout) == std::nullopt) << "no way from the bottom opening to the end marker";
                // Ten screen pixels of maze per row at most: the maze is centred on the 64-pixel screen.
                EXPECT_LE(layout.Width(), ArcadeMazeGameScreenGame::SCREEN_SIZE);
            }
        }
    }
}

TEST_F(MazeTest, TheMazeIsBuiltCellByCellFromItsPicture)
{
    Open();
    for (bool mirrored : { false, true }) {
        SCOPED_TRACE(mirrored ? "mirrored" : "as drawn");
        PlayMaze(SMALL_MAZE, mirrored);
        Frame();
        // A question mark stays wherever no cell object was found, so a hole shows up in the
        // comparison below.
        std::vector<std::string> built(5, std::string(5, '?'));
        int cells = 0;
        for (const auto& child : Game().CellContainer()->Children()) {
            // The second pass replaces the first maze on the same screen, and old cells whose
            // removal is still pending must not count towards the 25.
            if (child->IsDestroyRequested())
                continue;
            ++cells;
            const glm::vec3 at = child->transform().localPosition();
            // Cells sit half a unit past their column number, so cutting 2.5 down gives column 2;
            // the check below pins that half.
            const int x = static_cast<int>(at.x);
            const int y = static_cast<int>(at.y);
            EXPECT_FLOAT_EQ(at.x - static_cast<float>(x), 0.5f);
            ASSERT_TRUE(x >= 0 && x < 5 && y >= 0 && y < 5);
            // Row 0 is the bottom, but the text lists the top row first, hence 4 - y.
            built[static_cast<std::size_t>(4 - y)][static_cast<std::size_t>(x)] = child->Name() == "wall" ? '#' : '.';
            EXPECT_EQ(child->layer(), 8);
        }
        EXPECT_EQ(cells, 25);
        EXPECT_EQ(built, RowsOf(Game().Layout()));
        // The middle row reads differently from each side, so it shows that the mirroring reached
        // the built cells.
        EXPECT_EQ(built[2], mirrored ? "#.###" : "###.#");
        EXPECT_FLOAT_EQ(FigureX(), 2.5f);
        // The end marker stands in the entry column at row 5, one above the top row 4.
        EXPECT_EQ(Game().End()->transform().localPosition(), glm::vec3(2, 5, 0));
        // The entry walk shows in the world's height: it ends ENTRY_STEPS below where it started.
        EXPECT_EQ(Game().World()->localPosition().y, ArcadeMazeGameScreenGame::WORLD_START_Y - ArcadeMazeGameScreenGame::ENTRY_STEPS);
    }
}

TEST_F(MazeTest, WallsEndTheRoundAndTheEndMarkerWinsIt)
{
    using enum PlayerInput::Button;
    struct Case {
        const char* name;
        std::vector<Button> presses;
        State state;
        int wallSounds;
    };
    // The figure starts two rows below the maze at column 2, so two Center presses bring it to row
    // 0. A Left there meets the wall at column 1, and a fourth Center in a row meets the wall at
    // row 2. In the last case the columns run 1, 0, 0 and then 1, 2, 3, 4, 4, so one step is
    // refused at each side.
    const Case cases[] = {
        { "a side step into a wall below the maze's first row", { Center, Center, Left }, State::Ending, 1 },
        { "a step forward into a wall", { Center, Center, Center, Center }, State::Ending, 1 },
        { "the way through", { Center, Center, Center, Right, Center, Center, Left, Center, Center }, State::Ending, 0 },
        { "side steps beyond the columns are refused", { Left, Left, Left, Right, Right, Right, Right, Right }, State::PlayingOutside, 0 },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Restart();
        GameWatcher& watcher = Watch(Open());
        PlayMaze(SMALL_MAZE, false);
        // Drops whatever was heard before, so the counts below cover the presses alone.
        sounds.clear();
        PressAll(test.presses);
        EXPECT_EQ(Game().GetState(), test.state) << EnumName(Game().GetState());
        EXPECT_EQ(CountSounds("game_arcade_maze_wall"), test.wallSounds);
        if (test.state == State::Ending) {
            // A wall loses the game; the end marker wins the round and the next one begins.
            const bool won = test.wallSounds == 0;
            // A loss shows the game's end but a single won round does not, so the wait has to
            // accept either sign.
            ASSERT_TRUE(RunUntil([&] { return ShowsGameEnd() || watcher.wins == 1; }, 300));
            EXPECT_EQ(ShowsGameEnd(), !won);
            EXPECT_EQ(CountSounds(won ? "game_arcade_maze_win" : "game_arcade_maze_lose"), 1);
        }
    }
    // The figure stopped at the last column: two steps left, four right, each with its sound.
    EXPECT_FLOAT_EQ(FigureX(), 4.5f);
    // These closing checks read what the last table entry left behind, so the case with the
    // refused side steps has to stay last.
    EXPECT_EQ(CountSounds("game_arcade_maze_walk_1") + CountSounds("game_arcade_maze_walk_2"), 6);
}

TEST_F(MazeTest, TheClockRunsFromTheFirstPathCellAndItsEndLosesTheGame)
{
    GameWatcher& watcher = Watch(Open());
    PlayMaze(SMALL_MAZE, false);
    const ScreenBar* bar = nullptr;
    for (ScreenBar* found : screen->gameObject().GetComponentsInChildren<ScreenBar>(true))
        bar = found;
    ASSERT_NE(bar, nullptr);
    // The CanvasGroup on the bar's parent decides whether the clock is seen: alpha 0 hides it and
    // 1 shows it.
    const auto* barPanel = bar->gameObject().transform().parent()->gameObject().GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(barPanel, nullptr);

    // Twenty seconds below the maze: no clock.
    Frames(static_cast<int>(20 / FrameDelta));
    // The limit is 15 seconds, so a clock already running would have ended the round by now.
    EXPECT_EQ(Game().GetState(), State::PlayingOutside);
    EXPECT_EQ(barPanel->alpha(), 0.f);

    sounds.clear();
    // From two rows below the maze the second press reaches row 0, the first path cell, where the
    // state turns to PlayingInside.
    Press(Button::Center);
    Press(Button::Center);
    Frame();
    ASSERT_EQ(Game().GetState(), State::PlayingInside);
    const double entered = engine::Time::TimeSinceStart();
    EXPECT_EQ(CountSounds("game_arcade_maze_entered"), 1);
    EXPECT_EQ(barPanel->alpha(), 1.f);
    sounds.clear();
    Press(Button::Center);
    EXPECT_EQ(CountSounds("game_arcade_maze_walk_1"), 1) << "the steps count again from the entry";
    EXPECT_EQ(CountSounds("game_arcade_maze_walk_2"), 0);

    // Half of the 15 seconds must leave the bar at half; it runs down towards 0 rather than
    // filling up.
    Frames(static_cast<int>(7.5f / FrameDelta));
    EXPECT_NEAR(bar->Value(), 0.5f, 0.01f);
    ASSERT_TRUE(RunUntil([&] { return Game().GetState() == State::Ending; }));
    // Measured from the entry, since the twenty seconds spent outside must not shorten the time.
    // The tolerance of two frames is there because the state is only seen at frame steps.
    EXPECT_NEAR(engine::Time::TimeSinceStart() - entered, 15, 2 * FrameDelta);
    EXPECT_EQ(CountSounds("game_arcade_maze_times_up"), 1);
    EXPECT_NEAR(bar->Value(), 0, 0.01f);

    ASSERT_TRUE(RunUntil([&] { return ShowsGameEnd(); }, 300));
    EXPECT_TRUE(watcher.ended);
    EXPECT_EQ(watcher.wins, 0);
    EXPECT_EQ(CountSounds("game_arcade_maze_lose"), 1);
}

TEST_F(MazeTest, ThreeAuthoredMazesWalkedThroughWinTheGame)
{
    device = &StartGameScene(ArcadeReferences());
    // The draws are queued before Open, because the first round already takes its picture and
    // mirroring from them.
    QueuedRandom& random = QueueRandom();
    // Each round draws its picture and its mirroring: the second, mirrored; the third; the first, mirrored.
    random.integers = { 1, 2, 0 };
    // One fraction is used per round: 0.9 and 0.6 mirror the picture, 0.1 does not.
    random.fractions = { 0.9f, 0.1f, 0.6f };
    GameWatcher& watcher = Watch(Open());
    for (int round = 0; round < ArcadeMazeGameScreen::ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        ASSERT_TRUE(RunUntil([&] { return Game().GetState() == State::PlayingOutside; }));
        EXPECT_EQ(Game().Layout().IsMirrored(), round != 1);
        // The way is solved on the layout in play, so redrawn pictures need no new list of presses
        // here.
        const auto presses = Solve(Game().Layout());
        ASSERT_TRUE(presses.has_value());
        PressAll(*presses);
        ASSERT_TRUE(RunUntil([&] { return watcher.wins == round + 1; }, 200));
    }
    EXPECT_TRUE(watcher.ended);
    EXPECT_TRUE(ShowsGameEnd());
}
