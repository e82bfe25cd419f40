#pragma once

#include "data/vocabulary/TextMessageID.h"
#include "engine/core/RunLocal.h"

#include <functional>

// What the devices ask of the subsystems above them. Each is installed for the current run by the
// subsystem that offers it (the HUD's text messages, the phone); until then the device goes on
// without it.
class DeviceServices {
public:
    // TextMessageManager.Instance.PlayMessageOnce: plays a one-time message unless this save has
    // shown it; false when not played.
    static inline engine::RunLocal<std::function<bool(TextMessageID)>> PlayMessageOnce;
    // Phone.ShowDevices when a phone exists: the phone opens on its devices app; false without one.
    static inline engine::RunLocal<std::function<bool()>> ShowPhoneDevices;

    static bool TryPlayMessageOnce(TextMessageID id) { return *PlayMessageOnce && (*PlayMessageOnce)(id); }
    static bool TryShowPhoneDevices() { return *ShowPhoneDevices && (*ShowPhoneDevices)(); }
};
