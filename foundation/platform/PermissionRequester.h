#pragma once

#include "engine/core/RunLocal.h"

// The platform's runtime permissions as the foundation asks for them. The publisher's permission
// service answers (services/VantryPermissionRequester), installed by app/ for each run; while none is
// installed a request is dropped, as a desktop grants these permissions without asking.
class PermissionRequester {
public:
    enum class Permission : int { WriteExternalStorage = 0, Microphone = 1 };

    virtual ~PermissionRequester() = default;

    // Asks once; returns at once and reports nothing back.
    virtual void Request(Permission permission) = 0;

    static PermissionRequester* Installed() { return *_installed; }
    static void Install(PermissionRequester* requester) { *_installed = requester; }
    static void RequestPermission(Permission permission)
    {
        if (PermissionRequester* requester = *_installed)
            requester->Request(permission);
    }

private:
    static inline engine::RunLocal<PermissionRequester*> _installed { nullptr };
};
