#pragma once

#include "engine/core/RunLocal.h"

#include <functional>

// The device screens' front for the publisher's store rating prompt. The services install the prompt
// for the run; until then asking does nothing.
class RatingManager {
public:
    static inline engine::RunLocal<std::function<void()>> Prompt;

    // Asks the installed prompt to show itself (it decides whether it does).
    static void TryShow()
    {
        if (*Prompt)
            (*Prompt)();
    }
};
