#pragma once

#include <cmath>

namespace engine::audio {

// Mixer levels are decibels; at SILENT_DECIBELS and below a level is silence.
inline constexpr float SILENT_DECIBELS = -80.f;
inline constexpr float MAX_DECIBELS = 20.f;

inline float DecibelsToGain(float decibels)
{
    if (decibels <= SILENT_DECIBELS)
        return 0.f;
    return std::pow(10.f, decibels / 20.f);
}

inline float GainToDecibels(float gain)
{
    if (gain <= 0.0001f)
        return SILENT_DECIBELS;
    return 20.f * std::log10(gain);
}

} // namespace engine::audio
