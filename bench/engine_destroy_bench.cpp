// How destroying scales with the number of live objects: the per-object cost of destroying every
// root of a scene, or every child of one parent, at several sizes, with and without a running routine
// per object, and the cost of a frame that makes and destroys a few objects among many routines. A destroy that does not depend on
// how many others exist keeps the per-object time flat as the scene grows.

#include "engine/core/GameObject.h"
#include "engine/core/RunContext.h"
#include "engine/core/Runtime.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <deque>
#include <vector>

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 30;
constexpr int SMALL = 1024;
constexpr int LARGE = 16384;

struct Ticking : Component {
protected:
    void Update() override { }
};

struct Waiting : Component {
    Routine WaitForever()
    {
        for (;;)
            co_await WaitFrame {};
    }
};

enum class Routines { Without, With };
// Where the destroyed objects stand: at the root of the scene, or all under one parent.
enum class Layout { Roots, Children };

GameObject& MakeObject(Routines routines, Transform* parent = nullptr)
{
    GameObject& object = parent ? GameObject::Create("object", *parent) : GameObject::Create("object");
    if (routines == Routines::With) {
        auto& waiting = object.AddComponent<Waiting>();
        waiting.StartRoutine(waiting.WaitForever());
    } else {
        object.AddComponent<Ticking>();
    }
    return object;
}

// The timed part, out of line so a profiler can count just this (callgrind --toggle-collect).
[[gnu::noinline]] void DestroyAll(Runtime& runtime, const std::vector<GameObject*>& objects)
{
    for (GameObject* object : objects)
        Destroy(*object);
    runtime.Step(FRAME);
}

// Makes `count` objects and runs their first frame (untimed), then times destroying all of them in
// creation order and the frame that carries it out.
double SecondsToDestroy(Runtime& runtime, int count, Routines routines, Layout layout)
{
    GameObject* parent = layout == Layout::Children ? &GameObject::Create("parent") : nullptr;
    std::vector<GameObject*> objects;
    objects.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        objects.push_back(&MakeObject(routines, parent ? &parent->transform() : nullptr));
    runtime.Step(FRAME);
    auto start = std::chrono::steady_clock::now();
    DestroyAll(runtime, objects);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (parent) {
        Destroy(*parent);
        runtime.Step(FRAME);
    }
    return seconds;
}

void DestroyAtSize(benchmark::State& state, Routines routines, Layout layout)
{
    RunContext run;
    Runtime& runtime = run.StartRuntime();
    int count = static_cast<int>(state.range(0));
    double seconds = 0;
    for (auto _ : state) {
        double taken = SecondsToDestroy(runtime, count, routines, layout);
        state.SetIterationTime(taken);
        seconds += taken;
    }
    state.counters["per_object_ns"] = seconds * 1e9 / (static_cast<double>(count) * static_cast<double>(state.iterations()));
}

void DestroyRoots(benchmark::State& state) { DestroyAtSize(state, Routines::Without, Layout::Roots); }
BENCHMARK(DestroyRoots)->RangeMultiplier(2)->Range(SMALL, LARGE)->UseManualTime()->Unit(benchmark::kMillisecond);

void DestroyRootsWithRoutines(benchmark::State& state) { DestroyAtSize(state, Routines::With, Layout::Roots); }
BENCHMARK(DestroyRootsWithRoutines)->RangeMultiplier(2)->Range(SMALL, LARGE)->UseManualTime()->Unit(benchmark::kMillisecond);

void DestroyChildren(benchmark::State& state) { DestroyAtSize(state, Routines::Without, Layout::Children); }
BENCHMARK(DestroyChildren)->RangeMultiplier(2)->Range(SMALL, LARGE)->UseManualTime()->Unit(benchmark::kMillisecond);

// The small and the large scene in the same iterations; the small one is destroyed as many times as
// it takes to destroy as many objects as the large one, so both do the same total work.
void DestroyScalingRatio(benchmark::State& state, Routines routines, Layout layout)
{
    RunContext run;
    Runtime& runtime = run.StartRuntime();
    double smallSeconds = 0;
    double largeSeconds = 0;
    for (auto _ : state) {
        for (int round = 0; round < LARGE / SMALL; ++round)
            smallSeconds += SecondsToDestroy(runtime, SMALL, routines, layout);
        largeSeconds += SecondsToDestroy(runtime, LARGE, routines, layout);
    }
    double objects = static_cast<double>(LARGE) * static_cast<double>(state.iterations());
    state.counters["small_ns"] = smallSeconds * 1e9 / objects;
    state.counters["large_ns"] = largeSeconds * 1e9 / objects;
    state.counters["ratio"] = largeSeconds / smallSeconds;
}

void DestroyScalingRatioRoots(benchmark::State& state) { DestroyScalingRatio(state, Routines::Without, Layout::Roots); }
BENCHMARK(DestroyScalingRatioRoots)->Unit(benchmark::kMillisecond)->UseRealTime();

void DestroyScalingRatioChildren(benchmark::State& state) { DestroyScalingRatio(state, Routines::Without, Layout::Children); }
BENCHMARK(DestroyScalingRatioChildren)->Unit(benchmark::kMillisecond)->UseRealTime();

void DestroyScalingRatioWithRoutines(benchmark::State& state) { DestroyScalingRatio(state, Routines::With, Layout::Roots); }
BENCHMARK(DestroyScalingRatioWithRoutines)->Unit(benchmark::kMillisecond)->UseRealTime();

// A frame among LARGE objects with a routine each, in which ten new objects are made and the ten
// oldest destroyed, against the same frame with nothing made or destroyed, alternating.
void ChurnAmongRoutines(benchmark::State& state)
{
    constexpr int CHURN = 10;
    RunContext run;
    Runtime& runtime = run.StartRuntime();
    std::deque<GameObject*> objects;
    for (int i = 0; i < LARGE; ++i)
        objects.push_back(&MakeObject(Routines::With));
    runtime.Step(FRAME);
    double churnSeconds = 0;
    double steadySeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < CHURN; ++i) {
            Destroy(*objects.front());
            objects.pop_front();
            objects.push_back(&MakeObject(Routines::With));
        }
        runtime.Step(FRAME);
        auto middle = std::chrono::steady_clock::now();
        runtime.Step(FRAME);
        auto end = std::chrono::steady_clock::now();
        churnSeconds += std::chrono::duration<double>(middle - start).count();
        steadySeconds += std::chrono::duration<double>(end - middle).count();
    }
    state.counters["churn_frame_ms"] = benchmark::Counter(churnSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["steady_frame_ms"] = benchmark::Counter(steadySeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = churnSeconds / steadySeconds;
}
BENCHMARK(ChurnAmongRoutines)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
