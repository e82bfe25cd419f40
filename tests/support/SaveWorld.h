#pragma once

// For tests that link the game library: a save world of the test's own, set up on construction
// and taken down on destruction.

#include "data/catalogues/AvatarDatabase.h"
#include "data/catalogues/BackgroundDatabase.h"
#include "data/catalogues/CreatureDatabase.h"
#include "data/catalogues/DeviceDatabase.h"
#include "data/catalogues/EggDatabase.h"
#include "data/catalogues/SkinTexture.h"
#include "data/progression/GoalManager.h"
#include "data/save/PlayerData.h"
#include "engine/core/Log.h"
#include "engine/platform/CloudSave.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/FakeCloudSave.h"
#include "engine/platform/MemoryCredentialStore.h"
#include "engine/resources/Resources.h"
#include "services/AnalyticsManager.h"

#include <filesystem>
#include <memory>

// The catalogues of `catalogueFolder` (none loaded yet), cloud and credentials as fakes, `analytics`
// as the analytics facade, and no player record or goal table loaded: the save loads on the first
// PlayerData::Data(). Everything is unloaded again when the world goes.
class SaveWorld {
public:
    SaveWorld(const std::filesystem::path& catalogueFolder, AnalyticsManager& analytics)
        : _previousRoot(engine::Resources::Root())
    {
        engine::Log::SetConsoleEnabled(false);
        engine::Resources::SetRoot(catalogueFolder);
        UnloadCatalogues();
        auto cloudSave = std::make_unique<engine::FakeCloudSave>();
        cloud = cloudSave.get();
        engine::CloudSave::SetService(std::move(cloudSave));
        auto credentialStore = std::make_unique<engine::MemoryCredentialStore>();
        credentials = credentialStore.get();
        engine::CredentialStore::SetDefault(std::move(credentialStore));
        AnalyticsManager::SetInstance(&analytics);
        PlayerData::Unload();
        GoalManager::Unload();
    }

    ~SaveWorld()
    {
        PlayerData::Unload();
        GoalManager::Unload();
        AnalyticsManager::SetInstance(nullptr);
        engine::CloudSave::SetService(nullptr);
        engine::CredentialStore::SetDefault(nullptr);
        UnloadCatalogues();
        engine::Resources::SetRoot(_previousRoot);
    }

    SaveWorld(const SaveWorld&) = delete;
    SaveWorld& operator=(const SaveWorld&) = delete;

    static void UnloadCatalogues()
    {
        CreatureDatabase::Unload();
        DeviceDatabase::Unload();
        EggDatabase::Unload();
        AvatarDatabase::Unload();
        BackgroundDatabase::Unload();
        SkinTexture::ClearCache();
    }

    engine::FakeCloudSave* cloud = nullptr;
    engine::MemoryCredentialStore* credentials = nullptr;

private:
    std::filesystem::path _previousRoot;
};
