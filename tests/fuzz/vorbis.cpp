// Ogg Vorbis decoding: no read outside the input or the decoder's memory, bounded memory and
// length, whole frames only.
#include "FuzzCheck.h"
#include "engine/audio/AudioDecoder.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    auto pcm = engine::audio::AudioDecoder::DecodeOgg({ data, size }, error);
    if (!pcm) {
        FuzzCheck(!error.empty(), "a refused file has a reason");
        return 0;
    }
    FuzzCheck(pcm->channels >= 1 && pcm->channels <= 8, "the channel count is within the limits");
    FuzzCheck(pcm->frequency > 0, "the sample rate is positive");
    FuzzCheck(pcm->samples.size() % static_cast<std::size_t>(pcm->channels) == 0, "only whole frames");
    return 0;
}
