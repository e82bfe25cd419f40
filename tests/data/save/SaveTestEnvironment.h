#pragma once

#include "data/save/PlayerData.h"
#include "data/save/SettingsData.h"
#include "engine/core/Services.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/Platform.h"
#include "services/AnalyticsManager.h"
#include "tests/support/SaveWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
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

// A save world of its own per test (SaveWorld) with preferences in memory, a fake clock at
// a fixed instant with a fixed UTC offset, a data folder of its own and the catalogues of
// `catalogues` (the small test catalogues unless a test asks for the game's own).
class SaveTestEnvironment : public ::testing::Test {
protected:
    enum class Catalogues { Test, Game };

    explicit SaveTestEnvironment(Catalogues catalogues = Catalogues::Test)
        : _catalogues(catalogues)
    {
    }

    void SetUp() override
    {
        _world.emplace(_catalogues == Catalogues::Test ? std::filesystem::path(ZOFZOF_TEST_DATA_DIR) / "catalogues"
                                                       : std::filesystem::path(ZOFZOF_ASSETS_DIR),
            analytics);
        cloud = _world->cloud;
        credentials = _world->credentials;
        _dataFolder = std::filesystem::temp_directory_path() / ("zofzof-data-tests-" + std::to_string(::getpid()) + "-"
            + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_dataFolder);
        engine::Platform::SetDataFolder(_dataFolder);
        auto preferences = std::make_unique<engine::MemoryPreferences>();
        prefs = preferences.get();
        engine::Platform::SetPreferences(std::move(preferences));
        auto fakeClock = std::make_unique<engine::FakeWallClock>(TestInstant(), std::chrono::hours(2));
        clock = fakeClock.get();
        engine::Services::SetClock(std::move(fakeClock));
        SettingsData::Reload();
    }

    void TearDown() override
    {
        _world.reset();
        SettingsData::Reload();
        engine::Services::ResetToDefaults();
        engine::Platform::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(_dataFolder, ignored);
    }

    static void UnloadCatalogues() { SaveWorld::UnloadCatalogues(); }

    // The text a first load of this world writes with its first write.
    std::string StoredSave() const { return prefs->GetString(PlayerData::KEY).value_or(""); }

    engine::MemoryPreferences* prefs = nullptr;
    engine::FakeCloudSave* cloud = nullptr;
    engine::MemoryCredentialStore* credentials = nullptr;
    engine::FakeWallClock* clock = nullptr;
    RecordingAnalytics analytics;
    const std::filesystem::path& DataFolder() const { return _dataFolder; }

private:
    Catalogues _catalogues;
    std::optional<SaveWorld> _world;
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
