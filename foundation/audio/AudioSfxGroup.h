#pragma once

#include "foundation/audio/AbstractAudioGroup.h"

// The sound group that listens to AudioManager: its keys play, stop and stop all from anywhere.
class AudioSfxGroup : public AbstractAudioGroup {
protected:
    void AddEvents() override;
    void RemoveEvents() override;

private:
    void OnPlay(const std::string& id);
    void OnStop(const std::string& id);
    void OnStopAll();
};
