#pragma once

#include "engine/core/RunLocal.h"

#include <functional>

// What the start scene needs of the publisher services, which sit above this subsystem: app/ fills
// these for each run. Empty (tests of this layer), consent counts as not applying (answered at once
// with true) and the other two do nothing.
struct LaunchServices {
    using ConsentCallback = std::function<void(bool trackingAllowed)>;

    // Asks for consent where it applies and was never answered, else answers at once with the stored
    // answer (true where consent does not apply).
    static inline engine::RunLocal<std::function<void(ConsentCallback)>> ShowConsentIfRequired;
    // Whether the consent popup stands on the screen, waiting for the player.
    static inline engine::RunLocal<std::function<bool()>> IsConsentPopupOpen;
    // Starts analytics (only when tracking is allowed), ads and news with the answer.
    static inline engine::RunLocal<std::function<void(bool trackingAllowed)>> StartServices;
    // The "game_opened" analytics event.
    static inline engine::RunLocal<std::function<void()>> GameOpened;
};
