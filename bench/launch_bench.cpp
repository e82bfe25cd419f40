// A returning player's launch against loading the main scene alone, in turns in one run so that the
// machine's load weighs on both alike (no renderer: the game's own work, frames stepped as fast as
// they go at a fixed 1/30 s).
//
// - floor: the main scene loaded at once, up to the end of the first frame in which its HUD exists.
// - main scene and its half second: the same, and then the 16 frames (0.5 s and the frame that ends
//   it) that the title lets the main scene run beneath it before it takes a press: the main scene's
//   own work over the same span, so that launch_over_main_and_wait is what the launch road adds.
// - launch: a second launch with the splash skipped (taps as soon as each panel allows), consent
//   already answered, the title behind the logo loading screen with the main scene beneath it, up to
//   the end of the title's first interactive frame (its state Ready).
// Reported: the median of each over the turns, launch_over_floor (the figure to keep at most 1.5) and
// launch_over_main_and_wait.

#include "bench/GameBenchRun.h"
#include "data/save/PlayerData.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/platform/Platform.h"
#include "engine/render/VideoPlayer.h"
#include "engine/scene/SceneManager.h"
#include "foundation/scenes/SceneUtility.h"
#include "foundation/settings/SettingsData.h"
#include "hud/overlay/UIManager.h"
#include "services/gdpr/Gdpr.h"
#include "world/TitleScene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace engine;

namespace {

constexpr int TURNS = 5;
constexpr int FRAME_LIMIT = 30 * 60;
// The title waits 0.5 s after the HUD is up before it takes a press.
constexpr int TITLE_WAIT_FRAMES = 16;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The game's run without a renderer, its videos stepped with the frames.
struct Run : GameBenchRun {
    Run()
        : GameBenchRun(false)
    {
        VideoPlayer::SetLockstep(true);
    }
};

// The main scene loaded at once, up to the end of the first frame in which its HUD exists, and then
// `framesMore` frames of it.
double LoadMainScene(int framesMore)
{
    Run game;
    const auto start = std::chrono::steady_clock::now();
    SceneManager::Instance().Start(SceneUtility::GetIndex(Scenes::scene_main));
    int frames = 0;
    do {
        game.Step();
    } while (!UIManager::Instance() && ++frames < FRAME_LIMIT);
    for (int frame = 0; frame < framesMore; ++frame)
        game.Step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double SecondLaunch()
{
    Run game;
    // What the first launch left: the splash seen, the intro finished, consent answered.
    SettingsData::Data().SetHasSplashScreenBeenViewed(true);
    PlayerData::Data().SetSetupSceneCompleted();
    Vantry::Gdpr::Gdpr::SetIsGdprApplicable(true);
    Vantry::Gdpr::Gdpr::SetIsTrackingAllowed(false);
    input::ScriptedInputBackend& input = input::ScriptedInputBackend::Install();

    const auto start = std::chrono::steady_clock::now();
    SceneManager::Instance().Start(0);
    bool down = false;
    int frames = 0;
    for (; frames < FRAME_LIMIT; ++frames) {
        // A finger that taps every other frame: each panel ends as soon as it may be skipped.
        if (down)
            input.PointerUp(0, { 1, 1 });
        else
            input.PointerDown(0, { 1, 1 });
        down = !down;
        game.Step();
        if (TitleScene* title = TitleScene::Instance(); title && title->CurrentState() == TitleScene::State::Ready)
            break;
    }
    const double spent = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (frames >= FRAME_LIMIT)
        std::fprintf(stderr, "the title never became interactive\n");
    return spent;
}

void LaunchAgainstMainScene(benchmark::State& state)
{
    std::vector<double> floor;
    std::vector<double> mainAndWait;
    std::vector<double> launch;
    for (auto _ : state) {
        for (int turn = 0; turn < TURNS; ++turn) {
            floor.push_back(LoadMainScene(0));
            mainAndWait.push_back(LoadMainScene(TITLE_WAIT_FRAMES));
            launch.push_back(SecondLaunch());
        }
    }
    state.counters["main_scene_ms"] = Median(floor);
    state.counters["main_scene_and_wait_ms"] = Median(mainAndWait);
    state.counters["launch_ms"] = Median(launch);
    state.counters["launch_over_floor"] = Median(launch) / Median(floor);
    state.counters["launch_over_main_and_wait"] = Median(launch) / Median(mainAndWait);
}
BENCHMARK(LaunchAgainstMainScene)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
