/*
 * Tests the home screen: which variant opens for a creature's state, how the icon menu moves and
 * leads on, when icons dim or blink, and what becomes of a press around a screen change. Tests
 * write to the slot's creature record, sometimes while the screen is open, and then step frames so
 * that the device can react. Screens are replaced, not reused, when home is opened again. A test
 * therefore fetches the screen and its icons again after navigating, and compares screen pointers
 * where it matters whether the screen stayed.
 */
#include "tests/screens/home/HomeScreensTest.h"

#include "data/catalogues/CreatureDatabase.h"
#include "data/catalogues/CreatureProperties.h"
#include "pet/device/DeviceServices.h"
#include "screens/widgets/ScreenCursor.h"

#include <algorithm>

namespace {

// Adds menu lookups and creature states to the shared fixture. Icons are found by the screen they
// lead to, so most checks do not depend on an icon's position.
class HomeScreenTest : public HomeScreensTest {
protected:
    // The icons' screens in menu order.
    static std::vector<Screens> MenuOf(const HomeScreen& home)
    {
        // An empty icon entry becomes Screens::None instead of being skipped, so the other entries
        // keep their index and a comparison with the expected menu fails visibly.
        std::vector<Screens> menu;
        for (const auto& icon : home.Icons())
            menu.push_back(icon ? icon->Screen() : Screens::None);
        return menu;
    }

    // Gives null when no icon leads to that screen. The pointer refers to an icon of this
    // particular home screen, so look it up again after the screen has been replaced.
    static HomeScreenIcon* IconFor(const HomeScreen& home, Screens screen)
    {
        for (const auto& icon : home.Icons())
            if (icon && icon->Screen() == screen)
                return icon.Get();
        return nullptr;
    }

    // A hatched creature on device 0 (and on device 1 when asked), the home screen shown.
    HomeScreen& OpenHome(int devices = 1)
    {
        UnlockSlots(std::max(devices, 1));
        for (int i = 0; i < devices; ++i)
            PrepareSlot(i, EggID::Plain, CreatureID::Default);
        // The scene comes after the records, so each prepared device opens directly on its home
        // screen.
        MakeHomeScene();
        Frames(2);
        HomeScreen* home = ShownAs<HomeScreen>(DeviceAt(0));
        EXPECT_NE(home, nullptr) << LabelOf(Shown(DeviceAt(0)));
        return *home;
    }

    // Every care value at its worst: the good ones empty, the bad ones full.
    static void Neglect(PlayerCreatureData& record)
    {
        for (CreatureStat stat : { CreatureStat::Fun, CreatureStat::Care, CreatureStat::Fullness })
            record.GetTimedValue(stat)->SetValue(0);
        for (CreatureStat stat : { CreatureStat::Filth, CreatureStat::Bladder, CreatureStat::Fatigue })
            record.GetTimedValue(stat)->SetValue(1);
    }

    static void MakeGrown(PlayerCreatureData& record)
    {
        const CreatureProperties* species = CreatureDatabase::Instance()->GetCreature(record.creatureID);
        ASSERT_NE(species, nullptr);
        // Sets exactly the required amount and no more, so the tests that use it also show that
        // reaching the threshold is enough.
        record.experience = species->ExperienceRequiredToComplete();
        PlayerData::Save();
    }

    static const ScreenCursor* CursorOf(const HomeScreen& home) { return home.gameObject().GetComponentInChildren<ScreenCursor>(true); }
};

} // namespace

