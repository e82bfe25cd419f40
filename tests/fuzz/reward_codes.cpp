// The reward-code table as downloaded. The first byte chooses the form of the rest: even, the
// enciphered text itself; odd, a table's JSON that is enciphered here first, so that mutations reach
// the table reader behind the cipher. A table that reads comes back the same through the encoder,
// its codes are clean and its dates read back as what they format to.
#include "FuzzCheck.h"
#include "FuzzRun.h"
#include "data/rewardcodes/CodeData.h"
#include "data/rewardcodes/SimpleAES.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void CheckDate(const std::optional<DateTime>& date)
{
    if (!date)
        return;
    const std::string text = CodeGroup::FormatDate(*date);
    FuzzCheck(CodeGroup::ParseDate(text) == date, "a table's date reads back as what it formats to");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // One run for every input, with the default cipher settings and a fixed clock and zone.
    StartFuzzRun();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string text(rest);
    if (data[0] & 1) {
        auto enciphered = SimpleAES().EncryptToString(rest);
        FuzzCheck(enciphered.has_value(), "the default settings encipher any text");
        auto deciphered = SimpleAES().DecryptString(*enciphered);
        FuzzCheck(!deciphered || *deciphered == rest, "deciphering gives back the text enciphered");
        text = std::move(*enciphered);
    }
    auto table = CodeData::Deserialize(text);
    if (!table)
        return 0;
    auto written = CodeData::Serialize(*table);
    FuzzCheck(written.has_value(), "a table that reads can be written");
    auto again = CodeData::Deserialize(*written);
    FuzzCheck(again.has_value(), "a written table reads");
    FuzzCheck(CodeData::Serialize(*again) == written, "a written table reads back as the same table");

    const auto& groups = table->Groups();
    for (std::size_t i = 0; i < std::min<std::size_t>(groups.size(), 64); ++i) {
        const std::string code = groups[i].Code();
        FuzzCheck(CodeData::SanitizeCode(code) == code, "a group's code is already clean");
        CheckDate(groups[i].DateStart());
        CheckDate(groups[i].DateEnd());
    }
    return 0;
}
