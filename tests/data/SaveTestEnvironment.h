/*
 * Gives each data test an isolated world by swapping the process-wide services for in-memory fakes
 * before the test and putting the defaults back after it. SetUp picks the asset root, installs the
 * fakes and then drops loaded records and catalogues, so that the test loads its own. The fixture
 * keeps plain pointers to the fakes, through which a test scripts them or looks at what was
 * stored. TearDown has to run before the fixture is destroyed, as the analytics instance is one of
 * its members.
 */
#pragma once

#include "data/AvatarDatabase.h"
#include "data/BackgroundDatabase.h"
#include "data/CreatureDatabase.h"
#include "data/DeviceDatabase.h"
#include "data/EggDatabase.h"
#include "data/PlayerData.h"
#include "data/SettingsData.h"
#include "data/SkinTexture.h"
#include "engine/core/Services.h"
#include "engine/platform/CloudSave.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/FakeCloudSave.h"
#include "engine/platform/MemoryCredentialStore.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "services/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

// 2024-06-01 12:00:00 UTC.
inline engine::Instant TestInstant(std::int64_t secondsLater = 0)
{
    return engine::Instant(std::chrono::seconds(1'717'243'200 + secondsLater));
}

// Every event the records send, as "Event:argument".
class RecordingAnalytics final : public AnalyticsManager {
public:
    void ZofHatched(CreatureID species) override { events.push_back("ZofHatched:" + EnumName(species)); }
    void EggHatched(EggID egg) override { events.push_back("EggHatched:" + EnumName(egg)); }
    void EggUnlocked(EggID egg) override { events.push_back("EggUnlocked:" + EnumName(egg)); }
    void AvatarItemUnlocked(std::string_view id) override { events.push_back("AvatarItemUnlocked:" + std::string(id)); }
    void BackgroundUnlocked(std::string_view id) override { events.push_back("BackgroundUnlocked:" + std::string(id)); }
    void DeviceSkinUnlocked(std::string_view id) override { events.push_back("DeviceSkinUnlocked:" + std::string(id)); }

    std::vector<std::string> events;
};

// A save world of its own per test: preferences, cloud and credentials in memory, a fake clock at
// a fixed instant with a fixed UTC offset, a data folder of its own and the catalogues of
// `catalogues` (the small test catalogues unless a test asks for the game's own).
class SaveTestEnvironment : public ::testing::Test {
protected:
    enum class Catalogues { Test, Game };

    // Only stores the choice; the asset root is switched in SetUp, so a derived fixture just
    // passes another value.
    explicit SaveTestEnvironment(Catalogues catalogues = Catalogues::Test)
        : _catalogues(catalogues)
    {
    }

    void SetUp() override
    {
        engine::Log::SetConsoleEnabled(false);
        // Kept so that TearDown can hand the next test the root it would have had without this
        // one.
        _previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(_catalogues == Catalogues::Test ? std::filesystem::path(ZOFZOF_TEST_DATA_DIR) / "catalogues"
                                                                   : std::filesystem::path(ZOFZOF_ASSETS_DIR));
        // Catalogues loaded by an earlier test came from another root and would otherwise still
        // answer.
        UnloadCatalogues();
        // The process id keeps test processes running side by side apart, and the test name
        // separates the tests within one process.
        _dataFolder = std::filesystem::temp_directory_path() / ("zofzof-data-tests-" + std::to_string(::getpid()) + "-"
            + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_dataFolder);
        engine::Platform::SetDataFolder(_dataFolder);
        auto preferences = std::make_unique<engine::MemoryPreferences>();
        // The pointer is taken before the move, since the unique_ptr is empty afterwards. The same
        // goes for the cloud, the credentials and the clock below.
        prefs = preferences.get();
        engine::Platform::SetPreferences(std::move(preferences));
        auto cloudSave = std::make_unique<engine::FakeCloudSave>();
        cloud = cloudSave.get();
        engine::CloudSave::SetService(std::move(cloudSave));
        auto credentialStore = std::make_unique<engine::MemoryCredentialStore>();
        credentials = credentialStore.get();
        engine::CredentialStore::SetDefault(std::move(credentialStore));
        // Noon UTC with a two hour offset, so local time reads 14:00 and a mix-up of the two
        // shows.
        auto fakeClock = std::make_unique<engine::FakeWallClock>(TestInstant(), std::chrono::hours(2));
        clock = fakeClock.get();
        engine::Services::SetClock(std::move(fakeClock));
        AnalyticsManager::SetInstance(&analytics);
        PlayerData::Unload();
        SettingsData::Reload();
    }

    void TearDown() override
    {
        // The records go while the fakes are still installed, so nothing done here reaches the
        // real services.
        PlayerData::Unload();
        SettingsData::Reload();
        AnalyticsManager::SetInstance(nullptr);
        engine::CloudSave::SetService(nullptr);
        engine::CredentialStore::SetDefault(nullptr);
        engine::Services::ResetToDefaults();
        engine::Platform::Reset();
        UnloadCatalogues();
        engine::Resources::SetRoot(_previousRoot);
        // The error_code overload does not throw, so a folder that can't be removed does not fail
        // the test.
        std::error_code ignored;
        std::filesystem::remove_all(_dataFolder, ignored);
    }

    static void UnloadCatalogues()
    {
        CreatureDatabase::Unload();
        DeviceDatabase::Unload();
        EggDatabase::Unload();
        AvatarDatabase::Unload();
        BackgroundDatabase::Unload();
        SkinTexture::ClearCache();
    }

    // The text a first load of this world writes with its first write.
    std::string StoredSave() const { return prefs->GetString(PlayerData::KEY).value_or(""); }

    // These four are not owned: the services hold the objects, and the pointers are good until
    // TearDown replaces them.
    engine::MemoryPreferences* prefs = nullptr;
    engine::FakeCloudSave* cloud = nullptr;
    engine::MemoryCredentialStore* credentials = nullptr;
    engine::FakeWallClock* clock = nullptr;
    RecordingAnalytics analytics;
    const std::filesystem::path& DataFolder() const { return _dataFolder; }

private:
    Catalogues _catalogues;
    std::filesystem::path _previousRoot;
    std::filesystem::path _dataFolder;
};

// The same with the game's own catalogues under assets/.
class GameCatalogueEnvironment : public SaveTestEnvironment {
protected:
    GameCatalogueEnvironment()
        : SaveTestEnvironment(Catalogues::Game)
    {
    }
};