TEST_F(HomeScreenTest, TheHomeRuleOpensTheVariantForTheCreaturesStateAndReportsHome)
{
    // Each row changes the record of a healthy, hatched, awake creature. The rotten egg is both
    // unhatched and failed and must show the failure screen, so failure takes precedence over the
    // egg.
    struct Case {
        const char* name;
        void (*prepare)(PlayerCreatureData&);
        std::string expected;
    };
    const Case cases[] = {
        { "dead", [](PlayerCreatureData& record) { record.failState = CreatureFailState::Dead; }, "fail" },
        { "rotten egg",
            [](PlayerCreatureData& record) {
                record.isHatched = false;
                record.failState = CreatureFailState::RottenEgg;
            },
            "fail" },
        { "egg", [](PlayerCreatureData& record) { record.isHatched = false; }, "egg" },
        { "idle love due", [](PlayerCreatureData& record) { record.SetIdleLoveDate(DateTime::Now().AddHours(-1)); }, "IdleLove" },
        { "asleep",
            [](PlayerCreatureData& record) {
                record.SetIdleLoveDate(DateTime::Now().AddHours(5));
                record.currentActivity = CreatureActivity::Sleeping;
            },
            "Sleep" },
        { "awake", [](PlayerCreatureData& record) { record.SetIdleLoveDate(DateTime::Now().AddHours(5)); }, "home" },
    };
    HomeScreen& home = OpenHome();
    (void)home;
    Device& device = DeviceAt(0);
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        PlayerCreatureData& record = Slot(0).creatureData;
        // Undoes what earlier rows changed, except for the idle love date. "idle love due" leaves
        // that an hour in the past, which is why the asleep and awake rows move it five hours
        // ahead themselves.
        record.failState = CreatureFailState::None;
        record.isHatched = true;
        record.currentActivity = CreatureActivity::None;
        entry.prepare(record);
        ScreensOf(device).GoToScreen(Screens::Home);
        // Read straight after the request with no frame in between, so the variant must already be
        // chosen within the call.
        AbstractScreen* shown = Shown(device);
        std::string label = LabelOf(shown);
        // Three variants are recognised by their class. The others keep the text from LabelOf,
        // such as "Sleep".
        if (dynamic_cast<FailScreen*>(shown))
            label = "fail";
        else if (dynamic_cast<HomeEggScreen*>(shown))
            label = "egg";
        else if (dynamic_cast<HomeScreen*>(shown))
            label = "home";
        EXPECT_EQ(label, entry.expected);
        // Whichever variant shows, the current screen is still reported as Home, not as the
        // variant's own ID.
        EXPECT_EQ(ScreensOf(device).CurrentScreenID(), Screens::Home);
        Frame();
    }
}

TEST_F(HomeScreenTest, TheMenuRunsAlongTheUpperRowThenTheLowerRowAndWrapsBothWays)
{
    HomeScreen& home = OpenHome();
    const std::vector<Screens> menu { Screens::Care, Screens::Hygiene, Screens::Poop, Screens::Sleep, Screens::Stats, Screens::Stars,
        Screens::Map };
    ASSERT_EQ(MenuOf(home), menu);

    // From each icon, Right and Left select these.
    struct Step {
        int from;
        int right;
        int left;
    };
    // Covers both ends and two icons in the middle. Left from 0 wraps to 6, and Right from 6 wraps
    // to 0.
    const Step steps[] = { { 0, 1, 6 }, { 3, 4, 2 }, { 4, 5, 3 }, { 6, 0, 5 } };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.from);
        home.SetIconIndex(step.from);
        PressRight();
        EXPECT_EQ(home.IconIndex(), step.right);
        EXPECT_EQ(CursorOf(home)->Position(), glm::vec2(home.Icons()[step.right]->transform().localPosition()));
        // Set back first, because the Right press has already moved the selection away from the
        // step's starting icon.
        home.SetIconIndex(step.from);
        PressLeft();
        EXPECT_EQ(home.IconIndex(), step.left);
        EXPECT_EQ(CursorOf(home)->Position(), glm::vec2(home.Icons()[step.left]->transform().localPosition()));
    }
    // Four steps with two presses each give eight sounds. The list was not cleared, so this also
    // shows that setting the index directly makes no sound.
    EXPECT_EQ(ScreenSounds(), std::vector<std::string>(8, "ui_next"));

    // An icon switched off leaves the menu; the others keep their order.
    IconFor(home, Screens::Poop)->gameObject().SetActive(false);
    // Builds the menu again without the inactive icon. The indexes close up: Sleep moves from 3 to
    // 2 and Map from 6 to 5.
    home.SetupIcons();
    EXPECT_EQ(MenuOf(home),
        (std::vector<Screens> { Screens::Care, Screens::Hygiene, Screens::Sleep, Screens::Stats, Screens::Stars, Screens::Map }));
}

