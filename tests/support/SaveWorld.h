#pragma once

// For tests that link the game library: the save world of the test's run.

#include "data/analytics/AnalyticsManager.h"
#include "data/catalogues/AvatarDatabase.h"
#include "data/catalogues/BackgroundDatabase.h"
#include "data/catalogues/CreatureDatabase.h"
#include "data/catalogues/DeviceDatabase.h"
#include "data/catalogues/EggDatabase.h"
#include "data/save/PlayerData.h"
#include "engine/core/Log.h"
#include "engine/platform/FakeCloudSave.h"
#include "engine/platform/MemoryCredentialStore.h"
#include "tests/support/TestRun.h"

#include <filesystem>

// The catalogues of `catalogueFolder` (none loaded yet), `analytics` as the analytics facade, and the
// run's fake cloud and credentials; no player record is loaded yet: the save loads on the first
// PlayerData::Data(). The run's end takes it all down.
class SaveWorld {
public:
    SaveWorld(const std::filesystem::path& catalogueFolder, AnalyticsManager& analytics)
        : cloud(&TestRun::Current().cloud())
        , credentials(&TestRun::Current().credentials())
    {
        engine::Log::SetConsoleEnabled(false);
        TestRun::Current().UseAssets(catalogueFolder);
        AnalyticsManager::SetInstance(&analytics);
    }

    ~SaveWorld() { AnalyticsManager::SetInstance(nullptr); }

    SaveWorld(const SaveWorld&) = delete;
    SaveWorld& operator=(const SaveWorld&) = delete;

    // Forgets the catalogues read so far, for a test that points the resources elsewhere.
    static void UnloadCatalogues()
    {
        CreatureDatabase::Unload();
        DeviceDatabase::Unload();
        EggDatabase::Unload();
        AvatarDatabase::Unload();
        BackgroundDatabase::Unload();
    }

    engine::FakeCloudSave* cloud = nullptr;
    engine::MemoryCredentialStore* credentials = nullptr;
};
