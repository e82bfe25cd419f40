/*
 * Drives the game selection screen with buttons and checks which games it offers, how its row
 * moves, when the creature refuses and where leaving leads. Open shows a family's row and runs the
 * greeting to its end; button presses and frames then move the selection, and the tests read the
 * screen, its list and the device. The row counts Back as index 0 and the games from 1. The
 * creature's needs come from save slot 0, which the fixture fills so that nothing causes a refusal
 * unless a test changes it.
 */
#include "tests/screens/minigames/GameSceneTest.h"

#include "data/catalogues/CreatureDatabase.h"
#include "data/catalogues/CreatureProperties.h"
#include "data/progression/GoalManager.h"
#include "pet/device/DeviceServices.h"
#include "screens/gameselect/GameSelectorScreen.h"
#include "screens/gameselect/GameSelectorScreenList.h"
#include "screens/gameselect/GameSelectorScreenListIcon.h"
#include "screens/map/AbstractMapScreenNode.h"
#include "screens/map/MapScreen.h"

#include <optional>

namespace {

using Button = PlayerInput::Button;

class GameSelectorScreenTest : public GameSceneTest {
protected:
    // The message service is replaced by a recorder that reports success, so help requests can be
    // checked by their ids.
    void SetUp() override
    {
        GameSceneTest::SetUp();
        PrepareCreature();
        MakeContent();
        *DeviceServices::PlayMessage = [this](TextMessageID id) {
            messages.push_back(id);
            return true;
        };
    }

    // The installed lambda captures this fixture, so the shared slot is emptied before the fixture
    // goes away.
    void TearDown() override
    {
        *DeviceServices::PlayMessage = nullptr;
        GameSceneTest::TearDown();
    }

    // Every need far from refusing.
    static void MakeContent()
    {
        // The two groups run in opposite directions: fun, care and fullness are best at 1, filth,
        // bladder and fatigue at 0.
        PlayerCreatureData& record = Slot(0).creatureData;
        for (CreatureStat stat : { CreatureStat::Fun, CreatureStat::Care, CreatureStat::Fullness })
            record.GetTimedValue(stat)->SetValue(1);
        for (CreatureStat stat : { CreatureStat::Filth, CreatureStat::Bladder, CreatureStat::Fatigue })
            record.GetTimedValue(stat)->SetValue(0);
    }

    static void SetStat(CreatureStat stat, double value) { Slot(0).creatureData.GetTimedValue(stat)->SetValue(value); }

    // Gives the refusal thresholds of the default species, so the tests follow its data and need
    // no copied numbers.
    static const CreatureProperties& Species() { return *CreatureDatabase::Instance()->GetCreature(CreatureID::Default); }

    // The selection after the greeting, ready for the buttons.
    GameSelectorScreen& Open(CreatureGameType type)
    {
        device = &StartGameScene({ { "_gameSelectScreen", "Devices/Screens/GameSelect/GameSelectScreen" } });
        ScreensOf(*device).GoToGameSelect(type);
        auto* screen = dynamic_cast<GameSelectorScreen*>(Shown(*device));
        EXPECT_NE(screen, nullptr);
        // Buttons have no effect during the greeting, so a test that pressed one before this point
        // would see nothing happen.
        EXPECT_TRUE(RunUntil([&] { return screen->CurrentState() == GameSelectorScreen::State::Selecting; }, 2000));
        return *screen;
    }

    // Reads the row by moving its selection. It starts at 1 because index 0 is Back, which has no
    // game to ask for, and puts the selection back on 0 for the caller.
    static std::vector<CreatureGame> GamesOf(GameSelectorScreenList& list)
    {
        std::vector<CreatureGame> games;
        for (int i = 1; i <= list.IconCount(); ++i) {
            list.SetIndex(i);
            games.push_back(list.Current()->GameID());
        }
        list.SetIndex(0);
        return games;
    }

    bool SelectShown() const { return ScreensOf(*device).CurrentScreenID() == Screens::GameSelect; }

    // Set by Open, or by a test that starts the scene itself; SelectShown depends on it.
    Device* device = nullptr;
    std::vector<TextMessageID> messages;
};

} // namespace

