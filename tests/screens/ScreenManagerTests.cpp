/*
 * Checks which screen a device opens, how requests are accepted or refused, and how long a screen
 * copy lives. A test first writes slot 0 and saves it, then builds the scene, because the first
 * frame reads the slot to choose the opening screen. From there it calls the screen manager
 * directly and compares the current screen id, the label of the copy on show, the hook log and the
 * captured log messages. Opening and leaving act at once, but a left copy is destroyed at the end
 * of the frame, so checks on destruction run a frame first.
 */
#include "tests/screens/ScreenSceneTest.h"

#include "data/catalogues/DeviceDatabase.h"
#include "engine/core/Log.h"
#include "foundation/EnumUtils.h"
#include "pet/GameResults.h"
#include "screens/map/MapScreen.h"

#include <functional>
#include <map>
#include <string_view>

namespace {

using SlotSetup = std::function<void(PlayerCreatureData&)>;

// A creature in slot 0 as the save would hold it before the scene.
void HatchedCreature(PlayerCreatureData& record)
{
    // The container writes through to the record it is given, so the egg and the hatched creature
    // end up in the slot itself. Init has to come first, because Hatch needs an egg to work on.
    CreatureDataContainer creature(record);
    creature.Init(EggID::Plain);
    creature.Hatch(CreatureID::Default);
    // Not waiting for idle love yet.
    record.SetIdleLoveDate(DateTime::Now().AddDays(1));
}

class ScreenManagerTest : public ScreenSceneTest {
protected:
    // Gives slot 0 a device and, if there is a setup, a creature, then saves. An empty setup
    // stands for a brand-new slot and has to be tested for, since calling an empty std::function
    // throws. Call this before StartScene; a later change would miss the choice of the first
    // screen.
    void PrepareSlot0(const SlotSetup& setup)
    {
        PlayerCurrentDevicesData::DeviceData& slot = Slot(0);
        slot.deviceSkinID = DeviceDatabase::DeviceDefault;
        if (setup)
            setup(slot.creatureData);
        PlayerData::Save();
    }

    // The scene after its first frame, when every device has opened its first screen.
    Device& StartScene()
    {
        manager = &MakeScreenScene();
        Frame();
        return *manager->GetDevice(0);
    }

    DeviceManager* manager = nullptr;
};

} // namespace

TEST_F(ScreenManagerTest, TheFirstScreenFollowsTheSlot)
{
    // Pairs a slot state with both the id the manager should report and the label of the screen
    // that should be visible, since the two are tracked separately.
    struct FirstCase {
        const char* name;
        SlotSetup setup;
        Screens opened;
        const char* shown;
    };
    const FirstCase cases[] = {
        { "a brand-new slot waits for its battery tab", {}, Screens::Start, "Start" },
        { "a traded-in family waits for its next egg", [](PlayerCreatureData& r) { r.familyLineageLength = 1; }, Screens::Egg_Select,
            "Egg_Select" },
        { "an egg", [](PlayerCreatureData& r) { CreatureDataContainer(r).Init(EggID::Plain); }, Screens::Home_Egg, "Home_Egg" },
        { "a creature at home", HatchedCreature, Screens::Home_Default, "Home_Default" },
        { "a dead creature",
            [](PlayerCreatureData& r) {
                HatchedCreature(r);
                r.failState = CreatureFailState::Dead;
            },
            Screens::Home_Fail, "Home_Fail" },
        { "a sleeping creature",
            [](PlayerCreatureData& r) {
                HatchedCreature(r);
                CreatureDataContainer(r).StartCreatureSleep();
            },
            Screens::Sleep, "Sleep" },
        { "a creature waiting for idle love",
            [](PlayerCreatureData& r) {
                HatchedCreature(r);
                // HatchedCreature set this date a day ahead; moving it a day into the past makes
                // idle love due. It must therefore come after that call.
                r.SetIdleLoveDate(DateTime::Now().AddDays(-1));
            },
            Screens::IdleLove, "IdleLove" },
    };
    for (const FirstCase& first : cases) {
        SCOPED_TRACE(first.name);
        RestartRuntime();
        // Each case starts from a fresh runtime and an untouched slot record, so a failure state
        // or a sleep from the previous case cannot decide the next one.
        PlayerData::Data().CurrentDevicesData().GetSlot(0) = PlayerCurrentDevicesData::DeviceData();
        PrepareSlot0(first.setup);
        Device& device = StartScene();
        EXPECT_EQ(ScreensOf(device).CurrentScreenID(), first.opened);
        EXPECT_EQ(LabelOf(Shown(device)), first.shown);
        // The empty slots beside it wait for their tabs.
        EXPECT_EQ(ScreensOf(*manager->GetDevice(1)).CurrentScreenID(), Screens::Start);
    }
}

