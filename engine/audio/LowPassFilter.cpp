/*
 * Runs interleaved samples through a biquad whose coefficients come from Configure and whose
 * history is kept per channel in _state. Configure has to come before Process. Blocks of one sound
 * must follow each other in order, because each starts from the history the last one left.
 */
#include "engine/audio/LowPassFilter.h"

#include "engine/audio/AudioBackend.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::audio {

void LowPassFilter::Configure(float cutoff, int frequency, int channels)
{
    const int clampedChannels = std::clamp(channels, 1, MAX_CHANNELS);
    if (cutoff == _cutoff && frequency == _frequency && clampedChannels == _channels)
        return;
    // History from one channel layout does not fit another. A changed cutoff alone keeps it, so
    // the sound carries on across the change.
    if (clampedChannels != _channels)
        Reset();
    _cutoff = cutoff;
    _frequency = frequency;
    _channels = clampedChannels;
    // At 44100 Hz the last limit is 19845 Hz. The frequency test also keeps zero out of the
    // division below.
    _open = frequency <= 0 || cutoff >= OPEN_LOW_PASS || cutoff >= 0.45f * static_cast<float>(frequency);
    if (_open)
        return;
    // The usual biquad low-pass with a Butterworth Q.
    const float omega = 2.f * std::numbers::pi_v<float> * std::max(cutoff, 10.f) / static_cast<float>(frequency);
    const float alpha = std::sin(omega) / std::numbers::sqrt2_v<float>; // sin / (2 Q), Q = 1 / sqrt 2
    const float cosine = std::cos(omega);
    const float a0 = 1.f + alpha;
    _b0 = (1.f - cosine) / 2.f / a0;
    _b1 = (1.f - cosine) / a0;
    _b2 = _b0;
    _a1 = -2.f * cosine / a0;
    _a2 = (1.f - alpha) / a0;
}

void LowPassFilter::Reset() { _state = {}; }

void LowPassFilter::Process(std::span<std::int16_t> interleaved)
{
    if (_open)
        return;
    for (std::size_t i = 0; i < interleaved.size(); ++i) {
        // A block must begin with channel 0: in stereo, samples 0, 2 and 4 share one history and
        // 1, 3 and 5 the other.
        State& state = _state[i % static_cast<std::size_t>(_channels)];
        const float x = interleaved[i];
        const float y = _b0 * x + _b1 * state.x1 + _b2 * state.x2 - _a1 * state.y1 - _a2 * state.y2;
        state.x2 = state.x1;
        state.x1 = x;
        state.y2 = state.y1;
        state.y1 = y;
        interleaved[i] = static_cast<std::int16_t>(std::clamp(std::lround(y), -32768L, 32767L));
    }
}

} // namespace engine::audio
