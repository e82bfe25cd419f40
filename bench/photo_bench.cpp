// A photo taken in the real main scene, drawn offscreen as the program draws it (30 frames a second):
// the frames that render the 960 x 540 photo and read it back, against the median frame before the
// capture, ten captures in a row; the PNG encode and the file write run off the frame loop.
//
// - PhotoCapture: "worst_ratio" (the longest capture frame over the median frame before it),
//   "median_ms", and "encode_write_ms" (how long the capture took from the request to its callback,
//   most of it on the writing thread).

#include "bench/GameBenchRun.h"
#include "engine/render/Texture2D.h"
#include "world/photo/CameraPictureCompositor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

using namespace engine;

namespace {

void PhotoCapture(benchmark::State& state)
{
    GameBenchRun game(true);
    game.StartMainScene(150);
    CameraPictureCompositor* compositor = CameraPictureCompositor::Instance();
    if (!compositor) {
        state.SkipWithError("no compositor in the main scene");
        return;
    }

    double worst = 0;
    double median = 0;
    double encodeWrite = 0;
    for (auto _ : state) {
        for (int capture = 0; capture < 10; ++capture) {
            std::vector<double> before;
            for (int frame = 0; frame < 30; ++frame)
                before.push_back(game.TimedStep());
            std::sort(before.begin(), before.end());
            median = before[before.size() / 2];
            bool called = false;
            const auto asked = std::chrono::steady_clock::now();
            double longest = 0;
            compositor->CaptureComposite([&](std::unique_ptr<Texture2D>, const std::string&) { called = true; });
            // The request's frame renders the photo, the next reads it back; frames go on while it is written.
            for (int frame = 0; frame < 60 && !called; ++frame) {
                longest = std::max(longest, game.TimedStep());
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            encodeWrite = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - asked).count();
            worst = std::max(worst, longest / median);
            fprintf(stderr, "capture %d: median %.2f ms, longest capture frame %.2f ms, ratio %.2f, called back after %.0f ms\n", capture,
                median, longest, longest / median, encodeWrite);
        }
    }
    state.counters["worst_ratio"] = worst;
    state.counters["median_ms"] = median;
    state.counters["encode_write_ms"] = encodeWrite;
}

} // namespace

BENCHMARK(PhotoCapture)->Iterations(1)->Unit(benchmark::kMillisecond);
