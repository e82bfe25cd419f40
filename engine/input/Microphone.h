#pragma once

#include <span>
#include <string>
#include <vector>

namespace engine::input {

// The audio capture devices of the running engine's input system. One recording runs at a time; it is
// a buffer of lengthSeconds × frequency mono samples, filled at the start of every frame.
// Without an input system there are no devices and nothing records.
class Microphone {
public:
    static std::vector<std::string> Devices();
    // 0 and 0 when the device takes any frequency.
    static void GetDeviceCaps(const std::string& device, int& minFrequency, int& maxFrequency);
    // Starts recording from the device (replacing a running recording); false when it cannot.
    static bool Start(const std::string& device, bool loop, int lengthSeconds, int frequency);
    // Ends the device's recording (an empty name ends whichever runs).
    static void End(const std::string& device);
    static bool IsRecording(const std::string& device);
    // The sample the recording will write next, 0 when nothing records.
    static int GetPosition(const std::string& device);
    // Copies samples from the recording starting at `offset`, wrapping at its end; false when nothing
    // records or the offset is negative (the samples are then zeros).
    static bool GetData(const std::string& device, std::span<float> samples, int offset);
};

} // namespace engine::input
