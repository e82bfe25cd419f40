/*
 * Runs the game end screen in a device scene and checks what a finished game pays, shows, saves
 * and leads to. A GameResults goes in through Open, frames run until the state under test or the
 * next screen is reached, and the outcome is compared with values read just after opening. The
 * reward doubler is replaced through the shared Doubler::Panel slot, which decides when and how
 * the pay step is answered. That slot must be set before the frames run, because the screen asks
 * it on the way and holds back the pay until the answer comes.
 */
#include "tests/screens/minigames/GameSceneTest.h"
#include "tests/support/SaveWrites.h"

#include "data/progression/GoalManager.h"
#include "data/progression/ItemReceipt.h"
#include "screens/framework/Doubler.h"
#include "screens/gameselect/GameEndScreen.h"
#include "screens/gameselect/RatingManager.h"
#include "screens/map/AbstractMapScreenNode.h"
#include "screens/map/MapScreen.h"
#include "screens/widgets/ScreenBar.h"
#include "tests/support/OrdinaryQuit.h"

#include <functional>
#include <memory>

namespace {

// How the reward doubler answers in a case.
enum class Answer { NoPanel, Success, Fail, Late };

class GameEndScreenTest : public GameSceneTest {
protected:
    // The prompt is replaced by a counter, so a test can tell how often the screen asked for a
    // rating.
    void SetUp() override
    {
        GameSceneTest::SetUp();
        PrepareCreature();
        *RatingManager::Prompt = [this] { ++ratingPrompts; };
    }

    // Both slots are shared state and their lambdas capture this fixture, so they are emptied
    // before it goes away.
    void TearDown() override
    {
        *Doubler::Panel = nullptr;
        *RatingManager::Prompt = nullptr;
        GameSceneTest::TearDown();
    }

    // The doubler answers at once, or (Late) when the test calls `answerLate`.
    void InstallDoubler(Answer answer)
    {
        *Doubler::Panel = nullptr;
        if (answer == Answer::NoPanel)
            return;
        *Doubler::Panel
            = [this, answer](Doubler::Context context, std::function<void(Doubler::Action)> success, std::function<void()> fail) {
                  // Recorded before the answer, so the list also holds requests that are declined
                  // or still waiting.
                  contexts.push_back(context);
                  if (answer == Answer::Success)
                      success(Doubler::Action::Ad);
                  else if (answer == Answer::Fail)
                      fail();
                  else
                      answerLate = [success] { success(Doubler::Action::Ad); };
              };
    }

    // Starts a new scene and shows the end screen for the result without running a frame itself,
    // so the caller can still read the creature's values from before the pay. It also sets
    // `device`, which Creature and EndIsShown need, so neither may be called before it.
    GameEndScreen& Open(const GameResults& result)
    {
        device = &StartGameScene({ { "_gameEndScreen", "Devices/Screens/GameEnd/GameEndScreen" } });
        ScreensOf(*device).GoToGameEndScreen(result);
        auto* screen = dynamic_cast<GameEndScreen*>(Shown(*device));
        EXPECT_NE(screen, nullptr);
        return *screen;
    }

    CreatureDataContainer& Creature() { return device->Data()->CreatureRecord(); }
    bool EndIsShown() const { return ScreensOf(*device).CurrentScreenID() == Screens::GameEndScreen; }

    // Points into the scene of the latest Open; after RestartScene it must be set by a new Open
    // before use.
    Device* device = nullptr;
    int ratingPrompts = 0;
    std::vector<Doubler::Context> contexts;
    // Empty until the screen has asked the doubler in the Late mode, so the tests also use it as
    // the sign that the request was made.
    std::function<void()> answerLate;
};

} // namespace

