/*
 * Keeps the settings of one sound source and leaves the playing to AudioSystem, which finds the
 * source's voices by its id. Setters store the value first and then call Refresh, which reads it
 * back from the source. Setters, Stop and the queries go through Current and cope with there being
 * no system, while starting or seeking a clip goes through Instance and needs one. Disabling
 * silences the source; destroying it gives its voices back.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

#include <algorithm>

namespace engine::audio {

void AudioSource::Fields(FieldVisitor& visitor)
{
    Component::Fields(visitor);
    visitor.Field("_clip", _clip);
    visitor.Field("_volume", _volume);
    visitor.Field("_pitch", _pitch);
    visitor.Field("_loop", _loop);
    visitor.Field("_playOnAwake", _playOnAwake);
    visitor.Field("_mixer", _mixer);
    visitor.Field("_mixerGroup", _mixerGroup);
    // Loaded values bypass the setters, so their ranges are enforced here as well: a stored pitch
    // of 0 becomes 0.01.
    if (visitor.IsReading()) {
        _volume = std::clamp(_volume, 0.f, 1.f);
        _pitch = std::clamp(_pitch, 0.01f, 3.f);
    }
}

AudioClip* AudioSource::Clip() const { return _clip.empty() ? nullptr : AudioClip::Find(_clip); }

void AudioSource::SetVolume(float volume)
{
    _volume = std::clamp(volume, 0.f, 1.f);
    if (AudioSystem* system = AudioSystem::Current())
        system->Refresh(*this);
}

void AudioSource::SetPitch(float pitch)
{
    _pitch = std::clamp(pitch, 0.01f, 3.f);
    if (AudioSystem* system = AudioSystem::Current())
        system->Refresh(*this);
}

void AudioSource::SetLoop(bool loop)
{
    _loop = loop;
    if (AudioSystem* system = AudioSystem::Current())
        system->Refresh(*this);
}

void AudioSource::SetOutput(std::string mixerPath, std::string group)
{
    _mixer = std::move(mixerPath);
    _mixerGroup = std::move(group);
    if (AudioSystem* system = AudioSystem::Current())
        system->Refresh(*this);
}

void AudioSource::Play()
{
    // Without a clip the source falls silent, one-shots included, instead of letting an earlier
    // sound run on.
    if (AudioClip* clip = Clip())
        AudioSystem::Instance().Play(*this, *clip);
    else
        Stop();
}

void AudioSource::PlayOneShot(float volumeScale)
{
    if (AudioClip* clip = Clip())
        PlayOneShot(*clip, volumeScale);
}

void AudioSource::PlayOneShot(AudioClip& clip, float volumeScale)
{
    AudioSystem::Instance().PlayOneShot(*this, clip, std::clamp(volumeScale, 0.f, 1.f));
}

void AudioSource::Stop()
{
    if (AudioSystem* system = AudioSystem::Current())
        system->Stop(*this);
}

bool AudioSource::isPlaying() const
{
    AudioSystem* system = AudioSystem::Current();
    return system && system->IsPlaying(*this);
}

int AudioSource::timeSamples() const
{
    AudioSystem* system = AudioSystem::Current();
    return system ? system->TimeSamples(*this) : 0;
}

void AudioSource::SetTimeSamples(int frame)
{
    if (AudioClip* clip = Clip())
        AudioSystem::Instance().SetTimeSamples(*this, *clip, frame);
}

void AudioSource::OnEnable()
{
    // There is no first-time flag, so each enabling starts the clip again.
    if (_playOnAwake)
        Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy()
{
    if (AudioSystem* system = AudioSystem::Current())
        system->Release(*this);
}

} // namespace engine::audio
