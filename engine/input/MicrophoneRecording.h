#pragma once

#include <span>
#include <string>
#include <vector>

namespace engine::input {

// A fixed-length recording buffer that captured samples are written into, wrapping around when it
// loops; the write position is the recording's sample position.
class MicrophoneRecording {
public:
    MicrophoneRecording(std::string device, int frequency, int lengthSamples, bool loop);

    const std::string& Device() const { return _device; }
    int Frequency() const { return _frequency; }
    int LengthSamples() const { return static_cast<int>(_samples.size()); }
    bool Loops() const { return _loop; }
    // False once a recording that does not loop has filled its buffer.
    bool IsRecording() const { return _recording; }
    int Position() const { return _position; }

    void Append(std::span<const float> samples);
    // Copies samples.size() samples from `offset` on, wrapping at the end of the buffer; false (and
    // nothing copied) for a negative offset or an empty buffer.
    bool Read(std::span<float> samples, int offset) const;

private:
    std::string _device;
    int _frequency;
    std::vector<float> _samples;
    bool _loop;
    bool _recording = true;
    int _position = 0;
};

} // namespace engine::input
