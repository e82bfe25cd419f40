/*
 * Edits one saved slot in place through a pointer into the player record, then asks PlayerData to
 * save. InitDevice builds the wrapper over the device's slot, and the constructor checks the skin
 * before anything reads it. The creature wrapper must stay over the same slot's record, so
 * whatever replaces that record also rebinds the wrapper. Steps with several changes open a
 * SaveBatch before the first one.
 */
#include "pet/device/DeviceDataContainer.h"

#include "data/catalogues/DeviceDatabase.h"
#include "data/save/PlayerData.h"
#include "engine/core/Log.h"
#include "pet/device/Device.h"

namespace {

// Only a catalogue can judge a skin: without one every saved device would be thrown away.
bool IsSkinValid(const std::string& id)
{
    const DeviceDatabase* database = DeviceDatabase::Instance();
    if (!database)
        return true;
    const DeviceSkinProperties* skin = database->GetSkinFromID(id);
    // The null test guards the two that follow; the unlock is looked up in the player record, not
    // in the catalogue.
    return skin && skin->IsAvailableInGame() && PlayerData::Data().IsDeviceSkinUnlocked(id);
}

} // namespace

DeviceDataContainer::DeviceDataContainer(PlayerCurrentDevicesData::DeviceData& data)
    : _data(&data)
    , _creatureData(std::make_unique<CreatureDataContainer>(data.creatureData))
{
    const std::string& skin = _data->deviceSkinID;
    if (PlayerData::IsDeviceSkinNone(skin) || IsSkinValid(skin))
        return;
    // `skin` refers to the very field cleared below, so the message and the backup must come
    // before the clear.
    PlayerData::KeepBackupBeforeRepair("DEVICE SKIN '" + skin + "' IS NOT VALID, CHANGING TO DEFAULT");
    _data->deviceSkinID.clear();
}

void DeviceDataContainer::InitDevice(Device& device)
{
    PlayerCurrentDevicesData::DeviceData& slot = PlayerData::Data().CurrentDevicesData().GetSlot(device.Index());
    device.SetDataContainer(std::make_unique<DeviceDataContainer>(slot));
}

void DeviceDataContainer::SetDeviceSkin(std::string_view newSkin)
{
    if (newSkin == _data->deviceSkinID)
        return;
    engine::Log::Info("[DeviceDataContainer] Setting DeviceSkin: DeviceSkin." + std::string(newSkin));
    _data->deviceSkinID = std::string(newSkin);
    PlayerData::Save();
}

void DeviceDataContainer::SetBubbles(std::span<const Bubble> bubbles)
{
    _data->bubbleData.SetData(bubbles);
    PlayerData::Save();
}

// Takes the record by value because a successor is computed from the record overwritten here. It
// does not save; the callers do.
void DeviceDataContainer::ReplaceCreature(PlayerCreatureData record)
{
    _data->creatureData = std::move(record);
    // The same container object is kept over the new record, so a screen holding it reads the new
    // creature instead of a dead object.
    *_creatureData = CreatureDataContainer(_data->creatureData);
}

void DeviceDataContainer::HandleCreatureEggSelected(EggID eggID)
{
    PlayerData::SaveBatch batch;
    *_creatureData = CreatureDataContainer(_data->creatureData);
    _creatureData->Init(eggID);
    PlayerData::Save();
}

void DeviceDataContainer::SetCreatureDeathValues(const std::string& historyPhotoPath)
{
    PlayerData::SaveBatch batch;
    PlayerData& player = PlayerData::Data();
    // The history entry reads the old creature, so it must be registered before ReplaceCreature
    // overwrites it.
    player.RegisterCreatureHistory(_data->creatureData, PlayerCreatureHistoryData::HistoryState::Failed, historyPhotoPath);
    ReplaceCreature(PlayerCreatureData());
    // "none" marks the slot as without a device, so the constructor will skip the catalogue check
    // for it.
    _data->deviceSkinID = "none";
    PlayerData::Save();
}

void DeviceDataContainer::SetCreatureTradeInValues(const std::string& historyPhotoPath)
{
    PlayerData::SaveBatch batch;
    PlayerData& player = PlayerData::Data();
    player.RegisterCreatureHistory(_data->creatureData, PlayerCreatureHistoryData::HistoryState::TradedIn, historyPhotoPath);
    // The argument is evaluated in full from the old record before the call replaces that record.
    ReplaceCreature(PlayerCreatureData::GetNextCreatureInFamily(_data->creatureData));
    PlayerData::Save();
}
