#pragma once

#include "engine/core/Event.h"

// The publisher SDK's full-screen advert and news-creative notifications, as the sound hub hears
// them. The publisher services raise these alongside their own events.
class PublisherAudioEvents {
public:
    static inline engine::Event<> AdOpened;
    static inline engine::Event<> AdClosed;
    // Whether the game's sound should be muted.
    static inline engine::Event<bool> CreativeOpened;
    // Whether the game's sound should be restored.
    static inline engine::Event<bool> CreativeClosed;
};
