/*
 * Stores captured samples in a buffer of fixed length and copies them out again. Append writes at
 * _position and moves it on; Read takes any non-negative offset and leaves the position alone.
 */
#include "engine/input/MicrophoneRecording.h"

#include <algorithm>

namespace engine::input {

MicrophoneRecording::MicrophoneRecording(std::string device, int frequency, int lengthSamples, bool loop)
    : _device(std::move(device))
    , _frequency(frequency)
    , _samples(static_cast<std::size_t>(std::max(lengthSamples, 1)), 0.f)
    , _loop(loop)
{
}

void MicrophoneRecording::Append(std::span<const float> samples)
{
    const int length = LengthSamples();
    for (float sample : samples) {
        if (!_recording)
            return;
        _samples[static_cast<std::size_t>(_position)] = sample;
        // With length 4, writing index 3 makes the position 4: looping returns it to 0, otherwise
        // it stays one past the end, so recording must stop before the next write.
        if (++_position == length) {
            if (_loop)
                _position = 0;
            else
                _recording = false;
        }
    }
}

bool MicrophoneRecording::Read(std::span<float> samples, int offset) const
{
    if (offset < 0 || _samples.empty())
        return false;
    const std::size_t length = _samples.size();
    std::size_t at = static_cast<std::size_t>(offset) % length;
    for (float& sample : samples) {
        sample = _samples[at];
        at = (at + 1) % length;
    }
    return true;
}

} // namespace engine::input