TEST_F(GameSelectorScreenTest, EachFamilyOffersItsOwnGamesAndReturnsToItsPlace)
{
    // `type` is what is asked for and `shown` what the screen settles on. They differ only for
    // None, which falls back to the arcade and logs an error.
    struct FamilyCase {
        CreatureGameType type;
        CreatureGameType shown;
        std::vector<CreatureGame> games;
        MapNodeID node;
        bool logged;
    };
    const FamilyCase cases[] = {
        { CreatureGameType::Arcade, CreatureGameType::Arcade, { CreatureGame::Arcade_Invaders, CreatureGame::Arcade_Maze },
            MapNodeID::Arcade, false },
        { CreatureGameType::Gym, CreatureGameType::Gym, { CreatureGame::Gym_Lifting, CreatureGame::Gym_Stretching }, MapNodeID::Gym,
            false },
        { CreatureGameType::School, CreatureGameType::School, { CreatureGame::School_Math, CreatureGame::School_Apples }, MapNodeID::School,
            false },
        { CreatureGameType::None, CreatureGameType::Arcade, { CreatureGame::Arcade_Invaders, CreatureGame::Arcade_Maze }, MapNodeID::Arcade,
            true },
    };
    for (const FamilyCase& family : cases) {
        SCOPED_TRACE(EnumName(family.type));
        RestartScene();
        // Capturing begins before Open, because the fallback is reported while the screen opens.
        engine::LogCapture log;
        // Taken before opening for the same reason: the visit is counted on the way in.
        const int visits = GoalManager::GetGoalValue(GoalType::Tutorial_Map_Game_Screen_Visited);
        GameSelectorScreen& screen = Open(family.type);
        EXPECT_EQ(screen.GameType(), family.shown);
        EXPECT_EQ(screen.ReturnNode(), family.node);
        GameSelectorScreenList* list = screen.CurrentList();
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->gameObject().activeInHierarchy());
        // Checks that the rows of the other families are switched off, not merely that the right
        // one is on.
        int activeLists = 0;
        for (GameSelectorScreenList* row : screen.gameObject().GetComponentsInChildren<GameSelectorScreenList>(true))
            activeLists += row->gameObject().activeSelf() ? 1 : 0;
        EXPECT_EQ(activeLists, 1);
        EXPECT_EQ(GamesOf(*list), family.games);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error,
                      "[GameSelectorScreen] CreatureGameType.None has not been configured.\r\nDefaulting to Arcade"),
            family.logged);
        EXPECT_EQ(GoalManager::GetGoalValue(GoalType::Tutorial_Map_Game_Screen_Visited), visits + 1);
        // The creature is out of sight while the row is shown; it appears again for a refusal.
        EXPECT_FALSE(device->CreatureDisplay()->Visible());
    }
}

TEST_F(GameSelectorScreenTest, TheRowWrapsBetweenBackAndTheLastIconInOneGlidingStep)
{
    GameSelectorScreen& screen = Open(CreatureGameType::Arcade);
    GameSelectorScreenList& list = *screen.CurrentList();
    // The highest valid index, since the games are numbered from 1 up to the icon count.
    const int last = list.IconCount();
    ASSERT_TRUE(list.BackIsSelected());
    // Gives the strip time to come to rest, so the movement measured below comes from the button
    // alone.
    Frames(30);
    ASSERT_NEAR(list.StripX(), list.GetListX(0), 1e-3f);

    // Left from Back: the strip jumps onto the copy beside the row and glides one step to the last icon.
    PlayerInput::SetButton(Button::Left, true);
    // The button is held for a single frame, which makes one step and leaves the strip still in
    // motion for the checks.
    Frame();
    PlayerInput::SetButton(Button::Left, false);
    EXPECT_EQ(list.Index(), last);
    const float afterJump = list.StripX();
    // Positions fall as the index rises, so the strip is between the cell after the last icon and
    // the last icon itself. With two games it starts from cell 3, a copy of Back, and moves to
    // cell 2. Gliding there from cell 0 would put it on the other side.
    EXPECT_LT(afterJump, list.GetListX(last));
    EXPECT_GE(afterJump, list.GetListX(last + 1));
    Frames(60);
    EXPECT_NEAR(list.StripX(), list.GetListX(last), 1e-2f);

    // Right from the last icon: Back again, gliding in from the other side.
    PlayerInput::SetButton(Button::Right, true);
    Frame();
    PlayerInput::SetButton(Button::Right, false);
    EXPECT_TRUE(list.BackIsSelected());
    // The mirror image: the strip comes from cell -1, a copy of the last icon, so it lies above
    // Back's position and moves down to it.
    EXPECT_GT(list.StripX(), list.GetListX(0));
    EXPECT_LE(list.StripX(), list.GetListX(-1));
    Frames(60);
    EXPECT_NEAR(list.StripX(), list.GetListX(0), 1e-2f);
}

TEST_F(GameSelectorScreenTest, ALongFrameLandsTheStripOnItsCellWithoutOvershooting)
{
    GameSelectorScreen& screen = Open(CreatureGameType::Gym);
    GameSelectorScreenList& list = *screen.CurrentList();
    PlayerInput::SetButton(Button::Right, true);
    Frame();
    PlayerInput::SetButton(Button::Right, false);
    // The selection changes at once, while the strip still has to follow.
    ASSERT_EQ(list.Index(), 1);
    // Half a second in one frame: ten times that would carry the strip far past the icon.
    Frame(0.5f);
    EXPECT_NEAR(list.StripX(), list.GetListX(1), 1e-3f);
    // A second long frame shows that the strip rests on its cell once it is there and doesn't
    // swing away.
    Frame(0.5f);
    EXPECT_NEAR(list.StripX(), list.GetListX(1), 1e-3f);
}

