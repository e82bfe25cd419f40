#pragma once

#include <string>
#include <vector>

namespace engine::input {

// The audio capture devices. One device records at a time, as mono float samples in -1..1.
class MicrophoneBackend {
public:
    virtual ~MicrophoneBackend() = default;

    virtual std::vector<std::string> Devices() = 0;
    // The frequencies the device supports; 0 and 0 when it takes any.
    virtual void Capabilities(const std::string& device, int& minFrequency, int& maxFrequency) = 0;
    // Starts capturing; false when the device cannot be opened.
    virtual bool Open(const std::string& device, int frequency) = 0;
    virtual void Close() = 0;
    // Appends the samples captured since the last call; called once per frame while open.
    virtual void TakeSamples(std::vector<float>& samples) = 0;
};

} // namespace engine::input