TEST_F(GameEndScreenTest, PaysPreferenceAndWinsPixelsDoubledOnlyWhenTheDoublerSucceeds)
{
    // The pay is one pixel for each round won, plus two for a liked game, one for a neutral game
    // and none for a disliked one, and twice the sum if the doubler succeeds. A liked win gives 3
    // + 2 = 5, doubled to 10; a liked game lost at once still gives 0 + 2 = 2, doubled to 4.
    struct PayCase {
        const char* name;
        CreatureGame game;
        CreatureGameType type;
        int wins;
        Answer answer;
        int paid;
        // One word for each slot of the row: a round won is "full", the others are "lost".
        const char* winsRow;
        // Two slots: both full for a liked game, one for a neutral game, none for a disliked one.
        const char* preferenceRow;
        // Five slots, enough for the largest undoubled pay of 3 + 2. Without a doubling all are
        // "lost".
        const char* doubleRow;
        MapNodeID node;
    };
    // The default species likes the invaders and dislikes lifting; the math game is neutral to it.
    const PayCase cases[] = {
        { "neutral win, no doubler panel", CreatureGame::School_Math, CreatureGameType::School, 3, Answer::NoPanel, 4, "full full full",
            "full lost", "lost lost lost lost lost", MapNodeID::School },
        { "liked win, doubled", CreatureGame::Arcade_Invaders, CreatureGameType::Arcade, 3, Answer::Success, 10, "full full full",
            "full full", "full full full full full", MapNodeID::Arcade },
        { "disliked loss after one round, declined", CreatureGame::Gym_Lifting, CreatureGameType::Gym, 1, Answer::Fail, 1, "full lost lost",
            "lost lost", "lost lost lost lost lost", MapNodeID::Gym },
        { "disliked loss after two rounds, doubled", CreatureGame::Gym_Lifting, CreatureGameType::Gym, 2, Answer::Success, 4,
            "full full lost", "lost lost", "full full lost lost lost", MapNodeID::Gym },
        { "liked game lost at once, doubled", CreatureGame::Arcade_Invaders, CreatureGameType::Arcade, 0, Answer::Success, 4,
            "lost lost lost", "full full", "full full lost lost lost", MapNodeID::Arcade },
        { "a family without a place goes to the arcade", CreatureGame::Test, CreatureGameType::None, 3, Answer::Fail, 4, "full full full",
            "full lost", "lost lost lost lost lost", MapNodeID::Arcade },
    };
    for (const PayCase& pay : cases) {
        SCOPED_TRACE(pay.name);
        // Each case repeats the preparation of SetUp on a restarted scene, so that one case's pay
        // and goals don't carry over into the next.
        RestartScene();
        PrepareCreature();
        *RatingManager::Prompt = [this] { ++ratingPrompts; };
        // These records belong to the fixture and not to the scene, so they are cleared by hand.
        ratingPrompts = 0;
        contexts.clear();
        sounds.clear();
        InstallDoubler(pay.answer);
        const bool success = pay.wins == AbstractGameScreen::ROUNDS;
        GameEndScreen& screen = Open(GameResults(success, pay.wins, pay.game, pay.type));
        // Read after opening and before the first frame, so the checks below measure just what the
        // screen adds.
        const int currency = Creature().Currency();
        const int experience = Creature().Experience();
        const int played = GoalManager::GetGoalValue(GoalType::Games_Played);
        const int won = GoalManager::GetGoalValue(GoalType::Games_Won);
        const int failed = GoalManager::GetGoalValue(GoalType::Games_Failed);

        std::string winsRow, preferenceRow, doubleRow;
        int shownCurrency = 0;
        bool paidEarly = false;
        engine::LogCapture log;
        // The condition doubles as a probe: as long as the end screen is shown it stores the rows
        // and the counter, so after the run they hold what was last on display. The screen is not
        // read once another one has taken its place.
        ASSERT_TRUE(RunUntil([&] {
            if (!EndIsShown())
                return true;
            winsRow = SlotsOf(ImagesNamed(screen.gameObject(), "Win"));
            preferenceRow = SlotsOf(ImagesNamed(screen.gameObject(), "Preference"));
            doubleRow = SlotsOf(ImagesNamed(screen.gameObject(), "Double"));
            shownCurrency = screen.ShownCurrency();
            // The creature changes only once the doubler has answered.
            if (screen.CurrentState() < GameEndScreen::State::CurrencyEnding && Creature().Currency() != currency)
                paidEarly = true;
            return false;
        }));
        EXPECT_FALSE(paidEarly);
        EXPECT_EQ(winsRow, pay.winsRow);
        EXPECT_EQ(preferenceRow, pay.preferenceRow);
        EXPECT_EQ(doubleRow, pay.doubleRow);
        // Pixels and experience grow by the same amount, doubling included.
        EXPECT_EQ(Creature().Currency(), currency + pay.paid);
        EXPECT_EQ(Creature().Experience(), experience + pay.paid);
        // The counter shows every pixel the rows earned: the doubled row counts the undoubled amount.
        EXPECT_EQ(shownCurrency, currency + pay.paid);
        // Without a panel nothing can be recorded. With one, a single request is expected,
        // whatever its answer.
        if (pay.answer == Answer::NoPanel)
            EXPECT_TRUE(contexts.empty());
        else
            EXPECT_EQ(contexts, (std::vector<Doubler::Context> { Doubler::Context::Pixels_Earned }));

        EXPECT_EQ(ScreensOf(*device).CurrentScreenID(), Screens::Map);
        auto* map = dynamic_cast<MapScreen*>(Shown(*device));
        ASSERT_NE(map, nullptr);
        // The player returns to the place of the game's family; a family of None falls back to the
        // arcade.
        EXPECT_EQ(map->CurrentNode()->ID(), pay.node);
        EXPECT_EQ(GoalManager::GetGoalValue(GoalType::Games_Played), played + 1);
        // A finished game counts as played and as either won or failed, so the last two goals
        // never move together.
        EXPECT_EQ(GoalManager::GetGoalValue(GoalType::Games_Won), won + (success ? 1 : 0));
        EXPECT_EQ(GoalManager::GetGoalValue(GoalType::Games_Failed), failed + (success ? 0 : 1));
        // The rating prompt comes after a win only, and once.
        EXPECT_EQ(ratingPrompts, success ? 1 : 0);
        EXPECT_TRUE(PlayerData::Data().HasProgressFlag(ProgressFlag::Played_First_Game));
        EXPECT_TRUE(PlayerData::Data().HasProgressFlag(ProgressFlag::Ready_For_Gifts));
        EXPECT_TRUE(PlayerData::Data().HasCreaturePlayedGame(CreatureID::Default, pay.game));
        EXPECT_EQ(CountSounds("game_end_celebrate"), 1);
        // The fallback to the arcade has to leave a message in the log, while a configured family
        // must not.
        EXPECT_EQ(
            log.Contains(engine::LogLevel::Info, "[GameEndScreen] GAME TYPE None is not configured"), pay.type == CreatureGameType::None);
        CreatureManager* display = device->CreatureDisplay();
        // The happy mood is expected after losses as well as wins.
        EXPECT_TRUE(display->IsMoodOverridden);
        EXPECT_EQ(display->MoodOverride, CreatureMood::Happy);
    }
}

