// WAV decoding: no read outside the input, whole frames only, and the samples come back unchanged
// through our own 16-bit encoder.
#include "FuzzCheck.h"
#include "engine/audio/AudioDecoder.h"

#include <cstddef>
#include <cstdint>
#include <string>

using engine::audio::AudioDecoder;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    auto pcm = AudioDecoder::DecodeWav({ data, size }, error);
    if (!pcm) {
        FuzzCheck(!error.empty(), "a refused file has a reason");
        return 0;
    }
    FuzzCheck(pcm->channels >= 1 && pcm->channels <= 8, "the channel count is within the limits");
    FuzzCheck(pcm->samples.size() % static_cast<std::size_t>(pcm->channels) == 0, "only whole frames");
    const auto encoded = AudioDecoder::EncodeWav(*pcm);
    auto again = AudioDecoder::DecodeWav(encoded, error);
    FuzzCheck(again && again->channels == pcm->channels && again->frequency == pcm->frequency && again->samples == pcm->samples,
        "re-encoding keeps the sound");
    return 0;
}