TEST_F(ScreenManagerTest, HomeOpensTheVariantForTheCreatureButReadsAsHome)
{
    // Unlike the first screen, Home is requested by hand here. The answer is the concrete variant
    // GetHomeScreen gives, while the manager goes on reporting Home as its current id.
    struct HomeCase {
        const char* name;
        SlotSetup setup;
        const char* shown;
        Screens answer;
    };
    const HomeCase cases[] = {
        { "no creature yet", {}, "Egg_Select", Screens::Egg_Select },
        { "an egg", [](PlayerCreatureData& r) { CreatureDataContainer(r).Init(EggID::Plain); }, "Home_Egg", Screens::Home_Egg },
        { "at home", HatchedCreature, "Home_Default", Screens::Home_Default },
        { "dead",
            [](PlayerCreatureData& r) {
                HatchedCreature(r);
                r.failState = CreatureFailState::Dead;
            },
            "Home_Fail", Screens::Home_Fail },
        // A failure outranks sleep and idle love.
        { "dead in its sleep while idle love is due",
            [](PlayerCreatureData& r) {
                // All three conditions are set together, so the case shows which one wins: failure
                // first, then idle love, then sleep.
                HatchedCreature(r);
                CreatureDataContainer(r).StartCreatureSleep();
                r.SetIdleLoveDate(DateTime::Now().AddDays(-1));
                r.failState = CreatureFailState::Dead;
            },
            "Home_Fail", Screens::Home_Fail },
        // Idle love outranks sleep.
        { "asleep while idle love is due",
            [](PlayerCreatureData& r) {
                HatchedCreature(r);
                CreatureDataContainer(r).StartCreatureSleep();
                r.SetIdleLoveDate(DateTime::Now().AddDays(-1));
            },
            "IdleLove", Screens::IdleLove },
    };
    for (const HomeCase& home : cases) {
        SCOPED_TRACE(home.name);
        RestartRuntime();
        PlayerData::Data().CurrentDevicesData().GetSlot(0) = PlayerCurrentDevicesData::DeviceData();
        PrepareSlot0(home.setup);
        Device& device = StartScene();
        // Capturing starts after the scene has opened its first screen, so messages from that
        // opening cannot satisfy the checks below.
        engine::LogCapture log;
        EXPECT_EQ(ScreensOf(device).GetHomeScreen(), home.answer);
        ScreensOf(device).GoToScreen(Screens::Home);
        // The id stays Home whichever variant is on show; code that needs the variant has to ask
        // GetHomeScreen.
        EXPECT_EQ(ScreensOf(device).CurrentScreenID(), Screens::Home);
        EXPECT_EQ(LabelOf(Shown(device)), home.shown);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[ScreenManager] GoToScreen( Home )"));
        const bool warned = log.Contains(engine::LogLevel::Warning,
            "[ScreenManager] Trying to load Home screen, but creature has not yet been initialized. Loading Egg Select screen");
        // The warning must appear for the slot without a creature and for no other row, so it is
        // compared as a boolean and not just looked for.
        EXPECT_EQ(warned, home.answer == Screens::Egg_Select);
    }
}

