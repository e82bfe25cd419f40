/*
 * Maps each audio source to its voices on the backend: one main voice that is reused and a list of
 * one-shot voices. A play call gets the clip's buffer from BufferFor, obtains a voice, sets it up
 * and starts it; Refresh and EndFrame later send changed levels through Push. Buffers are shared
 * between sources and kept per clip. Id 0 stands for no voice or no buffer. EndFrame has to keep
 * running, as it is where finished one-shots give their voices back.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine::audio {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : _backend(backend ? std::move(backend) : std::make_unique<SilentAudioBackend>())
{
}

AudioSystem::~AudioSystem() { DropEverything(); }

AudioSystem* AudioSystem::Current() { return Runtime::Exists() ? Runtime::Current().GetSystem<AudioSystem>() : nullptr; }

AudioSystem& AudioSystem::Instance() { return Runtime::Current().System<AudioSystem>(); }

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend)
{
    // Ids belong to the backend that made them, so everything is destroyed there before it is
    // swapped out.
    DropEverything();
    _backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    _warnedOutOfVoices = false;
}

void AudioSystem::DropEverything()
{
    // Voices go before buffers, so no voice still holds a buffer when that buffer is destroyed.
    for (auto& [key, voices] : _sources)
        DestroyVoices(voices);
    _sources.clear();
    for (auto& [clip, buffer] : _buffers)
        _backend->DestroyBuffer(buffer.id);
    _buffers.clear();
}

void AudioSystem::DestroyVoices(SourceVoices& voices)
{
    _backend->DestroyVoice(voices.main.id);
    voices.main = {};
    for (Voice& voice : voices.oneShots)
        _backend->DestroyVoice(voice.id);
    voices.oneShots.clear();
}

// Returns the clip's buffer, made at first use and rebuilt when the clip's version has changed; 0
// means the clip cannot play. A failed creation leaves id 0 in the table, so the next call tries
// again.
AudioBackend::BufferId AudioSystem::BufferFor(AudioClip& clip)
{
    if (!clip.LoadAudioData())
        return 0;
    Buffer& buffer = _buffers[&clip];
    if (buffer.id == 0 || buffer.version != clip.Version()) {
        // The voices that hold the older buffer stop with it.
        for (auto& [key, voices] : _sources) {
            if (voices.main.clip == &clip) {
                _backend->SetBuffer(voices.main.id, 0);
                // Forgetting the clip makes the next Play attach the new buffer instead of taking
                // the voice as already set up.
                voices.main.clip = nullptr;
            }
            std::erase_if(voices.oneShots, [&](const Voice& voice) {
                if (voice.clip != &clip)
                    return false;
                _backend->DestroyVoice(voice.id);
                return true;
            });
        }
        _backend->DestroyBuffer(buffer.id);
        buffer.id = _backend->CreateBuffer(clip);
        buffer.version = clip.Version();
    }
    return buffer.id;
}

AudioSystem::SourceVoices& AudioSystem::VoicesOf(const AudioSource& source)
{
    SourceVoices& voices = _sources[Key(source.Id())];
    voices.source = source.Id();
    return voices;
}

AudioSystem::SourceVoices* AudioSystem::FindVoicesOf(const AudioSource& source)
{
    auto found = _sources.find(Key(source.Id()));
    return found == _sources.end() ? nullptr : &found->second;
}

// Creates a voice only where there is none and tries again on a later call after a failure. The
// warning comes once, until SetBackend clears the flag.
bool AudioSystem::EnsureVoice(Voice& voice)
{
    if (voice.id == 0)
        voice.id = _backend->CreateVoice();
    if (voice.id == 0 && !_warnedOutOfVoices) {
        _warnedOutOfVoices = true;
        Log::Warning("[Audio] The sound device has no free voice; some sounds stay silent");
    }
    return voice.id != 0;
}

// The gain is the product of source volume, one-shot scale and group gain: 0.5 * 0.8 * 0.5 gives
// 0.2. Without a mixer the group's part is left out and the filter stays open. Unless force is
// set, only values that differ from the last pushed ones reach the backend.
void AudioSystem::Push(const AudioSource& source, Voice& voice, bool force)
{
    float gain = source.volume() * voice.volumeScale;
    float lowPass = OPEN_LOW_PASS;
    if (!source.MixerPath().empty()) {
        if (const AudioMixer* mixer = AudioMixer::Load(source.MixerPath())) {
            gain *= mixer->GroupGain(source.MixerGroup());
            lowPass = mixer->GroupLowPass(source.MixerGroup());
        }
    }
    if (force || gain != voice.gain) {
        _backend->SetGain(voice.id, gain);
        voice.gain = gain;
    }
    if (force || lowPass != voice.lowPass) {
        _backend->SetLowPass(voice.id, lowPass);
        voice.lowPass = lowPass;
    }
}

void AudioSystem::Play(const AudioSource& source, AudioClip& clip)
{
    // Must come before the clip comparison below: rebuilding the buffer clears main.clip, and the
    // voice then needs the new buffer attached.
    const AudioBackend::BufferId buffer = BufferFor(clip);
    SourceVoices& voices = VoicesOf(source);
    Voice& voice = voices.main;
    if (buffer == 0 || !EnsureVoice(voice))
        return;
    if (voice.clip != &clip) {
        _backend->SetBuffer(voice.id, buffer);
        voice.clip = &clip;
    } else if (_backend->IsPlaying(voice.id)) {
        // Only a playing voice is stopped, so a position given to SetTimeSamples while it was idle
        // is not thrown away here.
        _backend->Stop(voice.id);
    }
    voice.pitch = source.pitch();
    _backend->SetPitch(voice.id, voice.pitch);
    _backend->SetLooping(voice.id, source.loop());
    Push(source, voice, true);
    _backend->Play(voice.id);
}

void AudioSystem::PlayOneShot(const AudioSource& source, AudioClip& clip, float volumeScale)
{
    const AudioBackend::BufferId buffer = BufferFor(clip);
    if (buffer == 0)
        return;
    Voice voice;
    if (!EnsureVoice(voice))
        return;
    voice.clip = &clip;
    voice.volumeScale = volumeScale;
    voice.pitch = source.pitch();
    _backend->SetBuffer(voice.id, buffer);
    _backend->SetPitch(voice.id, voice.pitch);
    _backend->SetLooping(voice.id, false);
    Push(source, voice, true);
    _backend->Play(voice.id);
    VoicesOf(source).oneShots.push_back(voice);
}

void AudioSystem::Stop(const AudioSource& source)
{
    SourceVoices* voices = FindVoicesOf(source);
    if (!voices)
        return;
    // The main voice is kept for the next Play. One-shots are not restarted, so their voices are
    // destroyed.
    _backend->Stop(voices->main.id);
    for (Voice& voice : voices->oneShots)
        _backend->DestroyVoice(voice.id);
    voices->oneShots.clear();
}

bool AudioSystem::IsPlaying(const AudioSource& source)
{
    SourceVoices* voices = FindVoicesOf(source);
    if (!voices)
        return false;
    if (voices->main.id != 0 && _backend->IsPlaying(voices->main.id))
        return true;
    return std::any_of(
        voices->oneShots.begin(), voices->oneShots.end(), [this](const Voice& voice) { return _backend->IsPlaying(voice.id); });
}

int AudioSystem::TimeSamples(const AudioSource& source)
{
    SourceVoices* voices = FindVoicesOf(source);
    return voices && voices->main.id != 0 ? _backend->SampleOffset(voices->main.id) : 0;
}

void AudioSystem::SetTimeSamples(const AudioSource& source, AudioClip& clip, int frame)
{
    const AudioBackend::BufferId buffer = BufferFor(clip);
    Voice& voice = VoicesOf(source).main;
    if (buffer == 0 || !EnsureVoice(voice))
        return;
    if (voice.clip != &clip) {
        _backend->SetBuffer(voice.id, buffer);
        voice.clip = &clip;
    }
    // With 1000 frames, 5000 becomes 999 and -5 becomes 0. The inner max keeps the upper bound
    // from dropping below the lower one when the clip has no frames.
    _backend->SetSampleOffset(voice.id, std::clamp(frame, 0, std::max(clip.Frames() - 1, 0)));
}

void AudioSystem::Refresh(const AudioSource& source)
{
    SourceVoices* voices = FindVoicesOf(source);
    if (!voices)
        return;
    if (voices->main.id != 0) {
        if (voices->main.pitch != source.pitch()) {
            voices->main.pitch = source.pitch();
            _backend->SetPitch(voices->main.id, voices->main.pitch);
        }
        _backend->SetLooping(voices->main.id, source.loop());
        Push(source, voices->main, false);
    }
    for (Voice& voice : voices->oneShots)
        Push(source, voice, false);
}

void AudioSystem::Release(const AudioSource& source)
{
    auto found = _sources.find(Key(source.Id()));
    if (found == _sources.end())
        return;
    DestroyVoices(found->second);
    _sources.erase(found);
}

int AudioSystem::VoiceCount() const
{
    int count = 0;
    for (const auto& [key, voices] : _sources)
        count += (voices.main.id != 0 ? 1 : 0) + static_cast<int>(voices.oneShots.size());
    return count;
}

void AudioSystem::EndFrame()
{
    for (auto it = _sources.begin(); it != _sources.end();) {
        // The entry holds an id, not a pointer, so a source that no longer exists resolves to null
        // and its voices are freed here even if Release was not called.
        auto* source = dynamic_cast<AudioSource*>(Object::Resolve(it->second.source));
        if (!source) {
            DestroyVoices(it->second);
            it = _sources.erase(it);
            continue;
        }
        if (it->second.main.id != 0)
            Push(*source, it->second.main, false);
        for (Voice& voice : it->second.oneShots)
            Push(*source, voice, false);
        ++it;
    }
    // Runs after the pushes, so the backend advances with this frame's levels, and before the
    // sweep, so one-shots that end in this step are removed at once.
    _backend->Update(Time::UnscaledDeltaTime());
    for (auto& [key, voices] : _sources) {
        std::erase_if(voices.oneShots, [this](const Voice& voice) {
            if (_backend->IsPlaying(voice.id))
                return false;
            _backend->DestroyVoice(voice.id);
            return true;
        });
    }
}

} // namespace engine::audio
