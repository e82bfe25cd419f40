// Opening the phone over the real main scene for the first time in a new save, and sliding an app in,
// drawn offscreen on this machine's GL at 1280x720: every frame of the opening (the jump to the home
// app and its first-open message, the arm's swing, the camera's pull) and of the slide to a second
// app, against the median frame of the scene at rest just before.
//
// - PhoneOpenAndSlide/drawn:0 counts our own work per frame (no renderer), /drawn:1 the whole frame.
//   Counters `rest_median_ms`, `open_worst_ms` and `open_over_median` (the opening's longest frame),
//   `worst_ms`, `worst_over_median` and `worst_frame` (the longest frame from the tap to the end of
//   the slide, which frame it is), and `programs_built_opening` (shader programs compiled and linked
//   in the opening's frames).
// - One iteration: only a process's first opening finds the GL programs and the driver's variants
//   cold, as a player's first opening does.
// - Under callgrind (bench/phone-open-instructions) the rest, opening and slide frames are each counted
//   on their own, in instructions, whatever else runs on the machine.
// The save's language is the system's: LANG=fr_FR.UTF-8 or ar_EG.UTF-8 measures the French or the
// Arabic texts.

#include "bench/GameBenchRun.h"
#include "engine/render/Shader.h"
#include "phone/shell/Phone.h"
#include "phone/stack/PhoneScreenManager.h"

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int REST_FRAMES = 90;
// 0.6 s until the phone takes input, and a little more.
constexpr int OPEN_FRAMES = 20;
// The slide (0.3 s and a frame) and a little more.
constexpr int SLIDE_FRAMES = 14;

bool UnderCallgrind() { return RUNNING_ON_VALGRIND != 0; }

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Each frame stepped through it is a callgrind dump of its own, named "<part> <frame>", while the
// program runs under callgrind; nothing otherwise.
class CallgrindFrames {
public:
    CallgrindFrames()
        : _open(UnderCallgrind())
    {
        if (!_open)
            return;
        CALLGRIND_START_INSTRUMENTATION;
        CALLGRIND_ZERO_STATS;
    }
    ~CallgrindFrames()
    {
        if (_open)
            CALLGRIND_STOP_INSTRUMENTATION;
    }
    CallgrindFrames(const CallgrindFrames&) = delete;
    CallgrindFrames& operator=(const CallgrindFrames&) = delete;

    double Step(GameBenchRun& game, const char* part, int frame)
    {
        const double ms = game.TimedStep();
        if (_open) {
            const std::string name = std::string(part) + " " + std::to_string(frame);
            CALLGRIND_DUMP_STATS_AT(name.c_str());
        }
        return ms;
    }

private:
    bool _open;
};

void PhoneOpenAndSlide(benchmark::State& state)
{
    const bool render = state.range(0) != 0;
    double restMedian = 0, openWorst = 0, worst = 0;
    int worstFrame = 0;
    std::uint64_t programsBuilt = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameBenchRun game(render);
        game.StartMainScene(150);
        Phone* phone = Phone::Instance();
        if (!phone) {
            state.SkipWithError("the main scene has no phone");
            return;
        }
        CallgrindFrames frames;
        std::vector<double> rest;
        for (int frame = 0; frame < REST_FRAMES; ++frame)
            rest.push_back(frames.Step(game, "rest", frame));
        state.ResumeTiming();

        std::vector<double> open;
        const std::uint64_t programsBefore = Shader::ProgramsBuilt();
        phone->ShowHome();
        for (int frame = 0; frame < OPEN_FRAMES; ++frame)
            open.push_back(frames.Step(game, "open", frame));
        programsBuilt = Shader::ProgramsBuilt() - programsBefore;
        openWorst = *std::max_element(open.begin(), open.end());
        phone->ScreenManager()->GoToScreen(PhoneScreen::Home, true);
        for (int frame = 0; frame < SLIDE_FRAMES; ++frame)
            open.push_back(frames.Step(game, "slide", frame));

        state.PauseTiming();
        if (std::getenv("PHONE_BENCH_FRAMES"))
            for (double ms : open)
                fprintf(stderr, "%.1f ", ms);
        restMedian = Median(rest);
        const auto longest = std::max_element(open.begin(), open.end());
        worst = *longest;
        worstFrame = static_cast<int>(longest - open.begin());
        state.ResumeTiming();
    }
    state.counters["rest_median_ms"] = restMedian;
    state.counters["open_worst_ms"] = openWorst;
    state.counters["open_over_median"] = openWorst / restMedian;
    state.counters["worst_ms"] = worst;
    state.counters["worst_over_median"] = worst / restMedian;
    state.counters["worst_frame"] = worstFrame;
    state.counters["programs_built_opening"] = static_cast<double>(programsBuilt);
}

} // namespace

BENCHMARK(PhoneOpenAndSlide)->Unit(benchmark::kMillisecond)->Iterations(1)->ArgName("drawn")->Arg(0)->Arg(1);