TEST_F(ScreenManagerTest, RefusedAndUnknownIdsLeaveTheCurrentScreenAlone)
{
    struct RefusalCase {
        Screens screen;
        engine::LogLevel level;
        const char* message;
    };
    // Screens with an entry point of their own and None are refused as errors, while ids without a
    // setup give a warning. The value 777 matches no enumerator, so its message shows the number
    // in place of a name.
    const RefusalCase cases[] = {
        { Screens::GameEndScreen, engine::LogLevel::Error,
            "[ScreenManager] Screens.Game_EndScreen can not be loaded with ShowScreen. Use GoToGameEndScreen instead." },
        { Screens::GameSelect, engine::LogLevel::Error,
            "[ScreenManager] Screens.GameSelect can not be loaded with ShowScreen. Use GoToGameSelect instead" },
        { Screens::Map, engine::LogLevel::Error, "[ScreenManager] Screens.Map can not be loaded with ShowScreen. Use GoToMap instead" },
        { Screens::None, engine::LogLevel::Error, "[ScreenManager] Screens.None is not valid\r\n" },
        { Screens::Gift, engine::LogLevel::Warning, "[ScreenManager] Screen.'Gift' has not been setup yet.\r\n" },
        { Screens::Game_Gym_Swimming, engine::LogLevel::Warning, "[ScreenManager] Screen.'Game_Gym_Swimming' has not been setup yet.\r\n" },
        { static_cast<Screens>(777), engine::LogLevel::Warning, "[ScreenManager] Screen.'777' has not been setup yet.\r\n" },
    };
    Device& device = StartScene();
    AbstractScreen* start = Shown(device);
    ASSERT_EQ(LabelOf(start), "Start");
    // Drops the opening lines, so the log read after the loop covers the refused requests alone.
    TakeLog(0);
    for (const RefusalCase& refusal : cases) {
        SCOPED_TRACE(EnumName(refusal.screen));
        engine::LogCapture log;
        ScreensOf(device).GoToScreen(refusal.screen);
        EXPECT_TRUE(log.Contains(refusal.level, refusal.message));
        EXPECT_EQ(ScreensOf(device).CurrentScreenID(), Screens::Start);
        EXPECT_EQ(Shown(device), start);
        // Destruction waits for the end of the frame, so a wrongly left screen would still pass
        // the pointer check above. After this frame it would be gone.
        Frame();
        EXPECT_EQ(Shown(device), start) << "the start screen was destroyed";
    }
    // The pointer checks cannot show that the start screen was told to leave and then kept, so the
    // log is searched for its Exit as well.
    for (const std::string& line : TakeLog(0))
        EXPECT_NE(line, "Start:Exit");
}

