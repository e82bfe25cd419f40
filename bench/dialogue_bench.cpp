// A dialogue line with inline icons and shaking runs: what a rebuild of its text costs (its tables and
// links, its layout and mesh), against the plain rich-text layout and mesh of the same line without
// icons or shakes. The frames between rebuilds run untimed.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Utf8.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "hud/RegisterHudTypes.h"
#include "hud/text/DynamicText.h"
#include "tests/support/TestRun.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace engine;
using namespace engine::ui;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// About 300 characters of text around ten icon keys and two shaken runs.
std::string DialogueLine(bool icons)
{
    const std::string star = icons ? "{star}" : "";
    const std::string gift = icons ? "{gift}" : "";
    const std::string shake = icons ? "<shake>" : "";
    const std::string unshake = icons ? "</shake>" : "";
    return "You earned 5 " + star + " and 2 " + gift + " today! Trade your Zof for more " + star + ", open every " + gift
        + " from your phone, and keep " + star + " for new devices. " + shake + "Watch out" + unshake + ": a sad Zof gives no " + star
        + ", a sick one needs a doctor before " + "any " + gift + " cheers it up. Feed it, play with it, and " + shake + "never forget"
        + unshake + " to put it to bed. Every " + star + " counts, every " + gift + " surprises, and every day " + "brings one more " + star
        + ".";
}

template<typename T> T& MakeText(const std::string& line)
{
    GameObject& root = GameObject::Create("Canvas");
    root.AddComponent<Canvas>();
    GameObject& object = GameObject::Create("Text", root.transform());
    object.AddComponent<RectTransform>().SetSizeDelta({ 600, 300 });
    auto& text = object.AddComponent<T>();
    text.SetFontSize(16);
    text.SetText(line);
    text.Rebuild();
    return text;
}

// The floor: the line without icons or shakes, laid out and meshed anew every frame.
void BM_PlainRichTextLine(benchmark::State& state)
{
    TestRun run;
    Runtime& runtime = run.context().StartRuntime();
    Text& text = MakeText<Text>(DialogueLine(false));
    for (auto _ : state) {
        text.SetVerticesDirty();
        text.Rebuild();
        benchmark::DoNotOptimize(text.Mesh().currentVertCount());
        state.PauseTiming();
        runtime.Step(FRAME);
        state.ResumeTiming();
    }
    state.counters["characters"] = static_cast<double>(Utf8::Length(text.text()));
}
BENCHMARK(BM_PlainRichTextLine)->Unit(benchmark::kMicrosecond);

// What the engine's layout alone costs for the text a DynamicText hands it: the line with each icon's
// quad placeholder tag (about thirty characters of markup for each six-character key).
void BM_PlainRichTextOfTheOutput(benchmark::State& state)
{
    TestRun run;
    Runtime& runtime = run.context().StartRuntime();
    RegisterHudTypes();
    const std::string output = MakeText<DynamicText>(DialogueLine(true)).OutputText();
    Text& text = MakeText<Text>(output);
    for (auto _ : state) {
        text.SetVerticesDirty();
        text.Rebuild();
        benchmark::DoNotOptimize(text.Mesh().currentVertCount());
        state.PauseTiming();
        runtime.Step(FRAME);
        state.ResumeTiming();
    }
    state.counters["characters"] = static_cast<double>(Utf8::Length(output));
}
BENCHMARK(BM_PlainRichTextOfTheOutput)->Unit(benchmark::kMicrosecond);

// The same line with ten icons and two shaken runs as a DynamicText: one rebuild (tables, links,
// layout, mesh with the icons placed and the shakes drawn) per frame.
void BM_DialogueLineWithIcons(benchmark::State& state)
{
    TestRun run;
    Runtime& runtime = run.context().StartRuntime();
    RegisterHudTypes();
    DynamicText& text = MakeText<DynamicText>(DialogueLine(true));
    runtime.Step(FRAME);
    for (auto _ : state) {
        text.SetVerticesDirty();
        text.Rebuild();
        benchmark::DoNotOptimize(text.Mesh().currentVertCount());
        // The frame (the link objects', the text's own rebuild routine) is the same with or without
        // icons apart from the links, whose frame is a pointer test once their icon is made.
        state.PauseTiming();
        runtime.Step(FRAME);
        state.ResumeTiming();
    }
    state.counters["characters"] = static_cast<double>(Utf8::Length(DialogueLine(false)));
    state.counters["icons"] = static_cast<double>(text.Links().size());
    state.counters["shakes"] = static_cast<double>(text.ShakeRanges().size());
}
BENCHMARK(BM_DialogueLineWithIcons)->Unit(benchmark::kMicrosecond);

} // namespace
