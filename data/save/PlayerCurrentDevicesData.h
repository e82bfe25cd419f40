#pragma once

#include "data/save/PlayerDeviceSlotData.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// The ten device slots and the focused slot.
class PlayerCurrentDevicesData {
public:
    using DeviceData = PlayerDeviceSlotData;
    static constexpr int SLOT_COUNT = 10;

    // Ten empty slots; the first holds the catalogue's default skin.
    PlayerCurrentDevicesData();

    // The device slots a player of the level has: one per slot receipt in the level table up to that
    // level (the level first limited to 1..20).
    static int SlotsUnlocked(int level);
    // Those of them shown: at most 10.
    static int SlotsVisible(int level) { return std::min(SlotsUnlocked(level), SLOT_COUNT); }

    // Pads an older save's list to ten slots, then answers the slot; the index must be 0..9.
    DeviceData& GetSlot(int index);
    int CurrentDeviceIndex() const { return _currentDeviceIndex; }
    void SetCurrentDeviceIndex(int index) { _currentDeviceIndex = index; }
    int StoredSlotCount() const { return static_cast<int>(_devices.size()); }

    // Numbers the slots by their position (after reading).
    void UpdateDeviceIndices();
    void Validate();

    template<typename Visitor> void Fields(Visitor& visitor)
    {
        visitor.Field("_devices", _devices);
        visitor.Field("_currentDeviceIndex", _currentDeviceIndex);
    }

private:
    std::vector<DeviceData> _devices;
    std::int32_t _currentDeviceIndex = 0;
};
