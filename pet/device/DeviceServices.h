#pragma once

#include "data/vocabulary/TextMessageID.h"
#include "engine/core/RunLocal.h"

#include <functional>

// What the devices and their screens ask of the subsystems above them. Each is installed for the
// current run by the subsystem that offers it (the HUD's text messages and windows, the phone); until
// then the device goes on without it: no message plays (so none is recorded as viewed), no window is
// open.
class DeviceServices {
public:
    // TextMessageManager.Instance.PlayMessageOnce: plays a one-time message unless this save has
    // shown it; false when not played.
    static inline engine::RunLocal<std::function<bool(TextMessageID)>> PlayMessageOnce;
    // TextMessageManager.Instance.TryPlayMessage: plays the message unless a dialogue runs; records it
    // as viewed when it plays.
    static inline engine::RunLocal<std::function<bool(TextMessageID)>> TryPlayMessage;
    // TextMessageManager.Instance.PlayMessage: the same, whether or not the message was viewed before.
    static inline engine::RunLocal<std::function<bool(TextMessageID)>> PlayMessage;
    // UIExperienceModal.IsModalVisible: an experience or level-up window is open.
    static inline engine::RunLocal<std::function<bool()>> IsExperienceModalVisible;
    // Phone.ShowDevices when a phone exists: the phone opens on its devices app; false without one.
    static inline engine::RunLocal<std::function<bool()>> ShowPhoneDevices;

    static bool TryPlayMessageOnce(TextMessageID id) { return *PlayMessageOnce && (*PlayMessageOnce)(id); }
    static bool TryShowPhoneDevices() { return *ShowPhoneDevices && (*ShowPhoneDevices)(); }
};
