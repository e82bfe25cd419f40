#include "foundation/audio/AudioManager.h"

#include "engine/core/Log.h"

#include <set>

namespace {

std::set<std::string>& LoggedUnknownKeys()
{
    static std::set<std::string> keys;
    return keys;
}

} // namespace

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
    if (!OnPlaySFXEvent.HasListeners())
        return;
    const std::string key = ToKey(name);
    const bool outer = _keyKnown;
    _keyKnown = false;
    OnPlaySFXEvent.Raise(key);
    if (!_keyKnown && LoggedUnknownKeys().insert(key).second)
        engine::Log::Warning("[AudioManager] No sound group knows the key '" + key + "'");
    _keyKnown = outer;
}

void AudioManager::StopSFX(std::string_view name)
{
    if (OnStopSFXEvent.HasListeners())
        OnStopSFXEvent.Raise(ToKey(name));
}

void AudioManager::StopAllSFX() { OnStopAllSFXEvent.Raise(); }

void AudioManager::ResetUnknownKeys() { LoggedUnknownKeys().clear(); }
