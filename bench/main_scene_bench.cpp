// The real main scene with ten devices, one focused, as the program runs it (30 frames a second),
// after the first second in which every screen draws: from then on only the focused screen redraws.
//
// - MainSceneGameLogic: the frame without a renderer (no GL at all): our own work per frame, as a
//   share of the 33 ms frame budget.
// - MainSceneFrame: the whole frame drawn offscreen on this machine's GL, median and 95th percentile.
// - MainSceneFrameAgainstFloor: the same frame with every shader swapped for the cheapest one there
//   is (render_bench's floor), in turns with the real one, and the ratio of the two medians.
// - MainSceneDrawListSortAgainstFloor: the UI's draw lists of the scene's frame put into draw order
//   as the UI system does it (each list's key worked out once), against the floor of a comparator
//   that walks both canvases up to their roots in every comparison, in turns; the ratio of the two.
// The first two report per-frame figures over 300 frames.
// - MainSceneStart: the scene's first 200 frames in a new save, drawn, in one cold iteration (a new
//   install's first start: every GL program and driver variant made in them), as a player's first
//   start meets them: `longest_ms` and `longest_frame`. Under callgrind each frame is a dump of its
//   own named "start <frame>" (bench/phone-open-instructions counts them, side by side with another
//   commit's build of this same file).

#include "bench/GameBenchRun.h"
#include "engine/core/GameObject.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderRegistry.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/UISystem.h"

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int FRAMES = 300;
constexpr double BUDGET_MS = 1000.0 / 30.0;

// The cheapest shaders: positions and one colour, or one texture read per pixel.
void RegisterFlatShaders()
{
    ShaderSource flat;
    flat.vertex = "void main() { gl_Position = ZfObjectToClip(a_position); }\n";
    flat.fragment = "uniform vec4 _Color;\nout vec4 fragColor;\nvoid main() { fragColor = _Color; }\n";
    flat.properties = { { "_Color", ShaderPropertyType::Color, glm::vec4(1), "white" } };
    ShaderRegistry::Register("Bench/Flat", flat);

    ShaderSource textured;
    textured.vertex = "out vec2 v_uv;\nvoid main() { v_uv = a_uv0; gl_Position = ZfObjectToClip(a_position); }\n";
    textured.fragment
        = "uniform sampler2D _MainTex;\nin vec2 v_uv;\nout vec4 fragColor;\nvoid main() { fragColor = texture(_MainTex, v_uv); }\n";
    textured.properties = { { "_MainTex", ShaderPropertyType::Texture, glm::vec4(0), "white" } };
    ShaderRegistry::Register("Bench/FlatTexture", textured);
}

struct FrameTimes {
    std::vector<double> ms;

    double Percentile(double share) const
    {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        const auto at = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
        return sorted[std::min(at, sorted.size() - 1)];
    }
    double Median() const { return Percentile(0.5); }
};

// A player with ten slots, each holding a different device, the fifth one focused, in the main scene
// loaded as the program loads it; stepped past the first second, the camera's flight to the devices
// and the models' loads.
struct MainScene : GameBenchRun {
    explicit MainScene(bool render)
        : GameBenchRun(render)
    {
        FillEverySlot();
        PlayerData::Data().SetFocusedDeviceIndex(4);
        StartMainScene(150);
    }

    // Every renderer's material and every image effect's material on the cheapest shader (true), or
    // back on its own (false).
    void UseFlatShaders(bool flat)
    {
        if (!flat) {
            for (auto& [material, shader] : _ownShaders)
                if (Material* live = material.Get())
                    live->SetShader(shader);
            _ownShaders.clear();
            return;
        }
        RegisterFlatShaders();
        auto swap = [this](Material* material, const char* shader) {
            if (!material)
                return;
            _ownShaders.emplace_back(Ref<Material>(material), material->shaderName());
            material->SetShader(shader);
        };
        for (Renderer* renderer : FindObjectsOfType<Renderer>(true))
            for (Material* material : renderer->materials())
                if (material)
                    swap(material, material->HasProperty("_MainTex") ? "Bench/FlatTexture" : "Bench/Flat");
        for (ImageEffect* effect : FindObjectsOfType<ImageEffect>(true))
            swap(effect->material(), "Hidden/Blit");
    }

private:
    std::vector<std::pair<Ref<Material>, std::string>> _ownShaders;
};

