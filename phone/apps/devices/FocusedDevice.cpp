/*
 * Looks up the focused device from the manager on each call and keeps nothing, so the answer
 * follows a change of device; the skin id comes from that same record.
 */
#include "phone/apps/devices/FocusedDevice.h"

#include "pet/device/Device.h"
#include "pet/device/DeviceDataContainer.h"
#include "pet/device/DeviceManager.h"

namespace PhoneUI::Devices {

DeviceDataContainer* FocusedDeviceData()
{
    DeviceManager* manager = DeviceManager::Instance();
    Device* device = manager ? manager->CurrentDevice() : nullptr;
    return device ? device->Data() : nullptr;
}

std::string FocusedDeviceSkin()
{
    const DeviceDataContainer* data = FocusedDeviceData();
    return data ? data->DeviceSkin() : std::string();
}

} // namespace PhoneUI::Devices
