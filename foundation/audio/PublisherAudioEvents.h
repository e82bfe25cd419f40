#pragma once

#include "engine/core/RunEvent.h"

// The publisher SDK's full-screen advert and news-creative notifications, as the sound hub hears
// them. The publisher services raise these alongside their own events.
class PublisherAudioEvents {
public:
    static inline engine::RunEvent<> AdOpened;
    static inline engine::RunEvent<> AdClosed;
    // Whether the game's sound should be muted.
    static inline engine::RunEvent<bool> CreativeOpened;
    // Whether the game's sound should be restored.
    static inline engine::RunEvent<bool> CreativeClosed;
};
