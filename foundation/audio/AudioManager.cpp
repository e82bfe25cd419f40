#include "foundation/audio/AudioManager.h"

std::string AudioManager::ToKey(std::string_view name)
{
    std::string key(name);
    for (char& character : key)
        if (character >= 'A' && character <= 'Z')
            character = static_cast<char>(character - 'A' + 'a');
    return key;
}

void AudioManager::PlaySFX(std::string_view name)
{
    // A key no group knows plays nothing, silently: the groups ignore ids they do not hold.
    if (OnPlaySFXEvent.HasListeners())
        OnPlaySFXEvent.Raise(ToKey(name));
}

void AudioManager::StopSFX(std::string_view name)
{
    if (OnStopSFXEvent.HasListeners())
        OnStopSFXEvent.Raise(ToKey(name));
}

void AudioManager::StopAllSFX() { OnStopAllSFXEvent.Raise(); }
