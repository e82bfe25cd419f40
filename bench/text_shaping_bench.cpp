// Laying out the game's own texts warm (the shaped runs kept from the round before), as the HUD and
// the phone lay out their labels again and again: every Arabic text term against every English one
// (the floor: the plain left-to-right road) at the size the phone draws them, wrapped at its width.
// Then one Arabic paragraph of 10,000 and of 100,000 characters, laid out cold, whose cost should grow
// with its length and no faster.
//
// Under callgrind (valgrind --tool=callgrind --instr-atstart=no, one benchmark a run with
// --benchmark_filter) only one round of each is counted, in instructions, whatever else the machine
// is doing: compare the counts of two builds, or of the two paragraphs.

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextGenerator.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerData.h"
#include "tests/support/TestRun.h"

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <string>
#include <vector>

namespace {

constexpr int ENGLISH = 0;
constexpr int ARABIC = 2;

engine::ui::TextGenerationSettings PhoneLabel(engine::ui::TextDirection direction)
{
    engine::ui::TextGenerationSettings settings;
    settings.font = engine::ui::Font::Default();
    settings.fontSize = 36;
    settings.direction = direction;
    settings.extents = { 600, 4000 };
    return settings;
}

std::vector<std::string> TextTerms(int language)
{
    std::vector<std::string> texts;
    for (const std::string& key : Localizer::GetAllTermKeys()) {
        if (Localizer::GetTermType(key) != Localizer::FieldType::Text)
            continue;
        std::string text = Localizer::GetTermWithLanguageIndex(key, language);
        if (!text.empty())
            texts.push_back(Localizer::GetReplacementText(text));
    }
    return texts;
}

void EveryTermLaidOutWarm(benchmark::State& state, int language, engine::ui::TextDirection direction)
{
    engine::Log::SetConsoleEnabled(false);
    TestRun run;
    Localizer::SetData(nullptr);
    const std::vector<std::string> texts = TextTerms(language);
    const engine::ui::TextGenerationSettings settings = PhoneLabel(direction);
    if (texts.size() < 300 || !settings.font) {
        state.SkipWithError("the term table or the font did not load");
        return;
    }
    // A generator each, as each label has its own; the font keeps the shaped runs.
    std::vector<engine::ui::TextGenerator> layouts(texts.size());
    std::size_t characters = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        layouts[i].Populate(texts[i], settings);
        characters += static_cast<std::size_t>(layouts[i].characterCount());
    }
    std::size_t round = 0;
    // Another generator than the round before lays each text out, so that nothing is kept but the
    // font's runs.
    auto layOutAll = [&] {
        for (std::size_t i = 0; i < texts.size(); ++i)
            layouts[(i + 1 + round % 2) % texts.size()].Populate(texts[i], settings);
        ++round;
    };
    CALLGRIND_START_INSTRUMENTATION;
    layOutAll();
    CALLGRIND_STOP_INSTRUMENTATION;
    for (auto _ : state) {
        layOutAll();
        benchmark::ClobberMemory();
    }
    state.counters["terms"] = static_cast<double>(texts.size());
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * characters));
    engine::Log::SetConsoleEnabled(true);
}

void EveryArabicTermLaidOutWarm(benchmark::State& state) { EveryTermLaidOutWarm(state, ARABIC, engine::ui::TextDirection::RightToLeft); }
BENCHMARK(EveryArabicTermLaidOutWarm)->Unit(benchmark::kMillisecond);

void EveryEnglishTermLaidOutWarm(benchmark::State& state) { EveryTermLaidOutWarm(state, ENGLISH, engine::ui::TextDirection::LeftToRight); }
BENCHMARK(EveryEnglishTermLaidOutWarm)->Unit(benchmark::kMillisecond);

// Words with marks and lam-alef, then spaces, up to the length asked for; a new run every time, so
// that the shaping is done afresh (runs this long are never kept).
void ArabicParagraph(benchmark::State& state)
{
    TestRun run;
    const std::u32string words[] = { U"\u0623\u0647\u0644\u064B\u0627", U"\u0642\u0644\u0651\u0627\u0628",
        U"\u062A\u0643\u0644\u0651\u0645", U"\u0627\u0644\u0622\u0646", U"\u0645\u062D\u0645\u0651\u062F" };
    const auto length = static_cast<std::size_t>(state.range(0));
    std::u32string paragraph;
    for (std::size_t i = 0; paragraph.size() < length; ++i)
        paragraph += words[i % 5] + U" ";
    paragraph.resize(length);
    const std::string text = engine::Utf8::Encode(paragraph);
    engine::ui::TextGenerationSettings settings = PhoneLabel(engine::ui::TextDirection::RightToLeft);
    settings.richText = false;
    settings.verticalOverflow = engine::ui::VerticalWrapMode::Overflow;
    if (!settings.font) {
        state.SkipWithError("the font did not load");
        return;
    }
    auto layOut = [&] {
        engine::ui::TextGenerator layout;
        layout.Populate(text, settings);
        benchmark::DoNotOptimize(layout.vertices().data());
    };
    CALLGRIND_START_INSTRUMENTATION;
    layOut();
    CALLGRIND_STOP_INSTRUMENTATION;
    for (auto _ : state)
        layOut();
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(ArabicParagraph)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace
