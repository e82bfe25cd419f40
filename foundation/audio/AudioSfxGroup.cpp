/*
 * Connects a sound group to the static AudioManager events: AddEvents joins the three handlers and
 * RemoveEvents leaves with the same object and method pairs, so each Join needs its matching
 * Leave. The handlers pass the key on to the inherited calls.
 */
#include "foundation/audio/AudioSfxGroup.h"

#include "foundation/audio/AudioManager.h"

void AudioSfxGroup::AddEvents()
{
    AbstractAudioGroup::AddEvents();
    AudioManager::OnPlaySFXEvent.Join({ this, &AudioSfxGroup::OnPlay });
    AudioManager::OnStopSFXEvent.Join({ this, &AudioSfxGroup::OnStop });
    AudioManager::OnStopAllSFXEvent.Join({ this, &AudioSfxGroup::OnStopAll });
}

void AudioSfxGroup::RemoveEvents()
{
    AbstractAudioGroup::RemoveEvents();
    AudioManager::OnPlaySFXEvent.Leave({ this, &AudioSfxGroup::OnPlay });
    AudioManager::OnStopSFXEvent.Leave({ this, &AudioSfxGroup::OnStop });
    AudioManager::OnStopAllSFXEvent.Leave({ this, &AudioSfxGroup::OnStopAll });
}

void AudioSfxGroup::OnPlay(const std::string& id) { Play(id); }

void AudioSfxGroup::OnStop(const std::string& id) { Stop(id); }

void AudioSfxGroup::OnStopAll() { StopAll(); }