TEST_F(GameSelectorScreenTest, TheBackKeyLeavesForTheFamilysPlaceFromAnyIcon)
{
    // No press leaves Back selected; one and two presses select the first and the second school
    // game.
    for (int presses : { 0, 1, 2 }) {
        SCOPED_TRACE(presses);
        RestartScene();
        Open(CreatureGameType::School);
        for (int i = 0; i < presses; ++i)
            Press(Button::Right);
        // Drops the sounds made by the presses, so the count below belongs to the back key.
        sounds.clear();
        PressBack();
        EXPECT_EQ(ScreensOf(*device).CurrentScreenID(), Screens::Map);
        EXPECT_EQ(CountSounds("ui_cancel"), 1);
        auto* map = dynamic_cast<MapScreen*>(Shown(*device));
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->CurrentNode()->ID(), MapNodeID::School);
    }
}

TEST_F(GameSelectorScreenTest, TheCreatureRefusesWhileANeedIsPastItsThreshold)
{
    const CreatureProperties& species = Species();
    struct RefusalCase {
        const char* name;
        // Run later in the loop and not while the table is built, since MakeContent would
        // overwrite the values.
        std::function<void()> setup;
        // The refusal icon shown, or none when the game opens.
        std::optional<CreatureStat> reason;
    };
    // A value exactly at the threshold already refuses, while fullness 0.01 above it plays. Fun is
    // no reason to refuse, even at 0.
    const RefusalCase cases[] = {
        { "content", [] {}, std::nullopt },
        { "fullness at the threshold", [&] { SetStat(CreatureStat::Fullness, species.FullnessRefusalThresshold()); },
            CreatureStat::Fullness },
        { "fullness first of several",
            [&] {
                // Three needs call for a refusal at once; fullness has to win over care and
                // fatigue.
                SetStat(CreatureStat::Fullness, 0);
                SetStat(CreatureStat::Care, 0);
                SetStat(CreatureStat::Fatigue, 1);
            },
            CreatureStat::Fullness },
        { "care at the threshold", [&] { SetStat(CreatureStat::Care, species.CareRefusalThresshold()); }, CreatureStat::Care },
        { "bladder at the threshold", [&] { SetStat(CreatureStat::Bladder, species.BladderRefusalThresshold()); }, CreatureStat::Bladder },
        { "filth at the threshold", [&] { SetStat(CreatureStat::Filth, species.FilthRefusalThresshold()); }, CreatureStat::Filth },
        { "fatigue at the threshold", [&] { SetStat(CreatureStat::Fatigue, species.FatigueRefusalThresshold()); }, CreatureStat::Fatigue },
        { "fullness just above it", [&] { SetStat(CreatureStat::Fullness, species.FullnessRefusalThresshold() + 0.01); }, std::nullopt },
        { "no fun at all still plays", [&] { SetStat(CreatureStat::Fun, 0); }, std::nullopt },
    };
    // Pairs each need with the object that shows it, so one loop can check both the icon that is
    // on and those that are off.
    const std::pair<CreatureStat, const char*> icons[]
        = { { CreatureStat::Care, "RefuseCare" }, { CreatureStat::Fullness, "RefuseFullness" }, { CreatureStat::Fatigue, "RefuseFatigue" },
              { CreatureStat::Filth, "RefuseFilth" }, { CreatureStat::Bladder, "RefuseBladder" } };
    for (const RefusalCase& refusal : cases) {
        SCOPED_TRACE(refusal.name);
        RestartScene();
        MakeContent();
        GameSelectorScreen& screen = Open(CreatureGameType::Arcade);
        // Applied after the greeting, so the refusal has to be decided from the needs at the
        // moment of the press.
        refusal.setup();
        // Moves from Back to the first arcade game; Center on Back would not start a game.
        Press(Button::Right);
        sounds.clear();
        // Exactly one frame passes between the press and the checks, so the refusal or the new
        // screen must be there at once.
        PlayerInput::SetButton(Button::Center, true);
        Frame();
        PlayerInput::SetButton(Button::Center, false);
        if (!refusal.reason) {
            // The invaders are the first icon of the arcade row.
            EXPECT_EQ(ScreensOf(*device).CurrentScreenID(), Screens::Game_Arcade_Invaders);
            EXPECT_EQ(CountSounds("ui_confirm"), 1);
            continue;
        }
        // The remaining checks read this screen, so the case stops here if a game has opened in
        // spite of the need.
        ASSERT_TRUE(SelectShown());
        EXPECT_EQ(screen.CurrentState(), GameSelectorScreen::State::Refusing);
        EXPECT_EQ(screen.RefusalReason(), refusal.reason);
        EXPECT_EQ(CountSounds("game_select_refuse"), 1);
        // The icons are checked one frame after the state has changed to Refusing.
        Frame();
        // Just the icon of the reported reason may be on, even when several needs are past their
        // thresholds.
        for (const auto& [stat, name] : icons)
            EXPECT_EQ(FindNamed(screen.gameObject(), name)->activeSelf(), stat == *refusal.reason) << name;
        EXPECT_TRUE(device->CreatureDisplay()->Visible());
        // Buttons wait while the creature refuses; then the row is back.
        Press(Button::Center);
        EXPECT_TRUE(SelectShown());
        // The refusal ends by itself, without a button, and hides the creature again.
        ASSERT_TRUE(RunUntil([&] { return screen.CurrentState() == GameSelectorScreen::State::Selecting; }, 600));
        EXPECT_FALSE(device->CreatureDisplay()->Visible());
        EXPECT_TRUE(SelectShown());
    }
}

