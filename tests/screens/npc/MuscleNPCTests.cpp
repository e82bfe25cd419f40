/*
 * Checks the greeting and the costumes of an NPC placed on a device's main panel, with key presses
 * fed through a scripted input backend. Most tests start PlayGreeting, let SecondsUntilDone run
 * frames until the routine ends, and compare the time taken and the "ui_unable" sounds with an
 * unskipped greeting. The progress flag Muscle_NPC_Viewed decides whether a press may cut the
 * greeting short, so tests about skipping set it first.
 */
#include "tests/screens/ScreenSceneTest.h"

#include "engine/input/ScriptedInputBackend.h"
#include "foundation/audio/AudioQueries.h"
#include "screens/npc/MuscleNPC.h"

#include <algorithm>

namespace {

// Two devices exist, so a greeting can also run on the one without focus.
class MuscleNPCTest : public ScreenSceneTest {
protected:
    void SetUp() override
    {
        ScreenSceneTest::SetUp();
        UnlockSlots(2);
        manager = &MakeScreenScene();
        Frame();
        // The backend is not owned here. Press needs it, so it is installed before a test body
        // runs.
        keys = &engine::input::ScriptedInputBackend::Install();
    }

    Device& DeviceAt(int index) { return *manager->GetDevice(index); }

    // Adds another NPC under the device's main panel on each call and leaves earlier ones in
    // place.
    MuscleNPC& MakeNPC(int device, MuscleCostume costume = MuscleCostume::Nurse)
    {
        MuscleNPC* npc = MuscleNPC::Create(ScreensOf(DeviceAt(device)).MainPanel()->transform(), costume);
        EXPECT_NE(npc, nullptr);
        return *npc;
    }

    // Takes two frames, one with the key down and one with it up, so that the next call is a new
    // press rather than a held key.
    void Press()
    {
        keys->KeyDown(engine::input::KeyCode::UpArrow);
        Frame();
        keys->KeyUp(engine::input::KeyCode::UpArrow);
        Frame();
    }

    int Count(const std::string& sound) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound)); }

    // Seconds of frames until the routine ends, pressing Center every `pressEvery` frames (0: never);
    // `limit` seconds at most.
    float SecondsUntilDone(engine::RoutineHandle greeting, int pressEvery = 0, float limit = 10)
    {
        float seconds = 0;
        int frame = 0;
        while (greeting.IsRunning() && seconds < limit) {
            // The frame counter moves only while pressing is on. With pressEvery at 6, five plain
            // frames are followed by one press.
            if (pressEvery > 0 && ++frame % pressEvery == 0) {
                Press();
                // Press runs two frames by itself, so both are added to the measured time.
                seconds += 2 * FrameDelta;
            } else {
                Frame();
                seconds += FrameDelta;
            }
        }
        // A result at or above the limit can mean that the routine is still running.
        return seconds;
    }

    // About 2.58 seconds. Time is measured in whole frames, so the tests accept one frame less.
    static constexpr float UNSKIPPED_SECONDS = 0.25f + 8.f / 6.f + 1.f;

    DeviceManager* manager = nullptr;
    engine::input::ScriptedInputBackend* keys = nullptr;
};

} // namespace

TEST_F(MuscleNPCTest, TheFirstGreetingCannotBeSkippedAndRecordsTheMeeting)
{
    MuscleNPC& npc = MakeNPC(0);
    // The flag has to be unset, or this would be a later greeting that a press may end.
    ASSERT_FALSE(PlayerData::Data().HasProgressFlag(ProgressFlag::Muscle_NPC_Viewed));
    // Drops the sounds made during setup, so the counts below cover the greeting alone.
    sounds.clear();
    const float seconds = SecondsUntilDone(npc.PlayGreeting(), 6);
    EXPECT_GE(seconds, UNSKIPPED_SECONDS - FrameDelta) << "presses cut a first greeting short";
    // The upper bound catches presses that prolong or restart the greeting instead of being
    // ignored.
    EXPECT_LT(seconds, UNSKIPPED_SECONDS + 0.3f);
    EXPECT_EQ(Count("ui_unable"), 1) << "only the greeting's own end";
    EXPECT_TRUE(Saved().HasProgressFlag(ProgressFlag::Muscle_NPC_Viewed));
    EXPECT_FALSE(npc.IsWatchingForSkip());
}

TEST_F(MuscleNPCTest, ALaterGreetingEndsAtTheFirstPress)
{
    // Marks the meeting as having happened, which is what makes this greeting skippable.
    PlayerData::Data().SetProgressFlag(ProgressFlag::Muscle_NPC_Viewed);
    MuscleNPC& npc = MakeNPC(0);
    engine::RoutineHandle greeting = npc.PlayGreeting();
    // Gets the greeting under way, so that the press interrupts it in the middle.
    Frames(15);
    ASSERT_TRUE(greeting.IsRunning());
    EXPECT_TRUE(npc.IsWatchingForSkip());
    sounds.clear();
    Press();
    // One frame on top of the two in Press, by which time the routine must have ended.
    Frame();
    EXPECT_FALSE(greeting.IsRunning());
    EXPECT_EQ(Count("ui_unable"), 2) << "the watcher's and the greeting's end";
    EXPECT_FALSE(npc.IsWatchingForSkip());
}

