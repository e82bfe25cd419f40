#pragma once

// Asks the platform for a runtime permission through the publisher's permission plug-in.
// Stand-in until the publisher services land: desktops grant these permissions without asking.
class VantryPermissionGranter {
public:
    enum class VantryAndroidPermission : int { WRITE_EXTERNAL_STORAGE = 0, USE_MICROPHONE = 1 };

    // Returns at once; the answer is not reported to the caller.
    static void GrantPermission(VantryAndroidPermission /*permission*/) { }
};
