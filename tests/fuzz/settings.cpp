// The device settings record as the game loads it: any stored text gives settings (the defaults
// when it does not read), and settings the game has written load back and write the same text.
#include "FuzzCheck.h"
#include "FuzzRun.h"
#include "foundation/settings/SettingsData.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

std::string LoadAndWrite(const std::string& stored)
{
    auto& prefs = TestRun::Current().prefs();
    prefs.DeleteAll();
    prefs.SetString(SettingsData::KEY, stored);
    SettingsData::Reload();
    SettingsData::Data().Save();
    return prefs.GetString(SettingsData::KEY).value_or("");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzRun();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string written = LoadAndWrite(std::string(reinterpret_cast<const char*>(data), size));
    FuzzCheck(!written.empty(), "loaded settings are written");
    FuzzCheck(LoadAndWrite(written) == written, "written settings write the same text again");
    SettingsData::Reload();
    return 0;
}