TEST_F(GameEndScreenTest, TheWholeResultReachesTheSaveInOneWrite)
{
    InstallDoubler(Answer::Fail);
    // The doubler declines, so the screen reaches its end without waiting for a late answer.
    Open(GameResults(true, AbstractGameScreen::ROUNDS, CreatureGame::School_Math, CreatureGameType::School));
    SaveWrites writes;
    // What a kill after any write would find: the result counted whole, or not at all.
    writes.ExpectWholeOrNone(
        "the game's pay",
        [](const PlayerData& record) {
            // The cast is there to call HasCreaturePlayedGame through a non-const reference; the
            // other values are read from the const record.
            PlayerData& copy = const_cast<PlayerData&>(record);
            // These values belong to one result. A save with, say, Games_Played raised but
            // Played_First_Game still unset would be a half-counted game.
            return std::vector<long long> { copy.HasCreaturePlayedGame(CreatureID::Default, CreatureGame::School_Math),
                record.GetGoalValue(GoalType::Games_Played), record.GetGoalValue(GoalType::Games_Won),
                record.GetGoalValue(GoalType::Zofs_Experience_Gained), record.HasProgressFlag(ProgressFlag::Played_First_Game),
                record.HasProgressFlag(ProgressFlag::Ready_For_Gifts) };
        },
        [&] { ASSERT_TRUE(RunUntil([&] { return !EndIsShown(); })); });
}

