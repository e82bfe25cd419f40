#pragma once

#include "engine/audio/AudioBackend.h"

#include <map>
#include <string>
#include <vector>

namespace engine::audio {

// A backend for tests: it plays in simulated time (Update advances every playing voice by its
// pitch) and records every play with the levels the voice had when it started.
class RecordingAudioBackend final : public AudioBackend {
public:
    struct VoiceState {
        BufferId buffer = 0;
        float gain = 1;
        float pitch = 1;
        bool looping = false;
        float lowPass = OPEN_LOW_PASS;
        bool playing = false;
        double position = 0; // sample frames
    };
    struct PlayRecord {
        std::string clip;
        VoiceId voice;
        float gain;
        float pitch;
        bool looping;
        float lowPass;
        int startFrame;
    };

    // Installs a fresh recording backend in the running engine's audio system and returns it.
    static RecordingAudioBackend& Install();

    const std::vector<PlayRecord>& Plays() const { return _plays; }
    void ClearPlays() { _plays.clear(); }
    // Every play of a clip, in order.
    std::vector<PlayRecord> PlaysOf(const std::string& clip) const;
    // How many voices play the clip right now.
    int PlayingCount(const std::string& clip) const;
    // The voices that play the clip right now.
    std::vector<VoiceState> PlayingVoicesOf(const std::string& clip) const;
    const VoiceState* Voice(VoiceId voice) const;
    std::string ClipOf(VoiceId voice) const;
    int LiveVoiceCount() const { return static_cast<int>(_voices.size()); }
    int LiveBufferCount() const { return static_cast<int>(_buffers.size()); }

    BufferId CreateBuffer(const AudioClip& clip) override;
    void DestroyBuffer(BufferId buffer) override;
    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void SetBuffer(VoiceId voice, BufferId buffer) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLooping(VoiceId voice, bool looping) override;
    void SetLowPass(VoiceId voice, float cutoff) override;
    void Play(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) override;
    int SampleOffset(VoiceId voice) override;
    void SetSampleOffset(VoiceId voice, int frame) override;
    void Update(float seconds) override;

private:
    struct Buffer {
        std::string clip;
        int frames;
        int frequency;
    };

    std::map<BufferId, Buffer> _buffers;
    std::map<VoiceId, VoiceState> _voices;
    std::vector<PlayRecord> _plays;
    std::uint32_t _lastId = 0;
};

} // namespace engine::audio