TEST_F(GameSelectorScreenTest, ThePreferenceIconShowsWhatThePlayerHasSeenOfTheGame)
{
    // The default species likes the invaders and has no feeling for the maze.
    PlayerData::Data().CreatureProgressData().RecordCreatureGamePlayed(CreatureID::Default, CreatureGame::Arcade_Invaders);
    GameSelectorScreen& screen = Open(CreatureGameType::Arcade);
    engine::GameObject* icon = FindNamed(screen.gameObject(), "PreferenceIcon");
    ASSERT_NE(icon, nullptr);
    // A hidden icon is reported by its own word first, so whatever image it last showed isn't
    // mistaken for a preference.
    auto shown = [&] { return icon->activeSelf() ? SlotsOf({ icon->GetComponent<engine::ui::Image>() }) : std::string("hidden"); };
    EXPECT_EQ(shown(), "hidden");
    Press(Button::Right);
    // The liking shows because this game has been recorded as played.
    EXPECT_EQ(shown(), "like");
    Press(Button::Right);
    // The maze has not been played yet, so its icon gives away nothing, not even that the creature
    // is neutral to it.
    EXPECT_EQ(shown(), "unknown");
    PlayerData::Data().CreatureProgressData().RecordCreatureGamePlayed(CreatureID::Default, CreatureGame::Arcade_Maze);
    // Steps off the maze and back, so the icon is chosen again with the new record.
    Press(Button::Left);
    Press(Button::Right);
    EXPECT_EQ(shown(), "neutral");
    // The maze is the last icon, so this step wraps around to Back, which has no preference to
    // show.
    Press(Button::Right);
    EXPECT_EQ(shown(), "hidden");
}

TEST_F(GameSelectorScreenTest, HelpPlaysTheGamesMessageWhileTheScreenShows)
{
    Open(CreatureGameType::Gym);
    device->HelpCallback.Raise();
    // Asking twice must play the message twice; a repeat is not swallowed.
    device->HelpCallback.Raise();
    EXPECT_EQ(messages, (std::vector<TextMessageID> { TextMessageID::Device_Map_Screen_Games, TextMessageID::Device_Map_Screen_Games }));
    PressBack();
    ASSERT_FALSE(SelectShown());
    // Starts from an empty list, so a message found below could only come from the request made
    // after leaving.
    messages.clear();
    // The device and its callback outlive the selection, so the screen must have stopped listening
    // when it was left.
    device->HelpCallback.Raise();
    EXPECT_TRUE(messages.empty());
}

TEST_F(GameSelectorScreenTest, TheButtonsWaitForTheGreetingToEnd)
{
    // Opens the screen by hand because Open would wait until the greeting is over.
    device = &StartGameScene({ { "_gameSelectScreen", "Devices/Screens/GameSelect/GameSelectScreen" } });
    ScreensOf(*device).GoToGameSelect(CreatureGameType::Arcade);
    auto* screen = dynamic_cast<GameSelectorScreen*>(Shown(*device));
    ASSERT_NE(screen, nullptr);
    Frame();
    ASSERT_EQ(screen->CurrentState(), GameSelectorScreen::State::Intro);
    // Right would move to the first game and Center would then start it, so a greeting that let
    // them through would show below.
    Press(Button::Right);
    Press(Button::Center);
    EXPECT_EQ(screen->CurrentState(), GameSelectorScreen::State::Intro);
    EXPECT_TRUE(SelectShown());
    ASSERT_TRUE(RunUntil([&] { return screen->CurrentState() == GameSelectorScreen::State::Selecting; }, 2000));
    // The early presses are dropped, not saved up: once the buttons work, the selection is still
    // on Back.
    EXPECT_TRUE(screen->CurrentList()->BackIsSelected());
}