TEST_F(ScreenManagerTest, TypedEntriesOpenTheirScreens)
{
    Device& device = StartScene();
    ScreenManager& screens = ScreensOf(device);

    // These entries take the argument their screen needs, which is why GoToScreen refuses the
    // matching ids. Map and game select do not count as a game.
    screens.GoToMap(MapNodeID::Home);
    EXPECT_EQ(screens.CurrentScreenID(), Screens::Map);
    EXPECT_NE(dynamic_cast<MapScreen*>(Shown(device)), nullptr);
    EXPECT_FALSE(screens.IsGame());

    screens.GoToGameSelect(CreatureGameType::Arcade);
    EXPECT_EQ(screens.CurrentScreenID(), Screens::GameSelect);
    EXPECT_FALSE(screens.IsGame());

    screens.GoToGame(CreatureGame::School_Math);
    EXPECT_EQ(screens.CurrentScreenID(), Screens::Game_School_Math);
    EXPECT_TRUE(screens.IsGame());
    EXPECT_TRUE(device.IsPlayingGame());

    screens.GoToGameEndScreen(GameResults(true, 2, CreatureGame::School_Math, CreatureGameType::School));
    EXPECT_EQ(screens.CurrentScreenID(), Screens::GameEndScreen);
    // The end screen still belongs to the game, so IsGame stays true until another kind of screen
    // is opened or the manager is cleared.
    EXPECT_TRUE(screens.IsGame());

    engine::LogCapture log;
    screens.GoToGame(CreatureGame::Arcade_Tennis);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[ScreenManager] CreatureGame.Arcade_Tennis has not been configured"));
    // An unconfigured game logs an error but still changes the screen, falling back to the
    // invaders screen.
    EXPECT_EQ(screens.CurrentScreenID(), Screens::Game_Arcade_Invaders);

    // A game whose screen is not built keeps the current screen.
    screens.GoToGame(CreatureGame::Gym_Swimming);
    EXPECT_EQ(screens.CurrentScreenID(), Screens::Game_Arcade_Invaders);

    screens.Clear();
    EXPECT_EQ(screens.CurrentScreenID(), Screens::None);
    EXPECT_FALSE(screens.IsGame());
}

// The game table read as a whole: each configured game has a screen of its own family, every minigame
// screen belongs to exactly one game, and IsGame answers for exactly those screens and the game end.
TEST_F(ScreenManagerTest, TheMinigameTableGivesEachGameAScreenOfItsFamily)
{
    // Keeps the part before the first underscore: "School_Math" gives "School". A name without one
    // is returned whole, because find then gives npos. The result is a view into the argument and
    // must not outlive it.
    auto family = [](std::string_view name) { return name.substr(0, name.find('_')); };
    // The table turned round, from screen to game, which is what exposes a screen used twice and
    // lets the second loop look for minigame screens without a game.
    std::map<Screens, CreatureGame> gameOf;
    int configured = 0;
    for (CreatureGame game : EnumUtils<CreatureGame>::GetValues()) {
        SCOPED_TRACE(EnumName(game));
        engine::LogCapture log;
        const Screens screen = ScreenManager::GetGameScreenID(game);
        // Unconfigured games are recognised by their error and skipped. They all answer with the
        // invaders screen, so entering them in the map would look like several games sharing it.
        if (log.Contains(engine::LogLevel::Error, "[ScreenManager] CreatureGame." + EnumName(game) + " has not been configured")) {
            EXPECT_EQ(screen, Screens::Game_Arcade_Invaders);
            continue;
        }
        ++configured;
        const std::string screenName = EnumName(screen);
        ASSERT_TRUE(screenName.starts_with("Game_")) << screenName;
        // The five characters of "Game_" are cut off first, so "Game_School_Math" becomes
        // "School_Math" and then "School", the same family as the game School_Math.
        EXPECT_EQ(family(std::string_view(screenName).substr(5)), family(EnumName(game)));
        // emplace reports false when the screen is already a key, which means an earlier game
        // claimed it.
        EXPECT_TRUE(gameOf.emplace(screen, game).second) << screenName << " is named for two games";
        EXPECT_TRUE(ScreenManager::IsGameScreen(screen));
    }
    // Guards against an empty pass: if every game were skipped as unconfigured, the loop above
    // would check nothing.
    EXPECT_GE(configured, 4);
    // Walks the other way, over every screen id, to catch a minigame screen that no game leads to
    // and an IsGameScreen answer that is too wide or too narrow.
    for (Screens screen : EnumUtils<Screens>::GetValues()) {
        SCOPED_TRACE(EnumName(screen));
        const bool minigame = EnumName(screen).starts_with("Game_");
        EXPECT_EQ(gameOf.contains(screen), minigame);
        EXPECT_EQ(ScreenManager::IsGameScreen(screen), minigame || screen == Screens::GameEndScreen);
    }
}

