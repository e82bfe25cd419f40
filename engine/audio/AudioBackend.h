#pragma once

#include "engine/audio/Forward.h"

#include <cstdint>

namespace engine::audio {

// The sound device: buffers of decoded clips and voices that play them. Ids are never 0; a 0 id
// (a failed create) may be passed to every call and does nothing.
class AudioBackend {
public:
    using BufferId = std::uint32_t;
    using VoiceId = std::uint32_t;

    virtual ~AudioBackend() = default;

    virtual BufferId CreateBuffer(const AudioClip& clip) = 0;
    virtual void DestroyBuffer(BufferId buffer) = 0;
    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;

    // Setting a buffer stops the voice and puts its position at 0.
    virtual void SetBuffer(VoiceId voice, BufferId buffer) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetLooping(VoiceId voice, bool looping) = 0;
    // Low-pass cutoff in hertz; OPEN_LOW_PASS and above lets everything through.
    virtual void SetLowPass(VoiceId voice, float cutoff) = 0;
    // Plays from the voice's position (0 unless set since the last stop).
    virtual void Play(VoiceId voice) = 0;
    // Stops and puts the position back to 0.
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) = 0;
    // The position in sample frames of the buffer.
    virtual int SampleOffset(VoiceId voice) = 0;
    virtual void SetSampleOffset(VoiceId voice, int frame) = 0;

    // Once per frame, with the frame's real time.
    virtual void Update(float seconds) = 0;
};

inline constexpr float OPEN_LOW_PASS = 22000.f;

} // namespace engine::audio
