#pragma once

#include "data/save/UnlockableItemData.h"

#include <string>
#include <string_view>
#include <vector>

// The device skins the player owns and has used. Any id gets an entry, so skins added to the
// catalogue later simply appear.
class PlayerDeviceViewData {
public:
    using DeviceData = UnlockableItemData;

    // One entry per skin of the catalogue, the default skins unlocked and used.
    PlayerDeviceViewData();

    const std::string& PreviouslyUsedDevice() const { return previouslyUsedDevice; }
    void SetPreviouslyUsedDevice(std::string id) { previouslyUsedDevice = std::move(id); }

    DeviceData* GetDevice(std::string_view id);
    bool IsUnlocked(std::string_view id) { return GetDevice(id)->isUnlocked; }
    bool HasBeenUsed(std::string_view id) { return GetDevice(id)->hasBeenUsed; }
    // The first unlock counts the goal Devices_Unlocked (which writes the save) and is reported.
    void UnlockDevice(std::string_view id);
    void SetDeviceAsUsed(std::string_view id);
    // An empty id or "none" in any letter case: the slot holds no device.
    static bool IsDeviceNone(std::string_view id);

    const std::vector<DeviceData>& Skins() const { return deviceSkinData; }

    template<typename Visitor> void Fields(Visitor& visitor)
    {
        visitor.Field("previouslyUsedDevice", previouslyUsedDevice);
        visitor.Field("deviceSkinData", deviceSkinData);
    }

private:
    std::string previouslyUsedDevice;
    std::vector<DeviceData> deviceSkinData;
};
