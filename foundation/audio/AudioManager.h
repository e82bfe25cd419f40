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

    // Plays the key in every listening group. While groups listen but none knows the key, the key is
    // logged once and nothing plays.
    static void PlaySFX(std::string_view name);
    static void StopSFX(std::string_view name);
    static void StopAllSFX();

    // Called by a group that knows the key being raised.
    static void NoteKeyKnown() { _keyKnown = true; }
    // Forgets which unknown keys were logged (tests).
    static void ResetUnknownKeys();

    static std::string ToKey(std::string_view name);

private:
    static inline bool _keyKnown = false;
};
