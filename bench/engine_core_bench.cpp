/*
 * Times three separate engine costs: a frame over many components and waiting routines, a copy of
 * a prototype tree, and a batch of preference writes with its save. Each bench builds its own
 * state before its loop and shares none with the others. The component with empty updates serves
 * the first two, so the frame figure is mostly the engine's own dispatch.
 */
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunContext.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/SqlitePreferences.h"
#include "engine/scene/Templates.h"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace engine;

namespace {

struct Busy : Component {
    int ticks = 0;
    float value = 1;
    void Fields(FieldVisitor& visitor) override
    {
        visitor.Field("ticks", ticks);
        visitor.Field("value", value);
    }

protected:
    void Update() override { }
    void LateUpdate() override { }
};

struct Waiter : Component {
    Routine WaitForever()
    {
        for (;;)
            co_await WaitFrame {};
    }
};

void FrameOfTenThousandComponents(benchmark::State& state)
{
    RunContext run;
    Runtime& runtime = run.StartRuntime();
    for (int i = 0; i < 10000; ++i)
        GameObject::Create("busy").AddComponent<Busy>();
    for (int i = 0; i < 1000; ++i) {
        auto& waiter = GameObject::Create("waiter").AddComponent<Waiter>();
        waiter.StartRoutine(waiter.WaitForever());
    }
    runtime.Step(1.0f / 30); // starts
    for (auto _ : state)
        runtime.Step(1.0f / 30);
}
BENCHMARK(FrameOfTenThousandComponents)->Unit(benchmark::kMicrosecond);

void CopyFiftyObjectTemplate(benchmark::State& state)
{
    RunContext run;
    run.StartRuntime();
    TypeRegistry::Register<Busy>("Busy");
    auto prototype = GameObject::CreatePrototype("root");
    std::vector<GameObject*> objects { prototype.get() };
    for (int i = 1; i < 50; ++i) {
        auto child = GameObject::CreatePrototype("child");
        GameObject* raw = child.get();
        // Up to four children go under each object: 1 to 3 under the root (1 / 4 is 0), 4 to 7
        // under object 1, and 49 under object 12. The raw pointer is taken before the move gives
        // the child away.
        objects[static_cast<std::size_t>(i / 4)]->transform().AdoptPrototypeChild(std::move(child));
        objects.push_back(raw);
    }
    for (int i = 0; i < 200; ++i)
        objects[static_cast<std::size_t>(i % 50)]->AddComponent<Busy>();
    for (auto _ : state) {
        GameObject& copy = Instantiate(*prototype);
        // The copy is destroyed untimed, and at once, so that copies do not pile up over the
        // iterations.
        state.PauseTiming();
        DestroyImmediate(copy);
        state.ResumeTiming();
    }
}
BENCHMARK(CopyFiftyObjectTemplate)->Unit(benchmark::kMicrosecond);

void ThousandSetsThenFlush(benchmark::State& state)
{
    auto folder = std::filesystem::temp_directory_path() / "zofzof-bench-prefs";
    std::filesystem::remove_all(folder);
    auto prefs = SqlitePreferences::Open(folder / "preferences.db");
    int round = 0;
    for (auto _ : state) {
        // The keys repeat but the values change with each round, so every write carries new text.
        for (int i = 0; i < 1000; ++i)
            prefs->SetString("key" + std::to_string(i), "value " + std::to_string(round));
        prefs->Save();
        ++round;
    }
    prefs.reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(ThousandSetsThenFlush)->Unit(benchmark::kMillisecond);

} // namespace