TEST_F(HomeScreenTest, EachIconLeadsToItsScreenAndRecordsTheVisit)
{
    struct Case {
        int index;
        Screens opened;
        std::string label;
    };
    // Index 5, the stars icon, is left out because it opens nothing for a creature that is not
    // grown. It has a test of its own.
    const Case cases[] = {
        { 0, Screens::Care, "placeholder Care" },
        { 1, Screens::Hygiene, "placeholder Hygiene" },
        { 2, Screens::Poop, "placeholder Poop" },
        { 3, Screens::Sleep, "Sleep" },
        { 4, Screens::Stats, "placeholder Stats" },
        { 6, Screens::Map, "placeholder Map" },
    };
    OpenHome();
    Device& device = DeviceAt(0);
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.label);
        // The previous case ended on another screen, so home is opened again. That makes a new
        // screen object, which is fetched below.
        ScreensOf(device).GoToScreen(Screens::Home_Default);
        Frame();
        HomeScreen* home = ShownAs<HomeScreen>(device);
        ASSERT_NE(home, nullptr);
        home->SetIconIndex(entry.index);
        sounds.clear();
        PressCenter();
        EXPECT_EQ(ScreensOf(device).CurrentScreenID(), entry.opened);
        EXPECT_EQ(LabelOf(Shown(device)), entry.label);
        EXPECT_TRUE(PlayerData::Data().HasHomeScreenBeenVisited(entry.opened));
        EXPECT_EQ(ScreenSounds(), std::vector<std::string> { "ui_confirm" });
    }
}

TEST_F(HomeScreenTest, TheStarsIconIsDimmedUntilTheCreatureIsGrownAndThenBlinksAndLeadsToTheTradeIn)
{
    HomeScreen& young = OpenHome();
    Device& device = DeviceAt(0);
    HomeScreenIcon* stars = IconFor(young, Screens::Stars);
    ASSERT_NE(stars, nullptr);
    EXPECT_FALSE(stars->Active());
    EXPECT_FALSE(stars->Flashing());
    // A blinking icon is full for 0.7 s, dimmed until 1.4 s and then full again. Finding the
    // dimmed value at 1.5 s shows that this one does not blink.
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(stars->Alpha(), HomeScreenIcon::ALPHA_INACTIVE);
    EXPECT_FLOAT_EQ(IconFor(young, Screens::Care)->Alpha(), HomeScreenIcon::ALPHA_ACTIVE);

    young.SetIconIndex(5);
    sounds.clear();
    PressCenter();
    EXPECT_EQ(ScreenSounds(), std::vector<std::string> { "ui_unable" });
    EXPECT_EQ(ShownAs<HomeScreen>(device), &young) << "a dimmed stars icon stays on the home screen";

    MakeGrown(Slot(0).creatureData);
    // Opens home again so that a new screen is set up with the creature now grown.
    ScreensOf(device).GoToScreen(Screens::Home_Default);
    Frame();
    HomeScreen* grown = ShownAs<HomeScreen>(device);
    ASSERT_NE(grown, nullptr);
    // The earlier pointer belonged to the icon of the replaced screen.
    stars = IconFor(*grown, Screens::Stars);
    EXPECT_TRUE(stars->Active());
    EXPECT_TRUE(stars->Flashing());
    // The blink: full for 0.7 s, dimmed for 0.7 s, over and over.
    std::vector<float> seen;
    // Records a value only when it changes. Over 2.5 s the changes come at about 0.7, 1.4 and 2.1
    // s, which gives four values. The next would come at 2.8 s, after the loop.
    for (int frame = 0; frame < static_cast<int>(2.5f / FrameDelta); ++frame) {
        Frame();
        if (seen.empty() || seen.back() != stars->Alpha())
            seen.push_back(stars->Alpha());
    }
    EXPECT_EQ(seen,
        (std::vector<float> {
            HomeScreenIcon::ALPHA_ACTIVE, HomeScreenIcon::ALPHA_INACTIVE, HomeScreenIcon::ALPHA_ACTIVE, HomeScreenIcon::ALPHA_INACTIVE }));
    // No index is set on this screen: it opened on the stars icon, which was selected on the
    // screen before it.
    PressCenter();
    EXPECT_EQ(LabelOf(Shown(device)), "Stars");
}

