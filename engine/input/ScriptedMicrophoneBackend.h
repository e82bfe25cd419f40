#pragma once

#include "engine/input/MicrophoneBackend.h"

#include <span>

namespace engine::input {

// Capture devices that tests script: a device list, and samples fed to the next frame's latch.
class ScriptedMicrophoneBackend final : public MicrophoneBackend {
public:
    // Installs a fresh scripted microphone in the running engine's input system and returns it.
    static ScriptedMicrophoneBackend& Install();

    void SetDevices(std::vector<std::string> devices) { _devices = std::move(devices); }
    void SetCapabilities(int minFrequency, int maxFrequency);
    // Samples the open device hears before the next frame; dropped while no device is open.
    void Feed(std::span<const float> samples);
    bool IsOpen() const { return _open; }
    const std::string& OpenDevice() const { return _openDevice; }
    int OpenFrequency() const { return _openFrequency; }

    std::vector<std::string> Devices() override { return _devices; }
    void Capabilities(const std::string& device, int& minFrequency, int& maxFrequency) override;
    bool Open(const std::string& device, int frequency) override;
    void Close() override;
    void TakeSamples(std::vector<float>& samples) override;

private:
    std::vector<std::string> _devices;
    int _minFrequency = 0;
    int _maxFrequency = 0;
    bool _open = false;
    std::string _openDevice;
    int _openFrequency = 0;
    std::vector<float> _pending;
};

} // namespace engine::input
