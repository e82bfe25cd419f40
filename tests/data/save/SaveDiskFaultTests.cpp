// The save on a real store in the data folder whose disk fails: a failed save is logged with its
// cause and shown to the player until a save works again, and a store set aside earlier is read.
#include "SaveTestEnvironment.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/SqlitePreferences.h"
#include "foundation/JsonSerialize.h"
#include "foundation/platform/SaveProblem.h"
#include "tests/support/faults/FaultyDisk.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using JsonSerialize::Json;

class SaveDiskFaultTest : public SaveTestEnvironment {
protected:
    void SetUp() override
    {
        SaveTestEnvironment::SetUp();
        // The run's store is the real one in the data folder from here on.
        engine::PlatformServices::Current().UsePreferences(nullptr);
        prefs = nullptr;
    }

    std::filesystem::path StoreFile() const { return DataFolder() / "preferences.db"; }

    FaultyDisk::Plan DiskFull() const
    {
        FaultyDisk::Plan plan;
        plan.folder = DataFolder();
        plan.failAt = 1;
        plan.fromThereOn = true;
        return plan;
    }

    // A store as a run before this one left it, set aside under the name Open gives an unreadable one.
    void WriteSetAsideStore(const std::string& save, const std::string& settings, const std::string& poop)
    {
        const std::filesystem::path kept = DataFolder() / "preferences.db.unreadable-1700000000";
        auto store = engine::SqlitePreferences::Open(kept);
        store->SetString(PlayerData::KEY, save);
        store->SetString(SettingsData::KEY, settings);
        store->SetString("zofzof_poopdata_0", poop);
        ASSERT_TRUE(store->Save());
    }

    static std::string SaveWith(double playTime, int stars)
    {
        PlayerData record;
        record.IncrementTotalPlayTime(playTime);
        nlohmann::json json = nlohmann::json::parse(Json::Serialize(record));
        json["_currency"] = stars;
        return json.dump();
    }
};

TEST_F(SaveDiskFaultTest, WhileTheDiskIsFullTheSaveFailsVisiblyAndTheNextSaveAfterWritesIt)
{
    PlayerData& record = PlayerData::Data();
    record.AddCurrency(10);
    EXPECT_EQ(SaveProblem::Notice(), "");
    engine::LogCapture log;
    {
        FaultyDisk disk(DiskFull());
        record.AddCurrency(5);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[PlayerData] The save could not be written: database or disk is full"));
        EXPECT_EQ(SaveProblem::Notice(), "The game cannot save: database or disk is full");
        SettingsData::Data().Save();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[SettingsData] The settings could not be written: database or disk is full"));
        EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "[SettingsData] Data Saved")) << "no write is reported done that was not";
    }
    record.AddCurrency(1);
    EXPECT_EQ(SaveProblem::Notice(), "") << "the notice goes once a save works";
    auto stored = engine::SqlitePreferences::Open(StoreFile());
    EXPECT_EQ(Json::Deserialize<PlayerData>(stored->GetString(PlayerData::KEY, "")).Currency(), 16);
}

TEST_F(SaveDiskFaultTest, ALaterSaveInASetAsideStoreIsLoadedWithTheSettingsAndMasksTheNewStoreLacks)
{
    // The store a disk error once set aside holds the game; a new game was started in its place.
    WriteSetAsideStore(SaveWith(5000, 42), R"({"_audioMusicMuted":true})", "mask");
    {
        auto store = engine::SqlitePreferences::Open(StoreFile());
        store->SetString(PlayerData::KEY, SaveWith(30, 0));
        ASSERT_TRUE(store->Save());
    }
    PlayerData& record = PlayerData::Data();
    EXPECT_EQ(record.Currency(), 42);
    EXPECT_DOUBLE_EQ(record.TotalPlayTime(), 5000);
    auto& store = engine::Platform::Prefs();
    EXPECT_EQ(store.GetString(SettingsData::KEY), R"({"_audioMusicMuted":true})");
    EXPECT_EQ(store.GetString("zofzof_poopdata_0"), "mask");
    EXPECT_TRUE(store.GetString(PlayerData::UNREADABLE_BACKUP_KEY)) << "the replaced local save is kept as a backup";

    // Taken in once: a later start does not bring the set-aside game back over a newer one.
    record.Reset();
    PlayerData::Unload();
    engine::PlatformServices::Current().UsePreferences(nullptr);
    EXPECT_EQ(PlayerData::Data().Currency(), 0);
}

