/*
 * Holds the device slots, numbers them by position and works out how many a player level unlocks.
 * GetSlot pads a short list on demand, so the other code can count on SLOT_COUNT slots whatever
 * was read. After a read, UpdateDeviceIndices must run before Validate, whose warnings name each
 * slot by its index.
 */
#include "data/save/PlayerCurrentDevicesData.h"

#include "data/catalogues/DeviceDatabase.h"
#include "data/progression/PlayerProgressData.h"
#include "engine/core/Log.h"
#include "foundation/JsonSerialize.h"

#include <algorithm>
#include <cassert>

PlayerCurrentDevicesData::PlayerCurrentDevicesData()
    : _devices(SLOT_COUNT)
{
    _devices.front().deviceSkinID = DeviceDatabase::DeviceDefault;
    UpdateDeviceIndices();
}

int PlayerCurrentDevicesData::SlotsUnlocked(int level)
{
    // The count per level never changes: work it out once from the level table.
    static const std::vector<int> slotsByLevel = [] {
        std::vector<int> slots;
        int count = 0;
        for (const auto& row : PlayerProgressData::LEVELS()) {
            // The count runs on from row to row, so each level includes those below it: rows with
            // 1, 0 and 2 slot receipts give 1, 1 and 3.
            count += static_cast<int>(std::count_if(row.receipts.begin(), row.receipts.end(),
                [](const ItemReceipt& receipt) { return receipt.ItemType() == ItemReceipt::Type::DeviceSlot; }));
            slots.push_back(count);
        }
        return slots;
    }();
    // The limit keeps the lookup inside the table, which needs one row per level from LEVEL_MIN
    // up: a level below the minimum reads the first row.
    level = std::clamp(level, PlayerProgressData::LEVEL_MIN, PlayerProgressData::LEVEL_MAX);
    return slotsByLevel[static_cast<std::size_t>(level - PlayerProgressData::LEVEL_MIN)];
}

PlayerCurrentDevicesData::DeviceData& PlayerCurrentDevicesData::GetSlot(int index)
{
    assert(index >= 0 && index < SLOT_COUNT);
    // Where asserts are compiled out, an index outside the range gets the nearest slot: -1 gives
    // slot 0.
    index = std::clamp(index, 0, SLOT_COUNT - 1);
    // A list of 7 gains slots 7, 8 and 9. Growing can move the slots, so references taken earlier
    // may no longer hold.
    while (static_cast<int>(_devices.size()) < SLOT_COUNT) {
        _devices.emplace_back();
        _devices.back().Setup(static_cast<int>(_devices.size()) - 1);
    }
    return _devices[static_cast<std::size_t>(index)];
}

void PlayerCurrentDevicesData::UpdateDeviceIndices()
{
    for (std::size_t i = 0; i < _devices.size(); ++i)
        _devices[i].Setup(static_cast<int>(i));
}

void PlayerCurrentDevicesData::Validate()
{
    for (DeviceData& slot : _devices) {
        PlayerCreatureData& creature = slot.creatureData;
        const std::string where = "[PlayerCurrentDevicesData] Repaired the creature in slot " + std::to_string(slot.DeviceIndex()) + ": ";
        // The warning is built before the value is replaced, so it shows the number that was read.
        if (creature.currency < 0) {
            JsonSerialize::NoteRepair(where + "negative pixels " + std::to_string(creature.currency));
            creature.currency = 0;
        }
        if (creature.experience < 0) {
            JsonSerialize::NoteRepair(where + "negative experience " + std::to_string(creature.experience));
            creature.experience = 0;
        }
        // The cause counts only once the creature has failed; on a living one it must be one the game knows.
        if (creature.failState == CreatureFailState::None && !EnumUtils<CreatureCauseOfDeath>::IsDefined(creature.failCause)) {
            JsonSerialize::NoteRepair(where + "unknown cause of failure " + std::to_string(static_cast<int>(creature.failCause)));
            creature.failCause = CreatureCauseOfDeath::Neglect;
        }
    }
    // Checked against SLOT_COUNT and not the stored list, because GetSlot pads a short one. A
    // saved index of 10 goes back to slot 0.
    if (_currentDeviceIndex < 0 || _currentDeviceIndex >= SLOT_COUNT) {
        JsonSerialize::NoteRepair("[PlayerCurrentDevicesData] Repaired focused slot " + std::to_string(_currentDeviceIndex));
        _currentDeviceIndex = 0;
    }
}