TEST_F(MuscleNPCTest, APressAfterTheGreetingPlaysNoRefusal)
{
    PlayerData::Data().SetProgressFlag(ProgressFlag::Muscle_NPC_Viewed);
    MuscleNPC& npc = MakeNPC(0);
    sounds.clear();
    // No presses are sent, so the greeting runs its full length and has to stop its watcher
    // itself.
    const float seconds = SecondsUntilDone(npc.PlayGreeting());
    EXPECT_GE(seconds, UNSKIPPED_SECONDS - FrameDelta);
    ASSERT_EQ(Count("ui_unable"), 1);
    EXPECT_FALSE(npc.IsWatchingForSkip()) << "the watcher outlived its greeting";
    for (int i = 0; i < 3; ++i)
        Press();
    // A watcher still running would answer one of the three presses with another sound.
    EXPECT_EQ(Count("ui_unable"), 1) << "a press on the screen after the greeting was refused";
}

TEST_F(MuscleNPCTest, OnlyTheDevicesOwnButtonsSkip)
{
    // Skipping has to be allowed here, or the greeting would run in full for the wrong reason.
    PlayerData::Data().SetProgressFlag(ProgressFlag::Muscle_NPC_Viewed);
    struct SkipCase {
        const char* name;
        int device;
        bool inputEnabled;
    };
    // Each case takes away one condition alone: device 1 accepts input but lacks focus, and device
    // 0 has focus but its input is off.
    const SkipCase cases[] = {
        { "an unfocused device", 1, true },
        { "the focused device with its input off", 0, false },
    };
    for (const SkipCase& skip : cases) {
        SCOPED_TRACE(skip.name);
        DeviceAt(skip.device).SetInputEnabled(skip.inputEnabled);
        MuscleNPC& npc = MakeNPC(skip.device);
        sounds.clear();
        const float seconds = SecondsUntilDone(npc.PlayGreeting(), 4);
        EXPECT_GE(seconds, UNSKIPPED_SECONDS - FrameDelta);
        EXPECT_EQ(Count("ui_unable"), 1);
        // Undoes the case's setting, so that it does not carry over.
        DeviceAt(skip.device).SetInputEnabled(true);
    }
}

TEST_F(MuscleNPCTest, TheGreetingWaitsForARunningTextMessage)
{
    // The hook below captures this local by reference, so the test has to clear the hook before it
    // returns.
    bool messageRunning = true;
    *AudioQueries::IsTextMessageRunning = [&] { return messageRunning; };
    MuscleNPC& npc = MakeNPC(0);
    engine::RoutineHandle greeting = npc.PlayGreeting();
    Frames(150);
    EXPECT_TRUE(greeting.IsRunning());
    // Waiting does not count as a meeting: the flag is set only once the greeting has been able to
    // run.
    EXPECT_FALSE(PlayerData::Data().HasProgressFlag(ProgressFlag::Muscle_NPC_Viewed));
    messageRunning = false;
    const float seconds = SecondsUntilDone(greeting);
    // Timing starts when the message ends, so the frames spent waiting must not shorten the
    // greeting.
    EXPECT_GE(seconds, UNSKIPPED_SECONDS - FrameDelta);
    EXPECT_TRUE(PlayerData::Data().HasProgressFlag(ProgressFlag::Muscle_NPC_Viewed));
    *AudioQueries::IsTextMessageRunning = nullptr;
}

TEST_F(MuscleNPCTest, EachCostumeShowsItsOwnOutfitOnly)
{
    const std::pair<MuscleCostume, const char*> cases[] = {
        { MuscleCostume::None, "" },
        { MuscleCostume::Nurse, "Costume_Nurse" },
        { MuscleCostume::Chef, "Costume_Chef" },
        { MuscleCostume::Gamer, "Costume_Gamer" },
        { MuscleCostume::Smart, "Costume_Smart" },
    };
    const char* outfits[] = { "Costume_Nurse", "Costume_Chef", "Costume_Gamer", "Costume_Smart" };
    MuscleNPC& npc = MakeNPC(0, MuscleCostume::Chef);
    EXPECT_TRUE(npc.IsVisible());
    EXPECT_TRUE(npc.ShowBackground());
    for (const auto& [costume, shown] : cases) {
        SCOPED_TRACE(EnumName(costume));
        // The same NPC is reused, so each change has to switch the previous outfit off as well as
        // the new one on.
        npc.SetCostume(costume);
        for (const char* outfit : outfits) {
            const engine::Transform* child = npc.transform().Find(outfit);
            ASSERT_NE(child, nullptr) << outfit;
            EXPECT_EQ(child->gameObject().activeSelf(), std::string(outfit) == shown) << outfit;
        }
    }

    engine::LogCapture log;
    // 15 is outside the named costumes. Besides logging the error, the call has to hide the outfit
    // left over from the last case.
    npc.SetCostume(static_cast<MuscleCostume>(15));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[MuscleNPC] MuscleCostume.15 has not been configured"));
    for (const char* outfit : outfits)
        EXPECT_FALSE(npc.transform().Find(outfit)->gameObject().activeSelf()) << outfit;

    // Both properties were true after creation, so these checks show that the setters really
    // change them.
    npc.SetIsVisible(false);
    npc.SetShowBackground(false);
    EXPECT_FALSE(npc.IsVisible());
    EXPECT_FALSE(npc.ShowBackground());
}
