#pragma once

#include "engine/core/RunLocal.h"

#include <cstdint>

// What the game core and the main scene keep in the save: play sessions, play time, the reminders
// they refresh and the cloud copy they push. The save root answers (data/save/PlayerDataPlayRecord),
// installed by app/ for each run; while none is installed (tests of the foundation alone), nothing is
// kept.
class PlayRecord {
public:
    virtual ~PlayRecord() = default;

    virtual std::int32_t SessionCount() const = 0;
    virtual void IncrementSessionCount() = 0;
    virtual void IncrementTotalPlayTime(double unscaledDeltaSeconds) = 0;
    virtual void UpdateReminders() = 0;
    // Pushes the cloud copy now if one is waiting.
    virtual void ForceCloudSave() = 0;

    static PlayRecord* Installed() { return *_installed; }
    static void Install(PlayRecord* record) { *_installed = record; }

private:
    static inline engine::RunLocal<PlayRecord*> _installed { nullptr };
};
