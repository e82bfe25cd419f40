// A background switch in the real main scene, drawn offscreen as the program draws it (30 frames a
// second): the longest frame while the chosen background unloads the old scene and loads the new one,
// against the median frame before the switch, for each place in turn (each the first time it loads).
//
// - BackgroundSwitch: reports the worst ratio over the switches ("worst_ratio") and the median
//   frame ("median_ms"); each switch's ratio is printed.

#include "bench/GameBenchRun.h"
#include "data/catalogues/BackgroundDatabase.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace engine;

namespace {

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BackgroundSwitch(benchmark::State& state)
{
    GameBenchRun game(true);
    PlayerData& player = PlayerData::Data();
    const BackgroundDatabase& catalogue = *BackgroundDatabase::Instance();
    game.StartMainScene(150);

    double worst = 0;
    double median = 0;
    for (auto _ : state) {
        for (int i = 0; i < catalogue.Count(); ++i) {
            const std::string id = catalogue.GetBackgroundFromIndex(i)->ID();
            if (id == player.CurrentBackgroundID())
                continue;
            std::vector<double> before;
            for (int frame = 0; frame < 60; ++frame)
                before.push_back(game.TimedStep());
            median = Median(before);
            player.UnlockBackground(id);
            player.TrySetBackground(id);
            double longest = 0;
            std::string trace;
            for (int frame = 0; frame < 45; ++frame) {
                const double ms = game.TimedStep();
                longest = std::max(longest, ms);
                trace += " " + std::to_string(static_cast<int>(ms));
            }
            if (std::getenv("BENCH_TRACE"))
                fprintf(stderr, "  frames after the switch (ms):%s\n", trace.c_str());
            const double ratio = longest / median;
            worst = std::max(worst, ratio);
            fprintf(stderr, "%-14s median %.2f ms, longest during the switch %.2f ms, ratio %.2f\n", id.c_str(), median, longest, ratio);
        }
    }
    state.counters["worst_ratio"] = worst;
    state.counters["median_ms"] = median;
}

} // namespace

BENCHMARK(BackgroundSwitch)->Iterations(1)->Unit(benchmark::kMillisecond);
