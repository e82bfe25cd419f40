// Opening the phone over the real main scene and sliding an app in, drawn offscreen on this machine's
// GL at 1280x720: every frame of the opening (the jump to the home app, the arm's swing, the camera's
// pull) and of the slide to a second app, against the median frame of the scene at rest just before.
//
// - PhoneOpenAndSlide/drawn:0 counts our own work per frame (no renderer), /drawn:1 the whole frame.
//   Counters `rest_median_ms`, `worst_ms` (the longest frame from the tap to the
//   end of the slide), `worst_over_median` (the figure: at most 1.5) and `worst_frame` (which frame).

#include "bench/GameBenchRun.h"
#include "phone/shell/Phone.h"
#include "phone/stack/PhoneScreenManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace engine;

namespace {

constexpr int REST_FRAMES = 90;
// 0.6 s until the phone takes input, then the slide (0.3 s and a frame) and a little more.
constexpr int OPEN_FRAMES = 20;
constexpr int SLIDE_FRAMES = 14;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void PhoneOpenAndSlide(benchmark::State& state)
{
    const bool render = state.range(0) != 0;
    double restMedian = 0, worst = 0, ratio = 0;
    int worstFrame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameBenchRun game(render);
        game.StartMainScene(150);
        std::vector<double> rest;
        for (int frame = 0; frame < REST_FRAMES; ++frame)
            rest.push_back(game.TimedStep());
        Phone* phone = Phone::Instance();
        if (!phone) {
            state.SkipWithError("the main scene has no phone");
            return;
        }
        state.ResumeTiming();

        std::vector<double> open;
        phone->ShowHome();
        for (int frame = 0; frame < OPEN_FRAMES; ++frame)
            open.push_back(game.TimedStep());
        phone->ScreenManager()->GoToScreen(PhoneScreen::Home, true);
        for (int frame = 0; frame < SLIDE_FRAMES; ++frame)
            open.push_back(game.TimedStep());

        state.PauseTiming();
        if (std::getenv("PHONE_BENCH_FRAMES"))
            for (double ms : open)
                fprintf(stderr, "%.1f ", ms);
        restMedian = Median(rest);
        const auto longest = std::max_element(open.begin(), open.end());
        worst = *longest;
        worstFrame = static_cast<int>(longest - open.begin());
        ratio = worst / restMedian;
        state.ResumeTiming();
    }
    state.counters["rest_median_ms"] = restMedian;
    state.counters["worst_ms"] = worst;
    state.counters["worst_over_median"] = ratio;
    state.counters["worst_frame"] = worstFrame;
}

} // namespace

BENCHMARK(PhoneOpenAndSlide)->Unit(benchmark::kMillisecond)->Iterations(3)->ArgName("drawn")->Arg(0)->Arg(1);
