/*
 * Gives game code static access to the capture devices and the single recording held by the
 * running engine's InputSystem. Each call looks up the system, and the reading methods then ask it
 * for the recording that matches the device name. When either is absent, they return false, zero
 * or silence.
 */
#include "engine/input/Microphone.h"

#include "engine/input/InputSystem.h"

#include <algorithm>

namespace engine::input {

std::vector<std::string> Microphone::Devices()
{
    InputSystem* system = InputSystem::Current();
    return system ? system->Microphone().Devices() : std::vector<std::string> {};
}

void Microphone::GetDeviceCaps(const std::string& device, int& minFrequency, int& maxFrequency)
{
    // Set first so that the caller gets defined values even without a system.
    minFrequency = 0;
    maxFrequency = 0;
    if (InputSystem* system = InputSystem::Current())
        system->Microphone().Capabilities(device, minFrequency, maxFrequency);
}

bool Microphone::Start(const std::string& device, bool loop, int lengthSeconds, int frequency)
{
    InputSystem* system = InputSystem::Current();
    return system && system->StartRecording(device, loop, lengthSeconds, frequency);
}

void Microphone::End(const std::string& device)
{
    if (InputSystem* system = InputSystem::Current())
        system->EndRecording(device);
}

bool Microphone::IsRecording(const std::string& device)
{
    const InputSystem* system = InputSystem::Current();
    const MicrophoneRecording* recording = system ? system->Recording(device) : nullptr;
    // Having a recording is not enough; it is also asked whether it is still running.
    return recording && recording->IsRecording();
}

int Microphone::GetPosition(const std::string& device)
{
    const InputSystem* system = InputSystem::Current();
    const MicrophoneRecording* recording = system ? system->Recording(device) : nullptr;
    // A recording can stand at 0 too, so only IsRecording tells the two cases apart.
    return recording ? recording->Position() : 0;
}

bool Microphone::GetData(const std::string& device, std::span<float> samples, int offset)
{
    const InputSystem* system = InputSystem::Current();
    const MicrophoneRecording* recording = system ? system->Recording(device) : nullptr;
    if (recording && recording->Read(samples, offset))
        return true;
    // The whole span is overwritten, so a caller that ignores the result gets silence, not old
    // samples.
    std::fill(samples.begin(), samples.end(), 0.f);
    return false;
}

} // namespace engine::input
