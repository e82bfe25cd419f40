#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Forward.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine::audio {

// The voices of every audio source on one backend. Sources call it; at the end of every frame it
// pushes the mixer's levels and cutoffs to the voices, lets the backend advance and drops finished
// one-shots and the voices of destroyed sources.
class AudioSystem final : public EngineSystem {
public:
    // Null plays through a silent backend.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static constexpr SystemSlot Slot = SystemSlot::Audio;
    // The running engine's audio system, or null.
    static AudioSystem* Current();
    // The running engine's audio system (installed with the run's systems, silent until given a backend).
    static AudioSystem& Instance();

    // Replaces the backend; everything playing stops, and later plays use the new one.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& Backend() { return *_backend; }

    void Play(const AudioSource& source, AudioClip& clip);
    void PlayOneShot(const AudioSource& source, AudioClip& clip, float volumeScale);
    void Stop(const AudioSource& source);
    bool IsPlaying(const AudioSource& source);
    int TimeSamples(const AudioSource& source);
    void SetTimeSamples(const AudioSource& source, AudioClip& clip, int frame);
    // Pushes the source's volume, pitch, loop and output to its voices at once.
    void Refresh(const AudioSource& source);
    // Frees the source's voices.
    void Release(const AudioSource& source);
    int VoiceCount() const;

    void EndFrame() override;

private:
    struct Voice {
        AudioBackend::VoiceId id = 0;
        const AudioClip* clip = nullptr;
        float volumeScale = 1;
        float pitch = 1;
        float gain = -1;    // last pushed
        float lowPass = -1; // last pushed
    };
    struct SourceVoices {
        ObjectId source;
        Voice main;
        std::vector<Voice> oneShots;
    };
    struct Buffer {
        AudioBackend::BufferId id = 0;
        std::uint32_t version = 0;
    };

    static std::uint64_t Key(ObjectId id) { return static_cast<std::uint64_t>(id.index) << 32 | id.generation; }
    AudioBackend::BufferId BufferFor(AudioClip& clip);
    SourceVoices& VoicesOf(const AudioSource& source);
    SourceVoices* FindVoicesOf(const AudioSource& source);
    bool EnsureVoice(Voice& voice);
    void Push(const AudioSource& source, Voice& voice, bool force);
    void DestroyVoices(SourceVoices& voices);
    void DropEverything();

    std::unique_ptr<AudioBackend> _backend;
    std::unordered_map<std::uint64_t, SourceVoices> _sources;
    std::unordered_map<const AudioClip*, Buffer> _buffers;
    bool _warnedOutOfVoices = false;
};

} // namespace engine::audio
