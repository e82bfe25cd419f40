#include "tests/screens/minigames/school/MinigameSceneTest.h"

#include "screens/minigames/school/SchoolApplesGameScreen.h"

#include <map>
#include <set>

namespace {

using Button = PlayerInput::Button;
using Apples = SchoolApplesGameScreen;

// The column index of X_NODES that a scripted pick draws.
int Column(int x) { return (x + 24) / 8; }

class SchoolApplesTest : public MinigameSceneTest {
protected:
    Apples& Start(int round = 0)
    {
        game = &StartGame<Apples>(CreatureGame::School_Apples);
        game->SetCurrentRound(round);
        return *game;
    }

    void WaitForPlay()
    {
        ASSERT_TRUE(RunUntil([this] { return game->CurrentState() == Apples::State::Playing; }, 10));
    }

    // Steps the basket to x, one press at a time.
    void MoveBasketTo(float x)
    {
        while (game->BasketX() != x && !game->HasFailed())
            Press(game->BasketX() < x ? Button::Right : Button::Left);
    }

    // The lowest apple still falling, or null.
    const Apples::Item* LowestApple() const
    {
        const Apples::Item* lowest = nullptr;
        for (const Apples::Item& apple : game->Apples())
            if (apple.IsActive && !apple.IsDead && apple.GameObject() && (!lowest || apple.Y() < lowest->Y()))
                lowest = &apple;
        return lowest;
    }

    // A player who stands under the lowest apple and does not step next to a poop that is at the
    // basket's height. Records every item as it appears, by round.
    void PlayWell(float seconds)
    {
        for (int step = 0; step < static_cast<int>(seconds / FrameDelta) && screen && !game->HasFailed(); ++step) {
            Record();
            const Apples::Item* target = game->CurrentState() == Apples::State::Playing ? LowestApple() : nullptr;
            const float x = game->BasketX();
            if (!target || target->X() == x) {
                Frame();
                continue;
            }
            const float next = x + (target->X() > x ? 4.0f : -4.0f);
            bool danger = false;
            for (const Apples::Item& poop : game->Poops())
                if (poop.GameObject() && poop.Y() <= -39 && poop.Y() >= -51 && std::abs(poop.X() - next) < 7)
                    danger = true;
            if (danger)
                Frame();
            else
                Press(target->X() > x ? Button::Right : Button::Left);
        }
    }

    void Record()
    {
        for (const auto* list : { &game->Apples(), &game->Poops() })
            for (const Apples::Item& item : *list)
                if (item.GameObject()
                    && seen.insert(item.GameObject()->Id().index * 1000003ull + item.GameObject()->Id().generation).second)
                    spawned[game->CurrentRound()] += list == &game->Apples() ? 'A' : 'P';
    }

    Apples* game = nullptr;
    std::set<unsigned long long> seen;
    std::map<int, std::string> spawned;
};

} // namespace

// A good player wins all three rounds; round 0 drops only apples, round 1 makes every third item a
// poop and round 2 alternates, starting with an apple. Poops that miss the basket do no harm.
TEST_F(SchoolApplesTest, AGoodPlayerWinsAndEachRoundDropsItsMixOfItems)
{
    Start();
    PlayWell(180);
    ASSERT_FALSE(screen && game->HasFailed()) << "in round " << game->CurrentRound() << " with " << game->ApplesCaught() << " apples";
    EXPECT_EQ(RunToGameEnd(1), 3);
    ASSERT_EQ(spawned.size(), 3u);
    EXPECT_EQ(spawned[0], std::string(spawned[0].size(), 'A'));
    EXPECT_GE(spawned[0].size(), 5u);
    const std::string everyThird = "AAPAAPAAPAAPAAP";
    EXPECT_EQ(spawned[1], everyThird.substr(0, spawned[1].size()));
    EXPECT_GE(spawned[1].size(), 9u);
    const std::string alternating = "APAPAPAPAPAPAPAPAPAP";
    EXPECT_EQ(spawned[2], alternating.substr(0, spawned[2].size()));
    EXPECT_GE(spawned[2].size(), 17u);
    EXPECT_EQ(CountSound("game_school_apples_get"), 5 + 7 + 9);
    EXPECT_EQ(CountSound("game_school_apples_win"), 3);
    EXPECT_EQ(CountSound("game_school_apples_hit"), 0);
}