TEST_F(ScreenManagerTest, OpeningAScreenMakesAFreshCopyAndLeavingDestroysTheOldOne)
{
    Device& device = StartScene();
    ScreenManager& screens = ScreensOf(device);
    auto* first = dynamic_cast<RecordingScreen*>(Shown(device));
    ASSERT_NE(first, nullptr);
    // Marks this copy, so that reopening Start later can show a count of 0 and prove that neither
    // the old copy nor a changed template was used.
    first->visits = 5;
    // The raw pointer cannot be asked anything once the object is destroyed; the Ref can still
    // tell whether it is alive.
    engine::Ref<RecordingScreen> firstRef(first);
    TakeLog(0);

    screens.GoToScreen(Screens::Stars);
    // Left at once, destroyed at the end of the frame; the new copy is focused, then entered.
    EXPECT_EQ(
        TakeLog(0), (std::vector<std::string> { "Start:Exit", "Stars:Created", "Stars:FocusedFirst", "Stars:Focused", "Stars:Enter" }));
    EXPECT_TRUE(firstRef.IsAlive());
    EXPECT_EQ(LabelOf(Shown(device)), "Stars");
    // The left copy and the new one are both under the panel until the frame ends, so code that
    // runs in between must not assume a single child.
    EXPECT_EQ(screens.MainPanel()->transform().childCount(), 2);
    Frame();
    EXPECT_FALSE(firstRef.IsAlive());
    EXPECT_EQ(screens.MainPanel()->transform().childCount(), 1);
    std::vector<std::string> frame = TakeLog(0);
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "Start:Destroyed"), 1);
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "Start:Update"), 0) << "a left screen ran a hook";
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "Stars:FirstFrame"), 1);

    screens.GoToScreen(Screens::Start);
    auto* again = dynamic_cast<RecordingScreen*>(Shown(device));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->visits, 0) << "a reopened screen starts from its template";
    // The copy sits under the main panel with its template's layout.
    EXPECT_EQ(&again->transform().parent()->gameObject(), &screens.MainPanel()->gameObject());
    EXPECT_EQ(again->transform().localPosition(), glm::vec3(0));

    // Clearing leaves the screen once and empties the panel, inactive children too.
    engine::GameObject::Create("Hidden", screens.MainPanel()->transform()).SetActive(false);
    TakeLog(0);
    device.Clear();
    // The second call finds no current screen, so it must not run Exit again; the log below holds
    // a single line for both calls.
    device.Clear();
    EXPECT_EQ(TakeLog(0), (std::vector<std::string> { "Start:Exit" }));
    EXPECT_EQ(screens.CurrentScreenID(), Screens::None);
    // The panel's children go at the end of the frame, so the count reaches 0 only after this one.
    Frame();
    EXPECT_EQ(screens.MainPanel()->transform().childCount(), 0);
}

// A screen asked for again while it is current (a fresh slot's egg selection asked for once more)
// is a fresh copy again, and only that copy has a first frame: the one it replaced never starts.
TEST_F(ScreenManagerTest, AScreenAskedForAgainInTheFrameItOpenedStartsOnce)
{
    Device& device = StartScene();
    ScreenManager& screens = ScreensOf(device);
    screens.GoToScreen(Screens::Stars);
    auto* first = dynamic_cast<RecordingScreen*>(Shown(device));
    // No frame runs between the two requests, so the first copy is replaced before it has had its
    // first frame.
    screens.GoToScreen(Screens::Stars);
    auto* second = dynamic_cast<RecordingScreen*>(Shown(device));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, first);
    // Leaves out the lines of both openings, so the counts below describe the coming frame alone.
    TakeLog(0);
    Frame();
    std::vector<std::string> frame = TakeLog(0);
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "Stars:FirstFrame"), 1) << testing::PrintToString(frame);
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "Stars:Update"), 1) << testing::PrintToString(frame);
    // The single Destroyed line belongs to the replaced copy, since the second one is still on
    // show.
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "Stars:Destroyed"), 1);
    EXPECT_EQ(Shown(device), second);
}

