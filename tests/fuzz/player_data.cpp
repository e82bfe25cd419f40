// The player's save as the game loads it at start-up. The first byte says where the rest lies: 0 in
// the preferences, 1 in the cloud copy only, 2 in both. However it reads, the text stored locally is
// not lost by the load (it stays, or is kept aside as unreadable or as it was before repairs), and a
// record the game has written loads back without repairs and writes the same text again.
#include "FuzzCheck.h"
#include "FuzzRun.h"
#include "data/analytics/AnalyticsManager.h"
#include "data/save/PlayerData.h"
#include "engine/platform/Crypto.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

class SilentAnalytics final : public AnalyticsManager {
public:
    void ZofHatched(CreatureID) override { }
    void EggHatched(EggID) override { }
    void EggUnlocked(EggID) override { }
    void AvatarItemUnlocked(std::string_view) override { }
    void BackgroundUnlocked(std::string_view) override { }
    void DeviceSkinUnlocked(std::string_view) override { }
};

// Loads whatever the stores hold into a new record and writes it; the text written.
std::string LoadAndWrite()
{
    PlayerData::Unload();
    PlayerData::Data();
    PlayerData::Save();
    return TestRun::Current().prefs().GetString(PlayerData::KEY).value_or("");
}

void Store(const std::string& local, const std::string* cloudText)
{
    auto& prefs = TestRun::Current().prefs();
    prefs.DeleteAll();
    if (!local.empty())
        prefs.SetString(PlayerData::KEY, local);
    TestRun::Current().cloud().SetString(PlayerData::CLOUD_KEY, cloudText ? engine::Crypto::Base64EncodeText(*cloudText) : "");
}

bool KeptSomewhere(const std::string& text)
{
    auto& prefs = TestRun::Current().prefs();
    return prefs.GetString(PlayerData::KEY) == text || prefs.GetString(PlayerData::UNREADABLE_BACKUP_KEY) == text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // One run for every input (the game's catalogues load once); each input starts from empty stores.
    StartFuzzRun();
    static SilentAnalytics analytics;
    AnalyticsManager::SetInstance(&analytics);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || data[0] > 2)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const bool local = data[0] != 1;
    Store(local ? text : std::string(), data[0] != 0 ? &text : nullptr);
    PlayerData::Unload();
    PlayerData::Data();
    if (local && !text.empty())
        FuzzCheck(KeptSomewhere(text), "the load keeps the local text, as it is or aside");

    PlayerData::Save();
    const std::string written = TestRun::Current().prefs().GetString(PlayerData::KEY).value_or("");
    FuzzCheck(!written.empty(), "a loaded record is written");
    Store(written, nullptr);
    const std::string again = LoadAndWrite();
    FuzzCheck(!TestRun::Current().prefs().HasKey(PlayerData::UNREADABLE_BACKUP_KEY), "a written record loads without repairs");
    FuzzCheck(again == written, "a written record writes the same text again");
    PlayerData::Unload();
    return 0;
}
