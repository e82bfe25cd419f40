#pragma once

#include "engine/core/RunLocal.h"

#include <functional>

// What the gift button asks of the ad policy, which sits above the HUD: whether a rewarded gift ad is
// on offer, and watching it. The ad policy installs both for the run; until then no ad is offered.
class GiftAdSource {
public:
    static inline engine::RunLocal<std::function<bool()>> IsGiftButtonShowing;
    static inline engine::RunLocal<std::function<void()>> WatchGiftAd;

    static bool IsShowing() { return *IsGiftButtonShowing && (*IsGiftButtonShowing)(); }
    static void Watch()
    {
        if (*WatchGiftAd)
            (*WatchGiftAd)();
    }
};