TEST_F(HomeScreenTest, TheStatsIconBlinksExactlyWhileTheCreatureIsSadEvenOnAnUnfocusedDevice)
{
    OpenHome(2);
    Device& unfocused = DeviceAt(1);
    // Guards the point of the test: the second device must be without focus while its icon is
    // watched.
    ASSERT_FALSE(unfocused.IsActive());
    HomeScreen* home = ShownAs<HomeScreen>(unfocused);
    ASSERT_NE(home, nullptr);
    HomeScreenIcon* stats = IconFor(*home, Screens::Stats);
    EXPECT_FALSE(stats->Flashing());

    struct Step {
        CreatureMood mood;
        bool flashing;
    };
    // Sad comes twice, so the blinking must be able to start again after it has stopped. Happy and
    // Neutral are the two ways out of it.
    for (const Step step : { Step { CreatureMood::Sad, true }, Step { CreatureMood::Happy, false }, Step { CreatureMood::Sad, true },
             Step { CreatureMood::Neutral, false } }) {
        // The mood is written straight into the record, and a single frame must be enough for the
        // open screen to follow.
        Slot(1).creatureData.Happiness = step.mood;
        Frame();
        EXPECT_EQ(stats->Flashing(), step.flashing) << EnumName(step.mood);
        EXPECT_EQ(ShownAs<HomeScreen>(unfocused), home) << "the screen is not reopened";
    }
}

TEST_F(HomeScreenTest, ASadCreatureFoundOnOpeningBlinksItsStatsIcon)
{
    UnlockSlots(1);
    PlayerCreatureData& record = PrepareSlot(0, EggID::Plain, CreatureID::Default);
    // The mood is not set here but has to result from the care values. They are saved before the
    // scene is made, so home opens on a creature that is already neglected.
    Neglect(record);
    PlayerData::Save();
    MakeHomeScene();
    Frames(3);
    HomeScreen* home = ShownAs<HomeScreen>(DeviceAt(0));
    ASSERT_NE(home, nullptr);
    // Checks that the neglect did make the creature sad, so that a failure after this line points
    // to the icon and not to the preparation.
    ASSERT_EQ(CreatureOf(DeviceAt(0)).Happiness(), CreatureMood::Sad);
    EXPECT_TRUE(IconFor(*home, Screens::Stats)->Flashing());
}

TEST_F(HomeScreenTest, EachDeviceReopensItsHomeOnTheIconLastChosenThere)
{
    OpenHome(2);
    Device& first = DeviceAt(0);
    HomeScreen* home = ShownAs<HomeScreen>(first);
    // Six steps from icon 0 reach icon 6 without wrapping. The presses go to the focused device,
    // the first one.
    for (int i = 0; i < 6; ++i)
        PressRight();
    ASSERT_EQ(home->IconIndex(), 6);
    PressCenter();
    ASSERT_EQ(ScreensOf(first).CurrentScreenID(), Screens::Map);

    ScreensOf(first).GoToScreen(Screens::Home);
    Frame();
    home = ShownAs<HomeScreen>(first);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->IconIndex(), 6);
    EXPECT_EQ(IconFor(*home, Screens::Map), home->Icons()[6].Get());
    EXPECT_EQ(CursorOf(*home)->Position(), glm::vec2(home->Icons()[6]->transform().localPosition()));

    HomeScreen* other = ShownAs<HomeScreen>(DeviceAt(1));
    ASSERT_NE(other, nullptr);
    // The second device still stands on its first icon, so the last choice is kept per device and
    // not shared.
    EXPECT_EQ(other->IconIndex(), 0);
    EXPECT_EQ(CursorOf(*other)->Position(), glm::vec2(other->Icons()[0]->transform().localPosition()));
}

TEST_F(HomeScreenTest, ACreatureThatDiesWhileHomeShowsOpensTheFailScreenOnTheNextFrame)
{
    OpenHome(2);
    // The second device has no focus, so the loop shows that a death is noticed with and without
    // it. Nothing asks for another screen: the change comes from the frame alone.
    for (int device = 0; device < 2; ++device) {
        SCOPED_TRACE(device);
        Slot(device).creatureData.failState = CreatureFailState::Dead;
        Frame();
        EXPECT_NE(ShownAs<FailScreen>(DeviceAt(device)), nullptr) << LabelOf(Shown(DeviceAt(device)));
    }
}

