/*
 * Keeps the list of device skins with their unlocked and used flags, seeded from the catalogue and
 * grown on demand. Lookups, unlocks and uses all go through GetDevice, which appends an id it does
 * not find, so even a query can lengthen the list.
 */
#include "data/save/PlayerDeviceViewData.h"

#include "data/analytics/AnalyticsManager.h"
#include "data/catalogues/DeviceDatabase.h"
#include "data/progression/GoalManager.h"
#include "data/vocabulary/EnumText.h"
#include "engine/core/Log.h"

PlayerDeviceViewData::PlayerDeviceViewData()
    : previouslyUsedDevice(DeviceDatabase::DeviceDefault)
{
    const DeviceDatabase* database = DeviceDatabase::Instance();
    if (!database)
        return;
    for (const auto& id : database->ValidSkinIDs())
        deviceSkinData.emplace_back(id);
    for (const auto& id : database->GetDefaultUnlockedIDs()) {
        DeviceData* device = GetDevice(id);
        device->Unlock();
        device->SetAsUsed();
    }
}

PlayerDeviceViewData::DeviceData* PlayerDeviceViewData::GetDevice(std::string_view id)
{
    for (auto& device : deviceSkinData) {
        if (device.id == id)
            return &device;
    }
    // Appending may reallocate the vector, which leaves pointers from earlier calls dangling, so
    // finish with one entry before asking for another id.
    deviceSkinData.emplace_back(std::string(id));
    return &deviceSkinData.back();
}

void PlayerDeviceViewData::UnlockDevice(std::string_view id)
{
    engine::Log::Info("[DeviceViewData] Unlocking Device: " + std::string(id));
    DeviceData* device = GetDevice(id);
    if (!device->isUnlocked) {
        // Set before the goal is counted: counting writes the save, which would otherwise still
        // hold the skin as locked.
        device->Unlock();
        GoalManager::IncrementGoal(GoalType::Devices_Unlocked);
        if (AnalyticsManager* analytics = AnalyticsManager::Instance())
            analytics->DeviceSkinUnlocked(id);
    }
}

void PlayerDeviceViewData::SetDeviceAsUsed(std::string_view id)
{
    engine::Log::Info("[DeviceViewData] Setting Device to Used: " + std::string(id));
    GetDevice(id)->SetAsUsed();
}

bool PlayerDeviceViewData::IsDeviceNone(std::string_view id) { return id.empty() || LowerCase(id) == "none"; }