TEST_F(SaveDiskFaultTest, AnOlderSetAsideSaveLeavesTheLocalOneAlone)
{
    WriteSetAsideStore(SaveWith(10, 1), "{}", "mask");
    {
        auto store = engine::SqlitePreferences::Open(StoreFile());
        store->SetString(PlayerData::KEY, SaveWith(900, 7));
        ASSERT_TRUE(store->Save());
    }
    EXPECT_EQ(PlayerData::Data().Currency(), 7);
    EXPECT_FALSE(engine::Platform::Prefs().GetString(PlayerData::UNREADABLE_BACKUP_KEY));
}

TEST_F(SaveDiskFaultTest, HistoryPhotosNoEntryNamesAreRemovedAtStartAndNamedOnesKept)
{
    const std::string named = "history_2024.06.01[12.00.00.000].png";
    const std::string orphan = "history_2024.06.01[12.05.00.000].png";
    std::ofstream(DataFolder() / named) << "png";
    std::ofstream(DataFolder() / orphan) << "png";
    std::ofstream(DataFolder() / "notes.png") << "not a history photo";
    std::ofstream(DataFolder() / (named + ".tmp")) << "a write cut short";
    nlohmann::json save = nlohmann::json::parse(SaveWith(100, 0));
    save["_creatureHistoryData"]["_creatures"] = nlohmann::json::array({ { { "_photoPath", (DataFolder() / named).string() } } });
    {
        auto store = engine::SqlitePreferences::Open(StoreFile());
        store->SetString(PlayerData::KEY, save.dump());
        ASSERT_TRUE(store->Save());
    }
    PlayerData::Data();
    EXPECT_TRUE(std::filesystem::exists(DataFolder() / named));
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / orphan));
    EXPECT_TRUE(std::filesystem::exists(DataFolder() / "notes.png"));
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / (named + ".tmp")));
}

// Older saves name a photo by a whole path, which goes stale when the data folder moves (a renamed
// home, a backup restored elsewhere) or was given relative: the name alone keeps the photo.
TEST_F(SaveDiskFaultTest, APhotoNamedByAPathFromAnotherFolderIsKeptAndOpens)
{
    const std::vector<std::string> saved = { "/home/old-name/.local/share/zofzof/history_2024.06.01[12.00.00.000].png",
        "data/history_2024.06.01[13.00.00.000].png", "history_2024.06.01[14.00.00.000].png" };
    nlohmann::json save = nlohmann::json::parse(SaveWith(100, 0));
    save["_creatureHistoryData"]["_creatures"] = nlohmann::json::array();
    for (const std::string& path : saved) {
        std::ofstream(DataFolder() / std::filesystem::path(path).filename()) << "png";
        save["_creatureHistoryData"]["_creatures"].push_back({ { "_photoPath", path } });
    }
    {
        auto store = engine::SqlitePreferences::Open(StoreFile());
        store->SetString(PlayerData::KEY, save.dump());
        ASSERT_TRUE(store->Save());
    }
    PlayerData& record = PlayerData::Data();
    ASSERT_EQ(record.CreatureHistoryCount(), static_cast<int>(saved.size()));
    for (int i = 0; i < record.CreatureHistoryCount(); ++i) {
        const std::filesystem::path name = std::filesystem::path(saved[static_cast<std::size_t>(i)]).filename();
        EXPECT_TRUE(std::filesystem::exists(DataFolder() / name)) << saved[static_cast<std::size_t>(i)];
        const auto file = record.GetCreatureHistoryAtIndex(i)->PhotoFile();
        ASSERT_TRUE(file) << saved[static_cast<std::size_t>(i)];
        EXPECT_EQ(file->filename(), name);
    }
}

} // namespace