TEST_F(GameEndScreenTest, TheFunBarMovesByTheGameAndThenByTheSpeciesAttitude)
{
    // The game's attitude is added to the base change for playing, and the expected sound goes
    // with it: a neutral game adds nothing and plays neither of the two.
    struct FunCase {
        CreatureGame game;
        float attitude;
        const char* sound;
    };
    // Serves as the source of the fun amounts. It has the same outcome, rounds and family as the
    // results opened below, so its base amount applies to them.
    const GameResults lost(false, 1, CreatureGame::None, CreatureGameType::Gym);
    const FunCase cases[] = {
        { CreatureGame::Arcade_Invaders, lost.funLike, "game_end_like" },
        { CreatureGame::Gym_Lifting, lost.funDislike, "game_end_dislike" },
        { CreatureGame::School_Math, 0.f, nullptr },
    };
    for (const FunCase& fun : cases) {
        SCOPED_TRACE(EnumName(fun.game));
        RestartScene();
        PrepareCreature();
        sounds.clear();
        GameEndScreen& screen = Open(GameResults(false, 1, fun.game, CreatureGameType::Gym));
        // One frame runs before the bar is found and its starting value is read; the changes are
        // measured from there.
        Frame();
        auto* bar = FindNamed(screen.gameObject(), "FunBar")->GetComponent<ScreenBar>();
        const float start = bar->Value();
        // The pay state follows the fun changes, so by then both the base amount and the attitude
        // have been applied.
        ASSERT_TRUE(RunUntil([&] { return screen.CurrentState() == GameEndScreen::State::Currency; }));
        // The bar stays within 0 and 1: from 0.95, a total change of 0.1 has to end at 1 and not
        // at 1.05.
        EXPECT_NEAR(bar->Value(), std::clamp(start + lost.fun + fun.attitude, 0.f, 1.f), 1e-4f);
        // The pointer is tested first because a std::string can't be built from null.
        EXPECT_EQ(CountSounds("game_end_like"), fun.sound && std::string(fun.sound) == "game_end_like" ? 1 : 0);
        EXPECT_EQ(CountSounds("game_end_dislike"), fun.sound && std::string(fun.sound) == "game_end_dislike" ? 1 : 0);
    }
}

TEST_F(GameEndScreenTest, AScreenLeftBeforeTheDoublerAnswersPaysNothingEvenWhenTheAnswerComesLater)
{
    InstallDoubler(Answer::Late);
    GameEndScreen& screen = Open(GameResults(true, 3, CreatureGame::Arcade_Invaders, CreatureGameType::Arcade));
    const int currency = Creature().Currency();
    // Waits for the request itself; leaving earlier would not test an answer that is still owed.
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(answerLate); }));
    ASSERT_EQ(screen.CurrentState(), GameEndScreen::State::Currency);
    // Going to another screen abandons the pay, unlike closing the game at this point, which still
    // pays the undoubled amount.
    ScreensOf(*device).GoToScreen(Screens::Home);
    Frames(3);
    answerLate();
    Frames(3);
    EXPECT_EQ(Creature().Currency(), currency);
    // The game is not counted either, so a result is never half applied: no pixels, no goal and an
    // unchanged save.
    EXPECT_EQ(GoalManager::GetGoalValue(GoalType::Games_Played), 0);
    EXPECT_EQ(Saved().CurrentDevicesData().GetSlot(0).creatureData.currency, currency);
}

