/*
 * Tests what a device shows from an unhatched egg to a burial: crack stages, the break into a
 * creature, the move to home, and the screen for a rotten egg or dead creature. A test fills the
 * slot record first and then builds the scene, so the device opens the matching screen by itself.
 * Input goes through simulated key presses and time through stepped frames. Results are read from
 * the screen on show, the animation state, the saved player data, and the recorded sounds and
 * haptic impacts. Those two recordings grow through a test, so a test clears them before a step it
 * wants to judge alone.
 */
#include "tests/screens/home/HomeScreensTest.h"

#include "data/catalogues/EggDatabase.h"
#include "pet/creature/CreatureManager.h"
#include "pet/device/DeviceServices.h"
#include "pet/view/DeviceHaptics.h"
#include "tests/support/OrdinaryQuit.h"
#include "tests/support/SaveWrites.h"

#include <algorithm>

namespace {

// Adds a haptics recorder and the two usual starting points, an egg screen and a failure screen,
// to the shared home screen fixture. Googletest builds a new fixture for each test, so the impact
// list starts empty.
class EggAndFailScreenTest : public HomeScreensTest {
protected:
    void SetUp() override
    {
        HomeScreensTest::SetUp();
        *DeviceHaptics::Backend = [this](DeviceHaptics::Impact impact) { impacts.push_back(impact); };
    }

    // An egg on device 0 under its egg screen.
    HomeEggScreen& OpenEgg(EggID egg = EggID::Plain)
    {
        UnlockSlots(1);
        // The slot is filled before the scene is made, so the device finds the egg when it opens
        // and no test has to navigate to the egg screen.
        PrepareSlot(0, egg);
        MakeHomeScene();
        Frames(2);
        HomeEggScreen* screen = ShownAs<HomeEggScreen>(DeviceAt(0));
        EXPECT_NE(screen, nullptr) << LabelOf(Shown(DeviceAt(0)));
        return *screen;
    }

    // A dead creature on device 0 under its failure screen.
    FailScreen& OpenFail()
    {
        UnlockSlots(1);
        // The death is written through the returned record and saved before the scene exists. The
        // device therefore opens on the failure screen instead of changing over from home.
        PrepareSlot(0, EggID::Plain, CreatureID::Default).failState = CreatureFailState::Dead;
        PlayerData::Save();
        MakeHomeScene();
        Frames(2);
        FailScreen* screen = ShownAs<FailScreen>(DeviceAt(0));
        EXPECT_NE(screen, nullptr) << LabelOf(Shown(DeviceAt(0)));
        return *screen;
    }

    // Presses Center until the egg hatches (its hatcher counts every press).
    void PressUntilHatched(Device& device)
    {
        // The loop stops at the press that hatches the egg, so no surplus press reaches what
        // follows. The upper bound turns an egg that will not hatch into a failed assertion
        // instead of an endless loop.
        for (int i = 0; i < AbstractEggHatcher::PRESSES_TO_HATCH && !CreatureOf(device).HasHatched(); ++i)
            PressCenter();
        ASSERT_TRUE(CreatureOf(device).HasHatched());
    }

    // Revives through the item path, as using the item would, instead of resetting the fail state
    // in the record.
    static void Revive(Device& device) { CreatureOf(device).HandleItemUse({}, ConsumableItemID::Revive); }

    std::vector<DeviceHaptics::Impact> impacts;
};

} // namespace