TEST_F(ScreenManagerTest, APlaceholderStandsInForEachUnauthoredScreenAndIsReportedOncePerId)
{
    // Has to exist before the scene is built, because the placeholder for Start is reported while
    // the first frame opens it.
    engine::LogCapture log;
    // Every device opens Start: with no template for it, ten placeholders and one report.
    manager = &MakeScreenScene({ { "_startScreen", "" }, { "_statsScreen", "" } });
    Frame();
    const std::string startReport = "[ScreenManager] Screens.Start has no template yet; showing a placeholder screen";
    // Ten devices ask for the same id, yet the report appears once: it is remembered per screen id
    // and not per device.
    EXPECT_EQ(CountLines(log, engine::LogLevel::Warning, startReport), 1);
    for (int i = 0; i < DeviceManager::MAX_DEVICE_COUNT; ++i) {
        const Device& device = *manager->GetDevice(i);
        EXPECT_EQ(ScreensOf(device).CurrentScreenID(), Screens::Start);
        EXPECT_EQ(LabelOf(Shown(device)), "placeholder Start");
    }

    Device& device = *manager->GetDevice(0);
    // Stats is opened twice with Start in between. Each opening makes a new placeholder, but the
    // reports must stay at one for either id.
    ScreensOf(device).GoToScreen(Screens::Stats);
    ScreensOf(device).GoToScreen(Screens::Start);
    ScreensOf(device).GoToScreen(Screens::Stats);
    EXPECT_EQ(LabelOf(Shown(device)), "placeholder Stats");
    EXPECT_EQ(
        CountLines(log, engine::LogLevel::Warning, "[ScreenManager] Screens.Stats has no template yet; showing a placeholder screen"), 1);
    EXPECT_EQ(CountLines(log, engine::LogLevel::Warning, startReport), 1);
    EXPECT_EQ(CountLines(log, engine::LogLevel::Error, "was null"), 0);
}

TEST_F(ScreenManagerTest, ThePlaceholderShowsTheCreatureAndTheUnhatchedEgg)
{
    // Only slot 0 gets an egg, which leaves device 1 as the empty slot to compare with.
    PrepareSlot0([](PlayerCreatureData& r) { CreatureDataContainer(r).Init(EggID::Plain); });
    manager = &MakeScreenScene({ { "_starScreen", TemplatePathOf(Screens::Stars) }, { "_homeEggScreen", "" }, { "_startScreen", "" } });
    Frame();
    Device& device = *manager->GetDevice(0);
    AbstractScreen* placeholder = Shown(device);
    ASSERT_EQ(LabelOf(placeholder), "placeholder Home_Egg");
    EXPECT_TRUE(device.CreatureDisplay()->Visible());
    ASSERT_EQ(placeholder->transform().childCount(), 1);
    // Held as a Ref because the egg is checked again after its parent has been destroyed.
    engine::Ref<engine::GameObject> egg(placeholder->transform().GetChild(0).gameObject());
    // The suffix marks an instance of the egg's template, so the placeholder shows a copy of its
    // own.
    EXPECT_EQ(egg->Name(), "Egg_Plain(Clone)");
    // An empty slot's placeholder shows no egg.
    EXPECT_EQ(Shown(*manager->GetDevice(1))->transform().childCount(), 0);

    // Leaving hides the creature again for the next screen to decide, and the egg goes with the copy.
    ScreensOf(device).GoToScreen(Screens::Stars);
    // The creature display belongs to the device and outlives the screen, so leaving has to hide
    // it explicitly, and does so before any frame runs.
    EXPECT_FALSE(device.CreatureDisplay()->Visible());
    // The egg is a child of the left copy and is destroyed with it at the end of this frame.
    Frame();
    EXPECT_FALSE(egg.IsAlive());
}