TEST_F(HomeScreenTest, TheFirstHomeVisitPlaysTheWelcomeAndTheNextOneReadiesThePhoneAndGoals)
{
    std::vector<TextMessageID> played;
    *DeviceServices::PlayMessageOnce = [&played](TextMessageID id) {
        // Stands in for the message player and must be in place before home first opens. It
        // refuses a message that was viewed before, and lets one message through until the list is
        // cleared. Marking the message as viewed is what keeps the welcome from playing on the
        // second visit.
        if (PlayerData::Data().HasTextMessageBeenViewed(id) || !played.empty())
            return false;
        played.push_back(id);
        PlayerData::Data().RegisterTextMessageViewed(id);
        return true;
    };
    OpenHome();
    Device& device = DeviceAt(0);
    EXPECT_EQ(played, std::vector<TextMessageID> { TextMessageID::Tutorial_Device_Home_Start });
    // On the first visit the welcome plays and these flags stay unset. They follow on the next
    // visit, when no message plays.
    EXPECT_FALSE(PlayerData::Data().HasProgressFlag(ProgressFlag::Ready_For_Phone));
    EXPECT_FALSE(PlayerData::Data().HasProgressFlag(ProgressFlag::Ready_For_Goal_List));

    played.clear();
    ScreensOf(device).GoToScreen(Screens::Home_Default);
    Frame();
    EXPECT_TRUE(played.empty()) << "the welcome plays once";
    for (ProgressFlag flag : { ProgressFlag::Ready_For_Phone, ProgressFlag::Ready_For_Goal_List, ProgressFlag::Ready_For_Device_Buttons })
        EXPECT_TRUE(PlayerData::Data().HasProgressFlag(flag)) << EnumName(flag);
}

namespace {

// Opens the device's home screen again in its next frame update: a screen change that comes from
// elsewhere than the screen's own reading of the buttons (a routine's end, a timer, the HUD).
class HomeReopener : public AbstractBehaviour {
public:
    // Without a device a pending request is dropped and nothing is opened.
    Device* device = nullptr;
    // Set by the test to ask for one reopening in the next frame update.
    bool pending = false;

protected:
    void OnFrame() override
    {
        AbstractBehaviour::OnFrame();
        // The exchange clears the request as it reads it, so one request gives one reopening.
        // Whether this runs before or after the home screen reads the buttons depends on which of
        // the two objects was made first.
        if (std::exchange(pending, false) && device)
            device->Screen()->GoToScreen(Screens::Home);
    }
};

} // namespace

// A press that goes down in the very frame the screen is replaced belongs to the new screen when the
// old one never read it, and is not read twice when it did; presses in the frames after reach the new
// screen as well.
TEST_F(HomeScreenTest, APressInTheFrameOfAScreenChangeIsKeptAndReadOnce)
{
    OpenHome();
    Device& device = DeviceAt(0);
    // Made before every later home screen, so it replaces one before it reads.
    auto& before = engine::GameObject::Create("Reopener before").AddComponent<HomeReopener>();
    before.device = &device;

    struct Case {
        const char* name;
        bool reopenedBeforeTheScreenReads;
        int framesBetween; // between the change and the press; -1: the press in the change's frame
    };
    const Case cases[] = {
        { "replaced before it read the press", true, -1 },
        { "replaced after it read the press", false, -1 },
        { "pressed in the new screen's first frame", true, 0 },
        { "pressed two frames after the change", true, 2 },
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        // Each case starts with a fresh home screen. It is made after the first reopener, which
        // therefore updates ahead of it.
        ScreensOf(device).GoToScreen(Screens::Home);
        Frame();
        HomeScreen* home = ShownAs<HomeScreen>(device);
        ASSERT_NE(home, nullptr);
        home->SetIconIndex(0);
        HomeReopener* reopener = &before;
        if (!entry.reopenedBeforeTheScreenReads) {
            // Made after this home screen, so it replaces it once it has read.
            reopener = &engine::GameObject::Create("Reopener after").AddComponent<HomeReopener>();
            reopener->device = &device;
        }
        // The request is carried out in the next frame stepped, which is either the frame of the
        // press or one of those stepped before it.
        reopener->pending = true;
        // The extra frame is the one in which the change happens. With 0, one frame makes the
        // change and the press falls in the next; with 2, three frames pass before the press. With
        // -1 nothing is stepped, so change and press share a frame.
        if (entry.framesBetween >= 0)
            Frames(entry.framesBetween + 1);
        PressRight();
        // A few more frames give a second reading of the same press the time to show up in the
        // index.
        Frames(3);
        HomeScreen* now = ShownAs<HomeScreen>(device);
        ASSERT_NE(now, nullptr);
        EXPECT_NE(now, home) << "the screen was replaced";
        // Starting from icon 0, a lost press would leave 0 and a press read by both screens would
        // give 2.
        EXPECT_EQ(now->IconIndex(), 1) << "one press, one step";
        // This reopener runs after the screen just for the present case. Later home screens are
        // made after it, which would turn the order round.
        if (!entry.reopenedBeforeTheScreenReads)
            engine::Destroy(reopener->gameObject());
    }
}
