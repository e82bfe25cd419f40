#pragma once

#include "engine/core/Ref.h"
#include "pet/Forward.h"

// Keeps what a screen's routine switched off on its device (its input, the swipe to another device)
// and puts it back when the routine gives it back, when the screen calls Restore, or at the latest
// when the guard goes with its screen: a routine cut short (a death, a cleared device) never leaves
// the device deaf or locked. A flag given back is switched on, as the routines end.
class DeviceFlagsGuard {
public:
    DeviceFlagsGuard() = default;
    ~DeviceFlagsGuard() { Restore(); }
    DeviceFlagsGuard(const DeviceFlagsGuard&) = delete;
    DeviceFlagsGuard& operator=(const DeviceFlagsGuard&) = delete;

    // Switches the device's input off until it is given back.
    void DisableInput(::Device& device);
    // Switches the swipe to another device off until it is given back.
    void DisableDeviceChange(::Device& device);
    // Gives back the one flag now (nothing when the guard does not hold it).
    void RestoreInput();
    void RestoreDeviceChange();
    // Gives back every flag the guard still holds; a device that is gone is left alone.
    void Restore();

    bool HoldsInput() const { return _holdsInput; }
    bool HoldsDeviceChange() const { return _holdsDeviceChange; }

private:
    engine::Ref<::Device> _device;
    bool _holdsInput = false;
    bool _holdsDeviceChange = false;
};
