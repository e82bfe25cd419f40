/*
 * Follows the chain from device manager to device to creature record, testing each link before
 * using it.
 */
#include "hud/panels/HudFocus.h"

#include "pet/CreatureDataContainer.h"
#include "pet/device/Device.h"
#include "pet/device/DeviceDataContainer.h"
#include "pet/device/DeviceManager.h"

Device* HudFocus::FocusedDevice()
{
    DeviceManager* manager = DeviceManager::Instance();
    return manager ? manager->CurrentDevice() : nullptr;
}

const CreatureDataContainer* HudFocus::FocusedCreature()
{
    Device* device = FocusedDevice();
    // The result is the address of the record the device's data gives out, so fetch it anew
    // instead of storing it.
    return device && device->Data() ? &device->Data()->CreatureRecord() : nullptr;
}
