#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <deque>
#include <string>

// Asks the platform for a runtime permission and reports the answer through
// PermissionRequestCallback. Lives on a persistent object named "VantryPermissionGranter", which the
// platform's answers address. On a desktop the microphone is granted when the engine can open a
// capture device, and storage always.
class VantryPermissionGranter final : public engine::Component {
public:
    enum class VantryAndroidPermission : int { WRITE_EXTERNAL_STORAGE = 0, USE_MICROPHONE = 1 };

    static constexpr const char* USE_MICROPHONE = "RECORD_AUDIO";
    static constexpr const char* WRITE_EXTERNAL_STORAGE = "WRITE_EXTERNAL_STORAGE";
    static constexpr const char* PERMISSION_GRANTED = "PERMISSION_GRANTED";
    static constexpr const char* PERMISSION_DENIED = "PERMISSION_DENIED";
    static constexpr const char* OBJECT_NAME = "VantryPermissionGranter";

    // Raised with each answer.
    static engine::Event<bool>& PermissionRequestCallback();

    // Asks once; the answer comes on a later frame.
    static void GrantPermission(VantryAndroidPermission permission);
    // The platform's answer.
    void permissionRequestCallbackInternal(const std::string& message);

    // How many times the platform side was bound (once per run).
    static int BindCount();

protected:
    void Awake() override;
    void Update() override;

private:
    std::deque<VantryAndroidPermission> _pending;
};