// Lets `perf record -D -1 --control fifo:PATH` (with ZOFZOF_PERF_CONTROL=PATH) sample the timed
// frames only, so the profile shows what a frame costs without the scene's load; see
// bench/profile-main-scene.
class ProfilerWindow {
public:
    ProfilerWindow()
    {
        if (const char* path = std::getenv("ZOFZOF_PERF_CONTROL"))
            _control = std::fopen(path, "w");
        Send("enable\n");
    }
    ~ProfilerWindow()
    {
        Send("disable\n");
        if (_control)
            std::fclose(_control);
    }
    ProfilerWindow(const ProfilerWindow&) = delete;
    ProfilerWindow& operator=(const ProfilerWindow&) = delete;

private:
    void Send(const char* command)
    {
        if (!_control)
            return;
        std::fputs(command, _control);
        std::fflush(_control);
    }

    std::FILE* _control = nullptr;
};

// One timed frame, kept out of line so a profiler can count just these (callgrind --toggle-collect).
[[gnu::noinline]] void TimedFrame(MainScene& scene) { scene.Step(); }

FrameTimes TimeFrames(MainScene& scene, benchmark::State& state)
{
    FrameTimes times;
    ProfilerWindow window;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        TimedFrame(scene);
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        times.ms.push_back(spent.count());
        state.SetIterationTime(spent.count() / 1000.0);
    }
    state.counters["median_ms"] = times.Median();
    state.counters["p95_ms"] = times.Percentile(0.95);
    return times;
}

double Milliseconds(std::chrono::steady_clock::duration spent) { return std::chrono::duration<double, std::milli>(spent).count(); }

void MainSceneGameLogic(benchmark::State& state)
{
    MainScene scene(false);
    const FrameTimes times = TimeFrames(scene, state);
    state.counters["budget_share_percent"] = 100.0 * times.Median() / BUDGET_MS;
}
BENCHMARK(MainSceneGameLogic)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(FRAMES);

void MainSceneFrame(benchmark::State& state)
{
    MainScene scene(true);
    state.SetLabel(HeadlessBenchContext().rendererName());
    const FrameTimes times = TimeFrames(scene, state);
    state.counters["budget_share_percent"] = 100.0 * times.Median() / BUDGET_MS;
}
BENCHMARK(MainSceneFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(FRAMES);

void MainSceneStart(benchmark::State& state)
{
    constexpr int START_FRAMES = 200;
    double longest = 0;
    int longestFrame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameBenchRun game(true);
        const bool counted = RUNNING_ON_VALGRIND != 0;
        if (counted) {
            CALLGRIND_START_INSTRUMENTATION;
            CALLGRIND_ZERO_STATS;
        }
        SceneManager::Instance().Start(SceneUtility::GetIndex(Scenes::scene_main));
        for (int frame = 0; frame < START_FRAMES; ++frame) {
            const double ms = game.TimedStep();
            if (counted) {
                const std::string name = "start " + std::to_string(frame);
                CALLGRIND_DUMP_STATS_AT(name.c_str());
            }
            if (ms > longest) {
                longest = ms;
                longestFrame = frame;
            }
        }
        if (counted)
            CALLGRIND_STOP_INSTRUMENTATION;
        state.ResumeTiming();
    }
    state.SetLabel(HeadlessBenchContext().rendererName());
    state.counters["longest_ms"] = longest;
    state.counters["longest_frame"] = longestFrame;
}
BENCHMARK(MainSceneStart)->Unit(benchmark::kMillisecond)->Iterations(1);

