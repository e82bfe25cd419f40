// The authored term table (CSV) as the importer reads it: any text gives a table or a logged
// refusal, and an accepted table holds what every table must (TermTableChecks.h).
#include "FuzzRun.h"
#include "TermTableChecks.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // One run for every input: the lookups read its (empty) table of global replacements.
    StartFuzzRun();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Brackle::Localisation::LocalizerData table;
    if (table.SetTableDataWithCSV(std::string_view(reinterpret_cast<const char*>(data), size)))
        CheckTermTable(table);
    return 0;
}
