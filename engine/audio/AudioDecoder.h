#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::audio {

// Decoded sound: interleaved signed 16-bit samples.
struct PcmData {
    int channels = 1;
    int frequency = 44100;
    std::vector<std::int16_t> samples;

    int Frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
};

// Turns sound files into PCM: RIFF WAV (8- or 16-bit integer PCM, 32-bit float) and Ogg Vorbis.
// Malformed input gives no data and a reason in `error`; it never reads past the input. Streams of
// more than 8 channels or 384 kHz are refused, and so are Vorbis streams whose header gives a length
// over ten minutes of 48 kHz stereo (57.6 million samples), before any decoding.
class AudioDecoder {
public:
    static std::optional<PcmData> DecodeWav(std::span<const unsigned char> bytes, std::string& error);
    static std::optional<PcmData> DecodeOgg(std::span<const unsigned char> bytes, std::string& error);
    // A 16-bit PCM WAV file of the data (generated sounds, tests).
    static std::vector<unsigned char> EncodeWav(const PcmData& pcm);
};

} // namespace engine::audio
