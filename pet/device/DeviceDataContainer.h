#pragma once

#include "data/save/PlayerCurrentDevicesData.h"
#include "data/vocabulary/EggID.h"
#include "pet/CreatureDataContainer.h"
#include "pet/Forward.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The runtime wrapper of one saved device slot: the slot's creature under its care rules, its saved
// soap bubbles and its device skin id ("" or "none" in any case: the slot holds no device). The save
// owns the slot record; the wrapper must not outlive the loaded player record.
class DeviceDataContainer {
public:
    using Bubble = PlayerCurrentDevicesData::DeviceData::BubblesData::Bubble;

    // Wraps the record and validates its skin: an id the catalogue does not know, or that is not
    // available or not unlocked, is emptied with a warning (not saved here; the creature stays).
    explicit DeviceDataContainer(PlayerCurrentDevicesData::DeviceData& data);

    // Wraps the loaded record's slot at the device's index and hands the wrapper to the device; does
    // not write.
    static void InitDevice(Device& device);

    CreatureDataContainer& CreatureRecord() { return *_creatureData; }
    const CreatureDataContainer& CreatureRecord() const { return *_creatureData; }
    const std::string& DeviceSkin() const { return _data->deviceSkinID; }
    int DeviceIndex() const { return _data->DeviceIndex(); }

    // Stores a new skin id and writes; the same id changes nothing.
    void SetDeviceSkin(std::string_view newSkin);

    std::vector<Bubble> GetBubbleData() const { return _data->bubbleData.GetData(); }
    // Keeps the bubbles' positions and sizes and writes.
    void SetBubbles(std::span<const Bubble> bubbles);

    // Life-cycle steps; each reaches the store in one write.

    // An egg was chosen: the slot's creature is initialised with it (a record already initialised
    // stays as it is, with a warning).
    void HandleCreatureEggSelected(EggID eggID);
    // The creature's end: its history entry with the photo, a new empty record, and the device is lost.
    void SetCreatureDeathValues(const std::string& historyPhotoPath);
    // The creature's history entry as traded in, and the next creature of its family in the slot.
    void SetCreatureTradeInValues(const std::string& historyPhotoPath);

private:
    void ReplaceCreature(PlayerCreatureData record);

    PlayerCurrentDevicesData::DeviceData* _data;
    std::unique_ptr<CreatureDataContainer> _creatureData;
};
