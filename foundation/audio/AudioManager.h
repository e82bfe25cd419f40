#pragma once

#include "engine/core/RunEvent.h"

#include <string>
#include <string_view>

// The static sound hub: sound effects are played by key, and every sound group that knows the key
// plays one of its sources. Keys are lower-cased before they reach the groups.
class AudioManager {
public:
    using AudioHandler = engine::RunEvent<const std::string&>;

    static constexpr float VOLUME_MAX = 0;
    static constexpr float VOLUME_MIN = -80;

    static inline AudioHandler OnPlaySFXEvent;
    static inline AudioHandler OnStopSFXEvent;
    static inline engine::RunEvent<> OnStopAllSFXEvent;

    // Plays the key in every group that knows it; a key no group knows plays nothing, silently.
    static void PlaySFX(std::string_view name);
    static void StopSFX(std::string_view name);
    static void StopAllSFX();

    static std::string ToKey(std::string_view name);
};
