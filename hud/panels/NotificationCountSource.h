#pragma once

#include "engine/core/RunLocal.h"

#include <functional>

// What the phone button's badge asks of the phone's home screen, which sits above the HUD: how many
// things its apps are waiting to show. The phone installs the answer for the run; until then it is 0.
class NotificationCountSource {
public:
    static inline engine::RunLocal<std::function<int()>> TotalNotificationCount;

    static int Count() { return *TotalNotificationCount ? (*TotalNotificationCount)() : 0; }
};
