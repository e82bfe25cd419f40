/*
 * Forwards the foundation's permission requests to the static granter, converting one enumeration
 * to the other by number.
 */
#pragma once

#include "foundation/platform/PermissionRequester.h"
#include "services/permissions/VantryPermissionGranter.h"

// The publisher's permission granter behind the foundation's permission requests.
class VantryPermissionRequester final : public PermissionRequester {
public:
    void Request(Permission permission) override
    {
        // The cast below carries the number over unchanged, so both enumerations must agree; the
        // build stops if one of these values drifts.
        static_assert(static_cast<int>(Permission::WriteExternalStorage)
            == static_cast<int>(VantryPermissionGranter::VantryAndroidPermission::WRITE_EXTERNAL_STORAGE));
        static_assert(
            static_cast<int>(Permission::Microphone) == static_cast<int>(VantryPermissionGranter::VantryAndroidPermission::USE_MICROPHONE));
        VantryPermissionGranter::GrantPermission(static_cast<VantryPermissionGranter::VantryAndroidPermission>(permission));
    }
};
