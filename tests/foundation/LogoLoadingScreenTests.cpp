/*
 * Takes the logo loading screen through its states and checks when it lets the load finish and
 * what it does to the master volume. Tests spawn the screen from its packaged template, report
 * progress and completion as a scene loader would, and advance frames between the calls. The order
 * matters: loading, ready, activation, complete. The volume is read from the shared game mixer,
 * before and after the screen has gone.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/RegisterTypes.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/core/RegisterTypes.h"
#include "foundation/audio/RegisterAudioTypes.h"
#include "foundation/audio/ZofZofAudioManager.h"
#include "foundation/core/RegisterFoundationTypes.h"
#include "foundation/scenes/ZofZofLoadingScreen.h"
#include "foundation/settings/SettingsData.h"
#include "tests/support/RuntimeTest.h"

namespace {

using State = LoadingScreen::State;

class LogoLoadingScreenTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        RegisterAudioTypes();
        RegisterFoundationTypes();
        // Stands in for real sound output, so the audio components can run in a test.
        engine::audio::RecordingAudioBackend::Install();
    }

    static engine::audio::AudioMixer& Mixer() { return *engine::audio::AudioMixer::Load("Audio/GameMixer"); }
    // A parameter the mixer doesn't have reads as 999, so a wrong name fails the checks for 0
    // instead of passing as the normal level.
    static float Master() { return Mixer().GetFloat(ZofZofAudioManager::VOLUME_MASTER_NAME).value_or(999.f); }

    ZofZofLoadingScreen& Spawn()
    {
        const engine::GameObject* prototype = engine::Templates::Load(ZofZofLoadingScreen::LOADING_SCREEN_PATH);
        EXPECT_NE(prototype, nullptr);
        auto* screen = engine::Instantiate(*prototype).GetComponent<ZofZofLoadingScreen>();
        EXPECT_NE(screen, nullptr);
        return *screen;
    }

    // Runs the screen through a whole load: fade in, a finished load, activation and fade out.
    void RunThrough(ZofZofLoadingScreen& screen, float& masterWhileCovered)
    {
        Frames(12);
        // The ASSERT macros return from the enclosing function, which must therefore be void. That
        // is why the measured level goes out through a reference.
        ASSERT_EQ(screen.CurrentState, State::Loading);
        // Has to be read at this point, while the screen still covers the game; by the end the
        // level has been given back.
        masterWhileCovered = Master();
        screen.UpdateProgress(1.f);
        screen.OnLoadingComplete();
        // The screen takes its own time to become ready. The limit of 400 frames turns a screen
        // that never does into a failure instead of an endless loop.
        for (int i = 0; i < 400 && screen.CurrentState != State::Ready; ++i)
            Frame();
        ASSERT_EQ(screen.CurrentState, State::Ready);
        screen.OnActivationComplete();
        Frames(12);
        ASSERT_EQ(screen.CurrentState, State::Complete);
    }
};

TEST_F(LogoLoadingScreenTest, StaysUntilTheBarHasVisiblyFilled)
{
    ZofZofLoadingScreen& screen = Spawn();
    Frames(12);
    ASSERT_EQ(screen.CurrentState, State::Loading);
    screen.UpdateProgress(1.f);
    // Completing the load isn't enough to make the screen ready, since the bar shown may still
    // trail the reported progress.
    screen.OnLoadingComplete();
    bool readyEarly = false;
    for (int i = 0; i < 400 && screen.CurrentState != State::Ready; ++i) {
        Frame();
        // Checked on every frame, because looking only at the end would miss a screen that became
        // ready before its bar was full.
        if (screen.CurrentState == State::Ready && screen.BarProgress() < ZofZofLoadingScreen::BAR_FULL)
            readyEarly = true;
    }
    EXPECT_FALSE(readyEarly);
    EXPECT_EQ(screen.CurrentState, State::Ready);
}

TEST_F(LogoLoadingScreenTest, SilencesTheGameWhileCoveringAndGivesTheLevelBack)
{
    ZofZofLoadingScreen& screen = Spawn();
    float covered = 0.f;
    RunThrough(screen, covered);
    // Silent while covered (the mixer stops at its floor).
    EXPECT_LE(covered, ZofZofAudioManager::VALUE_EMPTY);
    // The mixer starts at 0, so this is the level from before the load.
    EXPECT_FLOAT_EQ(Master(), 0.f);
}

TEST_F(LogoLoadingScreenTest, APlayersMasterMuteSurvivesTheLoad)
{
    SettingsData::Data().SetAudioMasterMuted(true);
    engine::GameObject::Create("Audio").AddComponent<ZofZofAudioManager>();
    // Gives the audio manager a frame to apply the stored mute.
    Frame();
    // The mute must already be in force, or the final comparison would prove nothing about keeping
    // it.
    ASSERT_FLOAT_EQ(Master(), ZofZofAudioManager::VALUE_EMPTY);

    ZofZofLoadingScreen& screen = Spawn();
    float covered = 0.f;
    RunThrough(screen, covered);
    EXPECT_LE(covered, ZofZofAudioManager::VALUE_EMPTY);
    // Returning to 0 here would undo the player's mute, so the screen must not simply reset the
    // volume.
    EXPECT_FLOAT_EQ(Master(), ZofZofAudioManager::VALUE_EMPTY);
}

} // namespace