// One apple in the column at x 8 and the basket stood at a place before it arrives: under it the
// apple is caught, half a column off it lands on the rim, a column or more off it falls past.
TEST_F(SchoolApplesTest, AnAppleIsCaughtLandsOnTheRimOrFallsPast)
{
    struct Case {
        float basketX;
        const char* outcome; // "caught", "rim", "past"
    };
    const Case cases[] = { { 8, "caught" }, { 4, "rim" }, { 12, "rim" }, { 0, "past" }, { 16, "past" }, { -24, "past" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "basket at " << c.basketX);
        TearDown();
        SetUp();
        Start();
        WaitForPlay();
        queued->queue = { Column(8) };
        ASSERT_TRUE(RunUntil([this] { return !game->Apples().empty(); }, 1));
        MoveBasketTo(c.basketX);
        ASSERT_EQ(game->Apples().front().X(), 8);
        const bool ended = RunUntil([this] { return game->HasFailed() || game->ApplesCaught() > 0; }, 10);
        ASSERT_TRUE(ended);
        if (std::string(c.outcome) == "caught") {
            EXPECT_FALSE(game->HasFailed());
            EXPECT_EQ(game->ApplesCaught(), 1);
            EXPECT_EQ(CountSound("game_school_apples_get"), 1);
            continue;
        }
        EXPECT_EQ(game->ApplesCaught(), 0);
        const float y = game->Apples().front().Y();
        if (std::string(c.outcome) == "rim")
            EXPECT_GT(y, Apples::FALL_LIMIT_Y) << "failed at the basket's height";
        else
            EXPECT_EQ(y, -57) << "failed on its 19th fall";
        EXPECT_EQ(RunToGameEnd(10), 0);
        EXPECT_EQ(CountSound("game_school_apples_hit"), 1);
        EXPECT_EQ(CountSound("game_school_apples_fail"), 1);
        EXPECT_EQ(CountSound("game_round_lose"), 3);
    }
}

// The catch is seen one frame after the fall that brings the apple into the basket.
TEST_F(SchoolApplesTest, TheCatchCountsOneFrameAfterTheFall)
{
    Start();
    WaitForPlay();
    queued->queue = { Column(8) };
    ASSERT_TRUE(RunUntil([this] { return !game->Apples().empty(); }, 1));
    MoveBasketTo(8);
    ASSERT_TRUE(RunUntil([this] { return game->Apples().empty() || game->Apples().front().Y() <= -45; }, 10));
    ASSERT_FALSE(game->Apples().empty());
    EXPECT_EQ(game->Apples().front().Y(), -45);
    EXPECT_EQ(game->ApplesCaught(), 0);
    Frame();
    EXPECT_EQ(game->ApplesCaught(), 1);
    EXPECT_FLOAT_EQ(game->RoundProgress(), 1.0f / 5);
}

TEST_F(SchoolApplesTest, APoopInTheBasketLosesAndAMissedOneDisappears)
{
    for (bool underThePoop : { true, false }) {
        SCOPED_TRACE(underThePoop ? "under the poop" : "beside the poop");
        TearDown();
        SetUp();
        Start(2);
        WaitForPlay();
        queued->queue = { Column(8), Column(-8) };
        ASSERT_TRUE(RunUntil([this] { return !game->Apples().empty(); }, 1));
        MoveBasketTo(8);
        ASSERT_TRUE(RunUntil([this] { return game->ApplesCaught() == 1; }, 10));
        ASSERT_EQ(game->Poops().size(), 1u);
        EXPECT_EQ(game->Poops().front().X(), -8);
        const engine::Ref<engine::GameObject> poop(game->Poops().front().GameObject());
        MoveBasketTo(underThePoop ? -8 : 8);
        ASSERT_TRUE(RunUntil([this, &poop] { return game->HasFailed() || !poop; }, 10));
        EXPECT_EQ(game->HasFailed(), underThePoop);
        if (underThePoop) {
            EXPECT_EQ(RunToGameEnd(10), 0);
        }
    }
}

TEST_F(SchoolApplesTest, TheBasketStaysWithinTheColumnsAndEveryPressSounds)
{
    struct Case {
        Button button;
        int presses;
        float expectedX;
    };
    const Case cases[] = { { Button::Left, 3, -12 }, { Button::Left, 7, -24 }, { Button::Right, 6, 24 }, { Button::Right, 8, 24 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << EnumName(c.button) << " x" << c.presses);
        TearDown();
        SetUp();
        Start();
        WaitForPlay();
        for (int i = 0; i < c.presses; ++i)
            Press(c.button);
        EXPECT_EQ(game->BasketX(), c.expectedX);
        EXPECT_EQ(CountSound("game_school_apples_move"), c.presses);
    }
}

// Away from the device nothing falls; back on it one tick runs at once and the ticks do not catch up.
TEST_F(SchoolApplesTest, AwayFromTheDeviceNothingFallsAndNothingCatchesUp)
{
    Start();
    WaitForPlay();
    RunSeconds(1);
    const int ticks = game->RoundTicks();
    EXPECT_GE(ticks, 2);
    FocusDevice(1);
    RunSeconds(5);
    EXPECT_EQ(game->RoundTicks(), ticks);
    FocusDevice(0);
    Frame();
    EXPECT_EQ(game->RoundTicks(), ticks + 1);
    RunSeconds(0.3f);
    EXPECT_EQ(game->RoundTicks(), ticks + 1);
    RunSeconds(0.1f);
    EXPECT_EQ(game->RoundTicks(), ticks + 2);
}

TEST_F(SchoolApplesTest, TheIntroDropsItsAppleInThreeTicks)
{
    Start();
    EXPECT_EQ(game->CurrentState(), Apples::State::Waiting);
    const float before[] = { 0.4f, 0.5f, 0.5f, 1.0f, 0.5f };
    for (float seconds : before)
        RunSeconds(seconds);
    EXPECT_EQ(CountSound("game_school_apples_tick"), 3);
    EXPECT_EQ(game->CurrentState(), Apples::State::Waiting) << "half a second after the intro";
    RunSeconds(0.3f);
    EXPECT_EQ(game->CurrentState(), Apples::State::Playing);
}
