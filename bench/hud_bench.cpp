// The HUD over the real main scene (ten devices, one focused; every panel shown: the top bar with its
// read-outs, the goal list, the device buttons, the carousel), stepped as the program steps it; without
// a renderer unless said, so the figures are the game's own CPU work per frame.
//
// - HudIdle: frames with the HUD in turns with frames with the HUD switched off, 30 frames a turn; the
//   difference of the medians is the HUD's work per frame, reported as a share of the 33 ms frame.
// - HudStarFlight: frames while 50 stars fly into the counter in turns with idle frames of the same
//   scene; the ratio of the medians.
// - HudStarFlightDrawn: the same with every frame drawn offscreen on this machine's GL, as the
//   program's frame is.
// - HudStillStars: the flight's floor, the same 50 stars standing still.

#include "bench/GameBenchRun.h"
#include "data/vocabulary/ProgressFlag.h"
#include "engine/core/GameObject.h"
#include "foundation/messaging/Messenger.h"
#include "hud/overlay/UIManager.h"
#include "hud/panels/UIStarsPanelStar.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

using namespace engine;

namespace {

constexpr double BUDGET_MS = 1000.0 / 30.0;
constexpr int TURNS = 40;
constexpr int FRAMES_PER_TURN = 30;
constexpr int STARS = 50;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct HudScene : GameBenchRun {
    explicit HudScene(bool render = false)
        : GameBenchRun(render, true)
    {
        FillEverySlot();
        PlayerData& player = PlayerData::Data();
        for (ProgressFlag flag :
            { ProgressFlag::Ready_For_Phone, ProgressFlag::Ready_For_Device_Buttons, ProgressFlag::Ready_For_Goal_List })
            player.SetProgressFlag(flag);
        player.SetFocusedDeviceIndex(4);
        // Play starts a second in; the panels have slid in and the badge and goal rows settled by 6 s.
        StartMainScene(180);
        if (!UIManager::Instance() || UIManager::Instance()->VisibleInfluenceLeft() < 1) {
            std::fprintf(stderr, "the HUD is not showing its panels\n");
            std::exit(1);
        }
    }

    GameObject& Hud() const { return UIManager::Instance()->gameObject(); }

    static bool StarsFlying() { return !FindObjectsOfType<UIStarsPanelStar>().empty(); }
};

void HudIdle(benchmark::State& state)
{
    HudScene scene;
    GameObject& hud = scene.Hud();
    std::vector<double> with;
    std::vector<double> without;
    for (auto _ : state) {
        for (int turn = 0; turn < TURNS; ++turn) {
            const bool shown = turn % 2 == 0;
            hud.SetActive(shown);
            scene.Step(); // the switch itself is left out
            for (int frame = 0; frame < FRAMES_PER_TURN; ++frame)
                (shown ? with : without).push_back(scene.TimedStep());
        }
        hud.SetActive(true);
        state.SetIterationTime(Median(with) / 1000.0);
    }
    const double hudMs = std::max(0.0, Median(with) - Median(without));
    state.counters["frame_with_hud_ms"] = Median(with);
    state.counters["frame_without_hud_ms"] = Median(without);
    state.counters["hud_ms"] = hudMs;
    state.counters["hud_share_of_33ms_percent"] = 100.0 * hudMs / BUDGET_MS;
}
BENCHMARK(HudIdle)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void StarFlight(benchmark::State& state, bool render)
{
    HudScene scene(render);
    std::vector<double> flying;
    std::vector<double> idle;
    for (auto _ : state) {
        for (int turn = 0; turn < TURNS; ++turn) {
            for (int frame = 0; frame < FRAMES_PER_TURN; ++frame)
                idle.push_back(scene.TimedStep());
            for (int star = 0; star < STARS; ++star)
                Messenger::UI_CreateStar.Raise();
            // The frames of the flight (0.6 s), the landing frame included.
            while (HudScene::StarsFlying())
                flying.push_back(scene.TimedStep());
        }
        state.SetIterationTime(Median(flying) / 1000.0);
    }
    state.counters["idle_hud_frame_ms"] = Median(idle);
    state.counters["flight_frame_ms"] = Median(flying);
    state.counters["flight_over_idle"] = Median(flying) / Median(idle);
}
void HudStarFlight(benchmark::State& state) { StarFlight(state, false); }
BENCHMARK(HudStarFlight)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void HudStarFlightDrawn(benchmark::State& state)
{
    state.SetLabel(HeadlessBenchContext().rendererName());
    StarFlight(state, true);
}
BENCHMARK(HudStarFlightDrawn)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The floor of the flight: the same 50 stars standing still (cloned, shown, never animated), in turns
// with idle frames; what 50 more UI elements cost the UI system's walk of the canvas each frame.
void HudStillStars(benchmark::State& state)
{
    HudScene scene;
    const UIStarsPanelStar* prototype = nullptr;
    for (const UIStarsPanelStar* star : FindObjectsOfType<UIStarsPanelStar>(true))
        prototype = star;
    if (!prototype) {
        state.SkipWithError("no star template");
        return;
    }
    std::vector<double> still;
    std::vector<double> idle;
    for (auto _ : state) {
        for (int turn = 0; turn < TURNS; ++turn) {
            for (int frame = 0; frame < FRAMES_PER_TURN; ++frame)
                idle.push_back(scene.TimedStep());
            std::vector<GameObject*> stars;
            for (int star = 0; star < STARS; ++star) {
                GameObject& copy = Instantiate(prototype->gameObject(), prototype->transform().parent());
                copy.SetActive(true);
                copy.transform().SetLocalPosition({ 10.0f * static_cast<float>(star), 0, 0 });
                stars.push_back(&copy);
            }
            scene.Step();
            for (int frame = 0; frame < 18; ++frame)
                still.push_back(scene.TimedStep());
            for (GameObject* star : stars)
                Destroy(*star);
            scene.Step();
        }
        state.SetIterationTime(Median(still) / 1000.0);
    }
    state.counters["idle_hud_frame_ms"] = Median(idle);
    state.counters["still_stars_frame_ms"] = Median(still);
    state.counters["still_over_idle"] = Median(still) / Median(idle);
}
BENCHMARK(HudStillStars)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace
