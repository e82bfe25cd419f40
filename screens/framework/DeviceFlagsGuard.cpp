/*
 * Switches device flags off and remembers which ones it holds, so that each is given back once.
 * Both flags share one device reference, so a guard serves a single device at a time.
 */
#include "screens/framework/DeviceFlagsGuard.h"

#include "pet/device/Device.h"

void DeviceFlagsGuard::DisableInput(::Device& device)
{
    _device = engine::Ref<::Device>(&device);
    _holdsInput = true;
    device.SetInputEnabled(false);
}

void DeviceFlagsGuard::DisableDeviceChange(::Device& device)
{
    _device = engine::Ref<::Device>(&device);
    _holdsDeviceChange = true;
    device.SetCanChangeDevice(false);
}

void DeviceFlagsGuard::RestoreInput()
{
    if (!_holdsInput)
        return;
    // Cleared first, so a later Restore, including the destructor's, leaves the input alone if
    // someone else has switched it off since.
    _holdsInput = false;
    if (::Device* device = _device.Get())
        device->SetInputEnabled(true);
}

void DeviceFlagsGuard::RestoreDeviceChange()
{
    if (!_holdsDeviceChange)
        return;
    _holdsDeviceChange = false;
    if (::Device* device = _device.Get())
        device->SetCanChangeDevice(true);
}

void DeviceFlagsGuard::Restore()
{
    RestoreInput();
    RestoreDeviceChange();
}
