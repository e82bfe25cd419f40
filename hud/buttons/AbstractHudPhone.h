#pragma once

#include "engine/core/RunLocal.h"

// The in-game phone as the HUD's buttons reach it. The phone sits above the HUD and installs itself
// here for the run; while none is installed the buttons that open it do nothing.
class AbstractHudPhone {
public:
    virtual ~AbstractHudPhone() = default;

    virtual void ShowHome() = 0;
    // The camera app; its back button then closes the phone instead of going home.
    virtual void ShowCamera() = 0;
    virtual void ShowAvatar() = 0;
    // The items app at the revive item.
    virtual void ShowItemsReviver() = 0;

    static AbstractHudPhone* Installed() { return *_installed; }
    // The phone installs itself while it exists and uninstalls (nullptr) when it goes.
    static void Install(AbstractHudPhone* phone) { *_installed = phone; }

private:
    static inline engine::RunLocal<AbstractHudPhone*> _installed { nullptr };
};
