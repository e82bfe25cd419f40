#pragma once

#include "data/analytics/AnalyticsManager.h"
#include "data/save/PlayerData.h"
#include "engine/platform/MemoryPreferences.h"
#include "foundation/settings/SettingsData.h"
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

// The save world of the test's run (SaveWorld) with its preferences in memory and its data folder,
// the run's fake clock put at a fixed instant with a fixed UTC offset, and the catalogues of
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
        prefs = &TestRun::Current().prefs();
        clock = &TestRun::Current().clock();
        clock->Set(TestInstant());
        clock->SetOffset(std::chrono::hours(2));
    }

    void TearDown() override { _world.reset(); }

    static void UnloadCatalogues() { SaveWorld::UnloadCatalogues(); }

    // The text a first load of this world writes with its first write.
    std::string StoredSave() const { return prefs->GetString(PlayerData::KEY).value_or(""); }

    engine::MemoryPreferences* prefs = nullptr;
    engine::FakeCloudSave* cloud = nullptr;
    engine::MemoryCredentialStore* credentials = nullptr;
    engine::FakeWallClock* clock = nullptr;
    RecordingAnalytics analytics;
    const std::filesystem::path& DataFolder() const { return TestRun::Current().dataFolder(); }

private:
    Catalogues _catalogues;
    std::optional<SaveWorld> _world;
};

// The same with the game's own catalogues under assets/.
class GameCatalogueEnvironment : public SaveTestEnvironment {
protected:
    GameCatalogueEnvironment()
        : SaveTestEnvironment(Catalogues::Game)
    {
    }
};
