// The packaged term table (JSON) as the game reads it: any text gives a table or a refusal with a
// reason, and an accepted table holds what every table must (TermTableChecks.h).
#include "FuzzRun.h"
#include "TermTableChecks.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // One run for every input: the lookups read its (empty) table of global replacements.
    StartFuzzRun();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    auto table = Brackle::Localisation::LocalizerData::FromJson(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!table) {
        FuzzCheck(!error.empty(), "a refused table has a reason");
        return 0;
    }
    CheckTermTable(*table);
    return 0;
}
