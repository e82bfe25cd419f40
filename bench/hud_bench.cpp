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

#include "app/RegisterGameTypes.h"
#include "app/ServiceWiring.h"
#include "data/catalogues/DeviceDatabase.h"
#include "data/save/PlayerData.h"
#include "data/vocabulary/ProgressFlag.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "foundation/messaging/Messenger.h"
#include "foundation/scenes/SceneUtility.h"
#include "hud/overlay/UIManager.h"
#include "hud/panels/UIStarsPanelStar.h"
#include "pet/device/DeviceManager.h"
#include "tests/support/TestRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

using namespace engine;

namespace {

constexpr float FRAME_DELTA = 1.f / 30.f;
constexpr double BUDGET_MS = 1000.0 / 30.0;
constexpr int TURNS = 40;
constexpr int FRAMES_PER_TURN = 30;
constexpr int STARS = 50;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

GraphicsContext& SharedContext()
{
    // Left open at exit: engine objects must not outlive the engine's object table.
    static GraphicsContext* context = [] {
        setenv("EGL_PLATFORM", "surfaceless", 0);
        auto opened = GraphicsContext::OpenHeadless(1280, 720);
        if (!opened) {
            std::fprintf(stderr, "no headless GL context: %s\n", opened.error.c_str());
            std::exit(1);
        }
        return opened.context.release();
    }();
    return *context;
}

struct HudScene {
    TestRun run;
    Runtime& runtime = run.context().StartRuntime();
    bool rendering;

    explicit HudScene(bool render = false)
        : rendering(render)
    {
        if (render)
            runtime.AddSystem<RenderSystem>(SharedContext());
        RegisterGameTypes();
        // Consent answered beforehand, as zofzof --consent does: no popup stands over the HUD.
        ConfigureServices(std::filesystem::path("/nonexistent/services.conf"), false);
        WireGameRun();
        PlayerData& player = PlayerData::Data();
        while (player.GetDeviceSlotsVisibleCount() < DeviceManager::MAX_DEVICE_COUNT && player.PlayerLevel() < 30)
            player.AddExperience(1'000'000);
        // Every slot holds a device, each of another model, as in the main scene's own bench.
        const DeviceDatabase& database = *DeviceDatabase::Instance();
        int slot = 0;
        for (int i = 0; i < database.DeviceCount() && slot < DeviceManager::MAX_DEVICE_COUNT; ++i) {
            const DeviceProperties& device = *database.GetDeviceFromIndex(i);
            for (int s = 0; s < device.SkinCount(); ++s) {
                const DeviceSkinProperties* skin = device.GetSkin(s);
                if (!skin || !skin->IsAvailableInGame())
                    continue;
                player.UnlockDeviceSkin(skin->ID());
                player.CurrentDevicesData().GetSlot(slot++).deviceSkinID = skin->ID();
                break;
            }
        }
        for (ProgressFlag flag :
            { ProgressFlag::Ready_For_Phone, ProgressFlag::Ready_For_Device_Buttons, ProgressFlag::Ready_For_Goal_List })
            player.SetProgressFlag(flag);
        player.SetFocusedDeviceIndex(4);
        SceneManager::Instance().Start(SceneUtility::GetIndex(Scenes::scene_main));
        // Play starts a second in; the panels have slid in and the badge and goal rows settled by 6 s.
        for (int frame = 0; frame < 180; ++frame)
            runtime.Step(FRAME_DELTA);
        if (!UIManager::Instance() || UIManager::Instance()->VisibleInfluenceLeft() < 1) {
            std::fprintf(stderr, "the HUD is not showing its panels\n");
            std::exit(1);
        }
    }

    GameObject& Hud() const { return UIManager::Instance()->gameObject(); }

    void Step()
    {
        runtime.Step(FRAME_DELTA);
        if (rendering)
            Graphics::Finish(); // GL queues work: count finished frames
    }

    double TimedFrame()
    {
        const auto start = std::chrono::steady_clock::now();
        Step();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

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
            scene.runtime.Step(FRAME_DELTA); // the switch itself is left out
            for (int frame = 0; frame < FRAMES_PER_TURN; ++frame)
                (shown ? with : without).push_back(scene.TimedFrame());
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
                idle.push_back(scene.TimedFrame());
            for (int star = 0; star < STARS; ++star)
                Messenger::UI_CreateStar.Raise();
            // The frames of the flight (0.6 s), the landing frame included.
            while (HudScene::StarsFlying())
                flying.push_back(scene.TimedFrame());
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
    state.SetLabel(SharedContext().rendererName());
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
                idle.push_back(scene.TimedFrame());
            std::vector<GameObject*> stars;
            for (int star = 0; star < STARS; ++star) {
                GameObject& copy = Instantiate(prototype->gameObject(), prototype->transform().parent());
                copy.SetActive(true);
                copy.transform().SetLocalPosition({ 10.0f * static_cast<float>(star), 0, 0 });
                stars.push_back(&copy);
            }
            scene.runtime.Step(FRAME_DELTA);
            for (int frame = 0; frame < 18; ++frame)
                still.push_back(scene.TimedFrame());
            for (GameObject* star : stars)
                Destroy(*star);
            scene.runtime.Step(FRAME_DELTA);
        }
        state.SetIterationTime(Median(still) / 1000.0);
    }
    state.counters["idle_hud_frame_ms"] = Median(idle);
    state.counters["still_stars_frame_ms"] = Median(still);
    state.counters["still_over_idle"] = Median(still) / Median(idle);
}
BENCHMARK(HudStillStars)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace
