#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace engine::audio {

// A second-order (12 dB per octave) low-pass over interleaved 16-bit samples, for sound that is
// filtered in software. At OPEN_LOW_PASS and above, or near the Nyquist frequency, it lets the
// samples through untouched.
class LowPassFilter {
public:
    static constexpr int MAX_CHANNELS = 8;

    void Configure(float cutoff, int frequency, int channels);
    float Cutoff() const { return _cutoff; }
    bool IsOpen() const { return _open; }
    // Filters frames in place; the state carries on from the previous call.
    void Process(std::span<std::int16_t> interleaved);
    void Reset();

private:
    struct State {
        float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    };

    float _cutoff = 0;
    int _frequency = 0;
    int _channels = 1;
    bool _open = true;
    float _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    std::array<State, MAX_CHANNELS> _state {};
};

} // namespace engine::audio