// A game closed at the game end is paid as far as it was earned; the Double item goes only with the
// doubled pay, never before it.
TEST_F(GameEndScreenTest, AGameClosedAtTheGameEndIsPaidAndSpendsTheItemOnlyWithTheDouble)
{
    // The first moment lies before the doubler's answer, the other two after a success.
    enum class QuitAt { WindowOpen, DoubledCount, AfterTheEnd };
    struct QuitCase {
        const char* name;
        QuitAt at;
        bool doubled;
    };
    const QuitCase cases[] = {
        { "while the doubler's window is open", QuitAt::WindowOpen, false },
        { "while the doubled pixels count", QuitAt::DoubledCount, true },
        { "after the screen's end", QuitAt::AfterTheEnd, true },
    };
    for (const QuitCase& c : cases) {
        SCOPED_TRACE(c.name);
        RestartScene();
        PrepareCreature();
        // Gives the player a Double item to spend, so the count can show when it is taken.
        PlayerData::Data().ProcessItemReceipt(ItemReceipt::Consumable(ConsumableItemID::Double, 1));
        // The panel holds a reference to this local, which is why the slot is emptied at the end
        // of each pass.
        std::function<void(Doubler::Action)> late;
        *Doubler::Panel
            = [&late](Doubler::Context, std::function<void(Doubler::Action)> success, std::function<void()>) { late = success; };
        // A liked win: five pixels, ten doubled.
        GameEndScreen& screen = Open(GameResults(true, 3, CreatureGame::Arcade_Invaders, CreatureGameType::Arcade));
        const int currency = Creature().Currency();
        // Counted after the receipt, so the new item is included.
        const int items = PlayerData::Data().GetConsumableItemCount(ConsumableItemID::Double);
        const int played = GoalManager::GetGoalValue(GoalType::Games_Played);
        const int doublings = GoalManager::GetGoalValue(GoalType::Player_Rewards_Doubled);
        ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(late); }));
        // In the WindowOpen case the callback is kept unanswered until the game has quit.
        if (c.at != QuitAt::WindowOpen) {
            // Answers with Item and not Ad, since this test is about the item being spent.
            late(Doubler::Action::Item);
            late = nullptr;
            ASSERT_TRUE(RunUntil([&] { return screen.CurrentState() == GameEndScreen::State::CurrencyDoubling; }));
            // Runs into the doubling count, where the success is known but the item must still be
            // there.
            Frames(10);
            EXPECT_EQ(PlayerData::Data().GetConsumableItemCount(ConsumableItemID::Double), items) << "not spent before the pay";
        }
        if (c.at == QuitAt::AfterTheEnd) {
            ASSERT_TRUE(RunUntil([&] { return !EndIsShown(); }));
        }
        QuitTheGame(runtime());
        // The checks use the record a next launch would find, not the one in memory.
        PlayerData next = NextLaunchRecord();
        // Closing at the open window pays 3 + 2 = 5 and keeps the item. After a success it pays
        // 10, takes one item and counts one doubling, even if the count was cut short.
        EXPECT_EQ(next.CurrentDevicesData().GetSlot(0).creatureData.currency, currency + (c.doubled ? 10 : 5));
        EXPECT_EQ(next.GetGoalValue(GoalType::Games_Played), played + 1);
        EXPECT_EQ(next.GetConsumableItemCount(ConsumableItemID::Double), items - (c.doubled ? 1 : 0));
        EXPECT_EQ(next.GetGoalValue(GoalType::Player_Rewards_Doubled), doublings + (c.doubled ? 1 : 0));
        *Doubler::Panel = nullptr;
    }
}

TEST_F(GameEndScreenTest, ALateSuccessStillDoublesWhileTheScreenWaits)
{
    InstallDoubler(Answer::Late);
    Open(GameResults(true, 3, CreatureGame::School_Math, CreatureGameType::School));
    const int currency = Creature().Currency();
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(answerLate); }));
    // Thirty frames without an answer must neither end the screen nor settle the request as
    // declined.
    Frames(30);
    EXPECT_TRUE(EndIsShown()) << "the screen went on without an answer";
    answerLate();
    ASSERT_TRUE(RunUntil([&] { return !EndIsShown(); }));
    // A neutral win earns 3 + 1 = 4 pixels, doubled to 8.
    EXPECT_EQ(Creature().Currency(), currency + 8);
}
