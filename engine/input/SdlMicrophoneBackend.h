#pragma once

#include "engine/input/MicrophoneBackend.h"

#include <cstdint>
#include <mutex>

namespace engine::input {

// Audio capture through SDL2. SDL delivers samples on its audio thread; they wait under a lock until
// the frame takes them.
class SdlMicrophoneBackend final : public MicrophoneBackend {
public:
    SdlMicrophoneBackend() = default;
    ~SdlMicrophoneBackend() override;
    SdlMicrophoneBackend(const SdlMicrophoneBackend&) = delete;
    SdlMicrophoneBackend& operator=(const SdlMicrophoneBackend&) = delete;

    std::vector<std::string> Devices() override;
    void Capabilities(const std::string& device, int& minFrequency, int& maxFrequency) override;
    bool Open(const std::string& device, int frequency) override;
    void Close() override;
    void TakeSamples(std::vector<float>& samples) override;

private:
    static void Capture(void* backend, std::uint8_t* stream, int length);
    bool EnsureAudio();

    bool _audioInitialised = false;
    std::uint32_t _device = 0;
    std::mutex _lock;
    std::vector<float> _captured;
};

} // namespace engine::input
