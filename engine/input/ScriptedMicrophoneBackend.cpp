/*
 * Plays the part of a capture device for tests. Open accepts only names from the device list, Feed
 * adds to _pending while a device is open, and TakeSamples moves everything pending to the caller,
 * so a sample is delivered once.
 */
#include "engine/input/ScriptedMicrophoneBackend.h"

#include "engine/input/InputSystem.h"

#include <algorithm>

namespace engine::input {

ScriptedMicrophoneBackend& ScriptedMicrophoneBackend::Install()
{
    auto backend = std::make_unique<ScriptedMicrophoneBackend>();
    ScriptedMicrophoneBackend& result = *backend;
    InputSystem::Instance().SetMicrophoneBackend(std::move(backend));
    return result;
}

void ScriptedMicrophoneBackend::SetCapabilities(int minFrequency, int maxFrequency)
{
    _minFrequency = minFrequency;
    _maxFrequency = maxFrequency;
}

void ScriptedMicrophoneBackend::Feed(std::span<const float> samples)
{
    if (_open)
        _pending.insert(_pending.end(), samples.begin(), samples.end());
}

void ScriptedMicrophoneBackend::Capabilities(const std::string& device, int& minFrequency, int& maxFrequency)
{
    // An unlisted device reports 0 and 0, the same answer as one that takes any frequency.
    const bool known = std::find(_devices.begin(), _devices.end(), device) != _devices.end();
    minFrequency = known ? _minFrequency : 0;
    maxFrequency = known ? _maxFrequency : 0;
}

bool ScriptedMicrophoneBackend::Open(const std::string& device, int frequency)
{
    // A refusal leaves a device that was already open as it was.
    if (std::find(_devices.begin(), _devices.end(), device) == _devices.end())
        return false;
    _open = true;
    _openDevice = device;
    _openFrequency = frequency;
    // Samples fed to an earlier device and not yet taken must not turn up in the new recording.
    _pending.clear();
    return true;
}

void ScriptedMicrophoneBackend::Close()
{
    _open = false;
    _openDevice.clear();
    _openFrequency = 0;
    _pending.clear();
}

void ScriptedMicrophoneBackend::TakeSamples(std::vector<float>& samples)
{
    samples.insert(samples.end(), _pending.begin(), _pending.end());
    _pending.clear();
}

} // namespace engine::input