// The real frame and its floor in turns of 30 frames on the same scene, so that the load of the
// machine weighs on both alike; the first frame after each swap is left out.
void MainSceneFrameAgainstFloor(benchmark::State& state)
{
    MainScene scene(true);
    FrameTimes real;
    FrameTimes floor;
    for (auto _ : state) {
        double spentReal = 0;
        for (int turn = 0; turn < 20; ++turn) {
            const bool flat = turn % 2 == 1;
            scene.UseFlatShaders(flat);
            scene.Step();
            for (int frame = 0; frame < 30; ++frame) {
                const auto start = std::chrono::steady_clock::now();
                scene.Step();
                const double spent = Milliseconds(std::chrono::steady_clock::now() - start);
                (flat ? floor : real).ms.push_back(spent);
                if (!flat)
                    spentReal += spent;
            }
        }
        scene.UseFlatShaders(false);
        state.SetIterationTime(spentReal / 1000.0 / static_cast<double>(real.ms.size()));
    }
    state.counters["real_median_ms"] = real.Median();
    state.counters["floor_median_ms"] = floor.Median();
    state.counters["real_over_floor"] = real.Median() / floor.Median();
}
BENCHMARK(MainSceneFrameAgainstFloor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The floor: the order worked out inside the comparator, each canvas walked up to its root on both
// sides of every comparison.
void SortWalkingToTheRoots(std::vector<ui::CanvasDrawList>& lists)
{
    std::stable_sort(lists.begin(), lists.end(), [](const ui::CanvasDrawList& a, const ui::CanvasDrawList& b) {
        const bool overlayA = a.canvas->rootCanvas().renderMode() == ui::RenderMode::ScreenSpaceOverlay;
        const bool overlayB = b.canvas->rootCanvas().renderMode() == ui::RenderMode::ScreenSpaceOverlay;
        if (overlayA != overlayB)
            return !overlayA;
        return a.sortingOrder < b.sortingOrder;
    });
}

// The scene's draw lists (their canvases and orders, without items) in a shuffled order, sorted by
// both ways in turns of 200 sorts on the same input, so that the load of the machine weighs on both
// alike; each sort starts from a fresh copy, in both. Checks that both give one order.
void MainSceneDrawListSortAgainstFloor(benchmark::State& state)
{
    MainScene scene(false);
    std::vector<ui::CanvasDrawList> input;
    for (const ui::CanvasDrawList& list : ui::UISystem::Instance().DrawLists())
        input.push_back({ list.canvas, list.sortingOrder, {} });
    std::shuffle(input.begin(), input.end(), std::mt19937(7));
    const auto order = [](const std::vector<ui::CanvasDrawList>& lists) {
        std::vector<ObjectId> ids;
        for (const ui::CanvasDrawList& list : lists)
            ids.push_back(list.canvas.Id());
        return ids;
    };
    {
        auto keyed = input;
        auto walked = input;
        ui::UISystem::SortDrawLists(keyed);
        SortWalkingToTheRoots(walked);
        if (order(keyed) != order(walked)) {
            state.SkipWithError("the two sorts disagree on the order");
            return;
        }
    }
    constexpr int SORTS_PER_TURN = 200;
    FrameTimes keyedTimes;
    FrameTimes floorTimes;
    for (auto _ : state) {
        double spentKeyed = 0;
        for (int turn = 0; turn < 40; ++turn) {
            const bool floor = turn % 2 == 1;
            const auto start = std::chrono::steady_clock::now();
            for (int sort = 0; sort < SORTS_PER_TURN; ++sort) {
                auto lists = input;
                if (floor)
                    SortWalkingToTheRoots(lists);
                else
                    ui::UISystem::SortDrawLists(lists);
                benchmark::DoNotOptimize(lists.data());
            }
            const double perSort = Milliseconds(std::chrono::steady_clock::now() - start) / SORTS_PER_TURN;
            (floor ? floorTimes : keyedTimes).ms.push_back(perSort);
            if (!floor)
                spentKeyed += perSort;
        }
        state.SetIterationTime(spentKeyed / 1000.0 / static_cast<double>(keyedTimes.ms.size()));
    }
    state.counters["lists"] = static_cast<double>(input.size());
    state.counters["keyed_median_us"] = 1000 * keyedTimes.Median();
    state.counters["floor_median_us"] = 1000 * floorTimes.Median();
    state.counters["floor_over_keyed"] = floorTimes.Median() / keyedTimes.Median();
}
BENCHMARK(MainSceneDrawListSortAgainstFloor)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1);

} // namespace
