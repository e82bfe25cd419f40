#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>

namespace engine::audio {

// Sound through OpenAL Soft. The low-pass is the EFX filter where the device has it; without EFX a
// voice that is given a cutoff is streamed through a software filter instead.
// ALSOFT_DRIVERS=null runs it without a sound card.
class OpenAlAudioBackend final : public AudioBackend {
public:
    struct Options {
        bool useEfx = true; // false forces the software filter (tests)
    };

    // The sound libraries under OpenAL write their complaints to the terminal themselves, a dozen lines
    // where no sound device opens; this sends ALSA's to the log and turns OpenAL's own off (unless
    // ALSOFT_LOGLEVEL is set). It sets an environment variable: call it before any thread starts.
    static void KeepLibrariesOffTheTerminal();
    // Opens the default device; null when none opens (why is logged as information).
    static std::unique_ptr<OpenAlAudioBackend> Open(Options options);
    static std::unique_ptr<OpenAlAudioBackend> Open() { return Open(Options {}); }
    // The backend the game plays through: OpenAL, or silence (one warning) when no device opens.
    static std::unique_ptr<AudioBackend> OpenOrSilent();

    ~OpenAlAudioBackend() override;

    bool HasEfxLowPass() const;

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

    struct Device; // OpenAL state, inside the .cpp

private:
    explicit OpenAlAudioBackend(std::unique_ptr<Device> device);

    std::unique_ptr<Device> _device;
};

} // namespace engine::audio