TEST_F(EggAndFailScreenTest, EachCrackStagePlaysItsAnimationSoundAndImpact)
{
    // One row per hatch state with what entering it must produce. Idle expects empty lists, so a
    // stray sound or impact fails its case too.
    struct Case {
        EggHatchState state;
        EggViewAnimation animation;
        std::vector<std::string> sounds;
        std::vector<DeviceHaptics::Impact> impacts;
    };
    const Case cases[] = {
        { EggHatchState::Idle, EggViewAnimation::Idle, {}, {} },
        { EggHatchState::Crack_1, EggViewAnimation::Crack_1, { "egg_crack_001" }, { DeviceHaptics::Impact::Light } },
        { EggHatchState::Crack_2, EggViewAnimation::Crack_2, { "egg_crack_002" }, { DeviceHaptics::Impact::Medium } },
        { EggHatchState::Crack_3, EggViewAnimation::Crack_3, { "egg_crack_003" }, { DeviceHaptics::Impact::Heavy } },
    };
    HomeEggScreen& screen = OpenEgg();
    ASSERT_NE(screen.Egg(), nullptr);
    for (const Case& entry : cases) {
        SCOPED_TRACE(EnumName(entry.state));
        // Start each case from another state, so that the one played is seen.
        screen.Egg()->PlayAnimation(EggViewAnimation::Dead);
        // Cleared after the Dead animation has been started, so that whatever this preparation
        // records is not counted for the case.
        sounds.clear();
        impacts.clear();
        screen.SetHatchStateAnimation(entry.state);
        EXPECT_TRUE(IsPlaying(screen.Egg()->StateMachine(), EggView::GetAnimationName(entry.animation)));
        EXPECT_EQ(ScreenSounds(), entry.sounds);
        EXPECT_EQ(impacts, entry.impacts);
    }

    // The capture starts after the valid states have been played, so the count below covers just
    // the call with the unknown state.
    engine::LogCapture log;
    sounds.clear();
    impacts.clear();
    screen.Egg()->PlayAnimation(EggViewAnimation::Dead);
    // A value outside the four states above must not stop the screen: it falls back to the Idle
    // animation, stays silent, gives no impact and logs the error twice in this one call.
    screen.SetHatchStateAnimation(static_cast<EggHatchState>(7));
    EXPECT_EQ(CountLines(log, engine::LogLevel::Error, "[HomeEggScreen] HatchState.7 has not been configured!"), 2);
    EXPECT_TRUE(IsPlaying(screen.Egg()->StateMachine(), EggView::GetAnimationName(EggViewAnimation::Idle)));
    EXPECT_TRUE(ScreenSounds().empty());
    EXPECT_TRUE(impacts.empty());
}

TEST_F(EggAndFailScreenTest, PressesCrackAndHatchTheEggWhichBreaksIntoTheCreatureAndOpensHome)
{
    HomeEggScreen& screen = OpenEgg();
    Device& device = DeviceAt(0);
    ASSERT_NE(screen.Hatcher(), nullptr);
    // The creature display stays hidden under the egg and appears once the break is over, as
    // checked further down.
    EXPECT_FALSE(device.CreatureDisplay()->Visible());

    PressUntilHatched(device);
    // The hatcher goes away with the hatch itself, while the egg view stays on to play its break.
    // The two have different lifetimes.
    EXPECT_EQ(screen.Hatcher(), nullptr);
    // Every crack stage was felt on the way, in order.
    EXPECT_EQ(impacts,
        (std::vector<DeviceHaptics::Impact> { DeviceHaptics::Impact::Light, DeviceHaptics::Impact::Medium, DeviceHaptics::Impact::Heavy }));
    // Counted instead of compared as a whole list, because the crack sounds of the earlier presses
    // are in there as well.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "egg_break"), 1);
    EXPECT_TRUE(IsPlaying(screen.Egg()->StateMachine(), EggView::GetAnimationName(EggViewAnimation::Break)));
    EXPECT_TRUE(PlayerData::Data().HasProgressFlag(ProgressFlag::Hatched_A_Zof)) << "flagged with the hatch, before the break";

    // After 2.1 seconds the break is over and the hatch animation is running: the egg view is
    // gone, the creature is visible and input is off.
    Seconds(2.1f);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "egg_to_creature"), 1);
    EXPECT_TRUE(device.CreatureDisplay()->Visible());
    EXPECT_EQ(screen.Egg(), nullptr) << "the egg view is gone";
    EXPECT_FALSE(device.IsInputEnabled()) << "no input while the creature hatches";

    // Waits for the home screen frame by frame, so the test does not depend on the exact length of
    // the hatch animation. After 300 frames it gives up and the check below fails with the label
    // of the screen on show.
    for (int frame = 0; frame < 300 && !ShownAs<HomeScreen>(device); ++frame)
        Frame();
    EXPECT_NE(ShownAs<HomeScreen>(device), nullptr) << LabelOf(Shown(device));
    EXPECT_TRUE(FlagsOn(device));
}

// The first hatch's flag (the next launch's view starts on the device) is written with the hatch: a
// game killed or closed while the egg breaks has it.
TEST_F(EggAndFailScreenTest, AGameKilledOrClosedWhileTheEggBreaksKeepsTheFirstHatchsFlag)
{
    HomeEggScreen& screen = OpenEgg();
    Device& device = DeviceAt(0);
    // Created before the presses, so that the writes made by the hatch are among those it
    // collects.
    SaveWrites writes;
    PressUntilHatched(device);
    Seconds(1);
    // Makes sure the break is still running at one second. With the egg gone, the last write could
    // come from a later step and would prove nothing about the break.
    ASSERT_NE(screen.Egg(), nullptr) << "the egg still breaks";
    ASSERT_FALSE(writes.Writes().empty());
    // The last write so far is what a killed game leaves behind. It is read before the orderly
    // quit below, which is checked separately through the next launch's record.
    const PlayerData killed = SaveWrites::Read(writes.Writes().back());
    EXPECT_TRUE(killed.HasProgressFlag(ProgressFlag::Hatched_A_Zof)) << "killed";

    QuitTheGame(runtime());
    EXPECT_TRUE(NextLaunchRecord().HasProgressFlag(ProgressFlag::Hatched_A_Zof)) << "closed";
}

