/*
 * Feeds sine tones through a LowPassFilter and judges the result by loudness: the RMS of the
 * output against the RMS of the input. Samples are 16-bit and are filtered in place, so the
 * reference level, or a copy, has to be taken before Process runs. Configure, with the cutoff, the
 * rate and the channel count, comes before Process.
 */
#include "engine/audio/AudioBackend.h"
#include "engine/audio/LowPassFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace engine::audio;

namespace {

constexpr int RATE = 44100;

std::vector<std::int16_t> Sine(float frequency, int frames)
{
    std::vector<std::int16_t> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        samples[static_cast<std::size_t>(i)]
            = static_cast<std::int16_t>(10000.f * std::sin(2.f * std::numbers::pi_v<float> * frequency * static_cast<float>(i) / RATE));
    return samples;
}

// The root mean square after the filter has settled (the first tenth is left out).
float Rms(const std::vector<std::int16_t>& samples)
{
    double sum = 0;
    // For the quarter second PassedFraction uses, 11025 samples, this skips the first 1102.
    const std::size_t start = samples.size() / 10;
    for (std::size_t i = start; i < samples.size(); ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size() - start)));
}

float PassedFraction(float cutoff, float tone)
{
    auto samples = Sine(tone, RATE / 4);
    const float before = Rms(samples);
    LowPassFilter filter;
    filter.Configure(cutoff, RATE, 1);
    filter.Process(samples);
    return Rms(samples) / before;
}

} // namespace

TEST(LowPassFilterTest, LowTonesPassAndHighTonesAreCut)
{
    EXPECT_GT(PassedFraction(1000, 100), 0.95f);
    EXPECT_NEAR(PassedFraction(1000, 1000), 0.707f, 0.05f); // the cutoff is the half-power point
    // 8000 Hz is three octaves above the cutoff. A first-order filter would still let about an
    // eighth through, so 0.03 asks for a steeper slope.
    EXPECT_LT(PassedFraction(1000, 8000), 0.03f);
    EXPECT_LT(PassedFraction(500, 4000), PassedFraction(2000, 4000));
}

TEST(LowPassFilterTest, TheOpenCutoffLeavesSamplesUntouched)
{
    auto samples = Sine(15000, 1000);
    const auto original = samples;
    LowPassFilter filter;
    filter.Configure(OPEN_LOW_PASS, RATE, 1);
    EXPECT_TRUE(filter.IsOpen());
    filter.Process(samples);
    // Compared sample by sample, not by level: an open filter may not even change the rounding.
    EXPECT_EQ(samples, original);
}

TEST(LowPassFilterTest, ChannelsAreFilteredApart)
{
    // Left a low tone, right a high tone, interleaved.
    const auto low = Sine(100, RATE / 4);
    const auto high = Sine(9000, RATE / 4);
    std::vector<std::int16_t> stereo;
    // Frame i lands at 2i for left and 2i + 1 for right. Both tones have RATE / 4 frames, so
    // low.size() bounds high as well.
    for (std::size_t i = 0; i < low.size(); ++i) {
        stereo.push_back(low[i]);
        stereo.push_back(high[i]);
    }
    LowPassFilter filter;
    filter.Configure(1000, RATE, 2);
    filter.Process(stereo);
    std::vector<std::int16_t> left, right;
    for (std::size_t i = 0; i < stereo.size(); i += 2) {
        left.push_back(stereo[i]);
        right.push_back(stereo[i + 1]);
    }
    EXPECT_GT(Rms(left) / Rms(low), 0.95f);
    EXPECT_LT(Rms(right) / Rms(high), 0.05f);
}
