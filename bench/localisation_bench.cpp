// Import of a large authored term table, the hot lookup of a text with one term reference and one
// global replacement, and a text with three term references against the same lookup of a text
// without any (the references should cost only the terms they name, not a walk of the table).

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerData.h"
#include "localisation/LocalizerGlobalReplacement.h"
#include "localisation/LocalizerTable.h"
#include "tests/support/TestRun.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using Brackle::Localisation::LocalizerData;
using Brackle::Localisation::LocalizerGlobalReplacement;
using Brackle::Localisation::LocalizerTable;

namespace {

constexpr int TERM_COUNT = 5000;

// 5,000 terms in English, French and Arabic, some quoted with commas and line breaks as authors write them.
std::string LargeCsv()
{
    std::string csv = "key,type,description,English,French,Arabic\n"
                      "language/enabled,,,true,true,true\n"
                      "language/name,,,English,Fran\xC3\xA7"
                      "ais,\xD8\xA7\xD9\x84\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A\xD8\xA9\n"
                      "language/direction,,,LeftToRight,LeftToRight,RightToLeft\n";
    for (int i = 0; i < TERM_COUNT - 2; ++i) {
        std::string number = std::to_string(i);
        csv += "screens/group " + std::to_string(i % 40) + "/term " + number + ",Text,\"Shown on screen " + number
            + ", when needed\",The creature is hungry number " + number
            + "!,\"La cr\xC3\xA9"
              "ature a faim, num\xC3\xA9ro "
            + number + "\",\"\xD8\xA7\xD9\x84\xD9\x85\xD8\xAE\xD9\x84\xD9\x88\xD9\x82 \xD8\xAC\xD8\xA7\xD8\xA6\xD8\xB9\n" + number + "\"\n";
    }
    return csv;
}

void CsvImport(benchmark::State& state)
{
    std::string csv = LargeCsv();
    for (auto _ : state) {
        auto table = LocalizerTable::FromCSV(csv);
        benchmark::DoNotOptimize(table);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(csv.size()));
}
BENCHMARK(CsvImport)->Unit(benchmark::kMillisecond);

void LookupWithReferenceAndGlobalReplacement(benchmark::State& state)
{
    engine::Log::SetConsoleEnabled(false);
    TestRun run; // preferences in memory, gone with the run
    auto data = std::make_unique<LocalizerData>();
    std::string csv = LargeCsv();
    csv += "hud/level up,Text,,{name/player} reached level [level]!,{name/player} atteint le niveau [level] !,x\n"
           "name/player,Text,,Zof,Zof,Zof\n";
    if (!data->SetTableDataWithCSV(csv)) {
        state.SkipWithError("the table did not import");
        return;
    }
    Localizer::SetData(std::move(data));
    Localizer::TrySetLanguage(1);

    run.context().StartRuntime();
    engine::GameObject& object = engine::GameObject::Create("Level");
    object.SetActive(false);
    auto& replacement = object.AddComponent<LocalizerGlobalReplacement>();
    replacement.SetSearchTerm("[level]");
    replacement.SetCustomStringValue("12");
    object.SetActive(true);

    for (auto _ : state) {
        std::string text = Localizer::GetReplacementText(Localizer::GetTerm("HUD/Level Up"));
        benchmark::DoNotOptimize(text);
    }
    if (Localizer::GetReplacementText(Localizer::GetTerm("hud/level up")) != "Zof atteint le niveau 12 !")
        state.SkipWithError("the lookup gave the wrong text");
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(LookupWithReferenceAndGlobalReplacement)->Unit(benchmark::kNanosecond);

// The 5,000-term table with two texts of the same length, one naming three terms far apart in the
// table, one naming none; French is current.
bool InstallReferenceTable()
{
    auto data = std::make_unique<LocalizerData>();
    std::string csv = LargeCsv();
    csv += "hud/three references,Text,,x,{screens/group 1/term 1} and {screens/group 20/term 2500} with {screens/group 38/term 4958},x\n"
           "hud/no reference,Text,,x,the screens group 1 term 1 and the group 20 term 2500 with group 38 term 4958!,x\n";
    if (!data->SetTableDataWithCSV(csv))
        return false;
    Localizer::SetData(std::move(data));
    Localizer::TrySetLanguage(1);
    return true;
}

void LookupWithThreeReferences(benchmark::State& state)
{
    engine::Log::SetConsoleEnabled(false);
    TestRun run;
    if (!InstallReferenceTable()) {
        state.SkipWithError("the table did not import");
        return;
    }
    for (auto _ : state) {
        std::string text = Localizer::GetReplacementText(Localizer::GetTerm("hud/three references"));
        benchmark::DoNotOptimize(text);
    }
    std::string expected = "La cr\xC3\xA9"
                           "ature a faim, num\xC3\xA9"
                           "ro 1 and La cr\xC3\xA9"
                           "ature a faim, num\xC3\xA9"
                           "ro 2500 with "
                           "La cr\xC3\xA9"
                           "ature a faim, num\xC3\xA9"
                           "ro 4958";
    if (Localizer::GetReplacementText(Localizer::GetTerm("hud/three references")) != expected)
        state.SkipWithError("the references were not expanded");
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(LookupWithThreeReferences)->Unit(benchmark::kNanosecond);

// The floor: the same lookup of a text of the same length without references.
void LookupWithoutReferences(benchmark::State& state)
{
    engine::Log::SetConsoleEnabled(false);
    TestRun run;
    if (!InstallReferenceTable()) {
        state.SkipWithError("the table did not import");
        return;
    }
    for (auto _ : state) {
        std::string text = Localizer::GetReplacementText(Localizer::GetTerm("hud/no reference"));
        benchmark::DoNotOptimize(text);
    }
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(LookupWithoutReferences)->Unit(benchmark::kNanosecond);

} // namespace