TEST_F(EggAndFailScreenTest, TheHatchCutShortByADeathGivesTheDeviceItsInputBack)
{
    // Each row ends the hatch from outside in a different way. The lambdas capture nothing, so
    // they convert to plain function pointers and get the device as an argument.
    struct Case {
        const char* name;
        void (*cut)(Device&);
    };
    const Case cases[] = {
        { "died and home asked for",
            [](Device& device) {
                CreatureOf(device).SetAsMurderedAtGraveyard();
                ScreensOf(device).GoToScreen(Screens::Home);
            } },
        { "buried from elsewhere", [](Device& device) { device.HandleCreatureDeath(""); } },
        { "device cleared", [](Device& device) { device.Clear(); } },
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        RestartScene();
        // An empty record replaces what the previous case left in the slot, since each cut changes
        // the creature or the device.
        Slot(0) = PlayerCurrentDevicesData::DeviceData();
        PrepareSlot(0, EggID::Plain);
        MakeHomeScene();
        Frames(2);
        Device& device = DeviceAt(0);
        ASSERT_NE(ShownAs<HomeEggScreen>(device), nullptr) << LabelOf(Shown(device));
        PressUntilHatched(device);
        Seconds(2.1f);
        // The cut has to land while input is off. Otherwise the checks at the end would pass
        // without anything having been given back.
        ASSERT_FALSE(device.IsInputEnabled()) << "the hatch animation runs";
        entry.cut(device);
        Frames(2);
        EXPECT_EQ(ShownAs<HomeEggScreen>(device), nullptr);
        EXPECT_TRUE(device.IsInputEnabled());
        EXPECT_TRUE(device.CanChangeDevice());
    }
}

TEST_F(EggAndFailScreenTest, BadEggDataGoesBackToEggSelectionWithAWarning)
{
    UnlockSlots(1);
    // No egg is put into the slot, so the egg screen requested below finds no usable data.
    MakeHomeScene();
    Frame();
    Device& device = DeviceAt(0);
    engine::LogCapture log;
    ScreensOf(device).GoToScreen(Screens::Home_Egg);
    Frame();
    EXPECT_EQ(LabelOf(Shown(device)), "Egg_Select");
    EXPECT_EQ(CountLines(log, engine::LogLevel::Warning,
                  " Current Creature/Egg data is either not initialized, or invalid type\r\nReturning to Egg Select screen"),
        1);
}

TEST_F(EggAndFailScreenTest, AnEggFoundRottenGoesStraightToTheFailScreenWhichShowsTheDeadEgg)
{
    OpenEgg(EggID::Spotted);
    Device& device = DeviceAt(0);
    // The egg rots after its screen has opened, so the failure is met when the egg screen is asked
    // for again. The request names Home_Egg, yet the failure screen is what shows.
    Slot(0).creatureData.failState = CreatureFailState::RottenEgg;
    ScreensOf(device).GoToScreen(Screens::Home_Egg);
    Frames(2);
    FailScreen* fail = ShownAs<FailScreen>(device);
    ASSERT_NE(fail, nullptr) << LabelOf(Shown(device));
    ASSERT_NE(fail->Egg(), nullptr);
    EXPECT_TRUE(IsPlaying(fail->Egg()->StateMachine(), EggView::GetAnimationName(EggViewAnimation::Dead)));
    EXPECT_EQ(fail->Egg()->transform().GetSiblingIndex(), 0) << "drawn behind the rest of the screen";
    EXPECT_TRUE(fail->Egg()->Muted());
    EXPECT_FALSE(device.CreatureDisplay()->Visible());
}

TEST_F(EggAndFailScreenTest, ABurialTakesThePhotoRaisesTheTombstoneAndFreesTheSlotUnlessTheCreatureIsRevived)
{
    // The moment of the revival decides the path: before the press the screen leaves at once,
    // during the burial the sequence plays out first, and without a revival the creature is
    // buried.
    enum class Revival { Never, BeforePress, DuringBurial };
    struct Case {
        const char* name;
        Revival revival;
        bool buried;
    };
    const Case cases[] = {
        { "not revived", Revival::Never, true },
        { "revived before the press", Revival::BeforePress, false },
        { "revived during the burial", Revival::DuringBurial, false },
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        RestartScene();
        Slot(0) = PlayerCurrentDevicesData::DeviceData();
        // Taken anew in each case, because the buried case adds an entry. Later cases compare with
        // their own starting count and do not depend on the order of the table.
        const int historyBefore = PlayerData::Data().CreatureHistoryData().Count();
        FailScreen& fail = OpenFail();
        Device& device = DeviceAt(0);
        EXPECT_TRUE(device.CreatureDisplay()->Visible()) << "the failed creature shows";
        if (entry.revival == Revival::BeforePress)
            Revive(device);
        sounds.clear();
        PressCenter();
        if (entry.revival == Revival::BeforePress) {
            EXPECT_EQ(ScreenSounds(), std::vector<std::string> { "fail_revive_return" });
            EXPECT_NE(ShownAs<HomeScreen>(device), nullptr) << LabelOf(Shown(device));
            // A revival before the press starts no burial, so the checks on its state, timing and
            // sounds do not apply to this case.
            continue;
        }
        ASSERT_EQ(fail.CurrentState(), FailScreen::State::Continuing);
        if (entry.revival == Revival::DuringBurial) {
            // A few frames go by first, so the revival falls inside the running burial and not on
            // the frame of the press.
            Frames(3);
            Revive(device);
        }
        // Four seconds cover the whole burial and the change to the next screen, for the buried
        // and the revived creature alike.
        Seconds(4.f);
        if (entry.buried) {
            EXPECT_NE(ShownAs<StartScreen>(device), nullptr) << LabelOf(Shown(device));
            EXPECT_FALSE(CreatureOf(device).IsInitialized()) << "the slot starts again";
            // The new entry goes to the end, so the old count is also its index: with 2 entries
            // before, the count becomes 3 and the new one is read at index 2.
            ASSERT_EQ(PlayerData::Data().CreatureHistoryData().Count(), historyBefore + 1);
            EXPECT_EQ(PlayerData::Data().GetCreatureHistoryAtIndex(historyBefore)->PhotoPath(), "")
                << "the test device's history camera writes no photo";
            const std::vector<std::string> expected { "fail_tombstone", "fail_end" };
            EXPECT_EQ(ScreenSounds(), expected);
        } else {
            EXPECT_NE(ShownAs<HomeScreen>(device), nullptr) << LabelOf(Shown(device));
            EXPECT_TRUE(CreatureOf(device).IsInitialized());
            EXPECT_FALSE(CreatureOf(device).HasFailed());
            EXPECT_EQ(PlayerData::Data().CreatureHistoryData().Count(), historyBefore);
            // The burial ran to its end before it found the creature alive.
            EXPECT_EQ(ScreenSounds(), (std::vector<std::string> { "fail_tombstone", "fail_end", "fail_revive_return" }));
        }
    }
}

TEST_F(EggAndFailScreenTest, TheTombstoneIsHiddenUntilTheBurialRaisesIt)
{
    FailScreen& fail = OpenFail();
    const engine::Animator* tombstone = fail.gameObject().GetComponentInChildren<engine::Animator>(true);
    ASSERT_NE(tombstone, nullptr);
    // A second without input shows that time alone does not raise the tombstone.
    Seconds(1.f);
    EXPECT_TRUE(IsPlaying(tombstone, "hidden"));
    PressCenter();
    // Stops on the first frame in which "in" plays, so the check below cannot come too late and
    // miss the state. After 30 frames without it the check fails.
    for (int frame = 0; frame < 30 && !IsPlaying(tombstone, "in"); ++frame)
        Frame();
    EXPECT_TRUE(IsPlaying(tombstone, "in"));
}

TEST_F(EggAndFailScreenTest, TheBackKeyReturnsARevivedCreatureHomeButDoesNotBuryADeadOne)
{
    FailScreen& fail = OpenFail();
    Device& device = DeviceAt(0);
    Press(engine::input::KeyCode::Escape);
    // Comparing with the same object shows that the screen was neither left nor opened again, and
    // the Init state shows that no burial began.
    EXPECT_EQ(ShownAs<FailScreen>(device), &fail);
    EXPECT_EQ(fail.CurrentState(), FailScreen::State::Init);
    Revive(device);
    // The same key now leads home, so the revival alone makes the difference.
    Press(engine::input::KeyCode::Escape);
    EXPECT_NE(ShownAs<HomeScreen>(device), nullptr) << LabelOf(Shown(device));
}
