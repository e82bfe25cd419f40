/*
 * Satisfies the backend interface with no sound and no stored state beyond an id counter. Callers
 * still get usable ids, but a voice reads as stopped at frame 0 even straight after Play.
 */
#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine::audio {

// The backend without a device: everything is accepted and nothing ever plays.
class SilentAudioBackend final : public AudioBackend {
public:
    // Shares its counter with CreateVoice, so ids start at 1 and no buffer has the same id as a
    // voice.
    BufferId CreateBuffer(const AudioClip&) override { return ++_lastId; }
    void DestroyBuffer(BufferId) override { }
    VoiceId CreateVoice() override { return ++_lastId; }
    void DestroyVoice(VoiceId) override { }
    void SetBuffer(VoiceId, BufferId) override { }
    void SetGain(VoiceId, float) override { }
    void SetPitch(VoiceId, float) override { }
    void SetLooping(VoiceId, bool) override { }
    void SetLowPass(VoiceId, float) override { }
    void Play(VoiceId) override { }
    void Stop(VoiceId) override { }
    bool IsPlaying(VoiceId) override { return false; }
    int SampleOffset(VoiceId) override { return 0; }
    void SetSampleOffset(VoiceId, int) override { }
    void Update(float) override { }

private:
    std::uint32_t _lastId = 0;
};

} // namespace engine::audio
