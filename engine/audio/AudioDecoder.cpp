#include "engine/audio/AudioDecoder.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace engine::audio {

namespace {

constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_FLOAT = 3;
constexpr std::uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
constexpr int MAX_CHANNELS = 8;
constexpr std::uint32_t MAX_FREQUENCY = 384000;
// The longest sound decoded whole: ten minutes of 48 kHz stereo (110 MiB of samples).
constexpr std::size_t MAX_DECODED_SAMPLES = std::size_t { 48000 } * 2 * 600;
// Real streams need well under 1 MiB for the decoder's setup and work memory.
constexpr std::size_t VORBIS_ARENA_BYTES = std::size_t { 8 } << 20;

struct VorbisCloser {
    void operator()(stb_vorbis* stream) const { stb_vorbis_close(stream); }
};

std::uint32_t Read32(std::span<const unsigned char> bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8
        | static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t Read16(std::span<const unsigned char> bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

bool Tag(std::span<const unsigned char> bytes, std::size_t at, const char* tag) { return std::memcmp(bytes.data() + at, tag, 4) == 0; }

void Put16(std::vector<unsigned char>& out, std::uint16_t value)
{
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

void Put32(std::vector<unsigned char>& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<unsigned char>((value >> shift) & 0xFF));
}

// The comment header: the stream's second packet, as far as the file holds it. Pages are read the
// way stb_vorbis reads them, one after the other whatever their stream serial.
std::vector<unsigned char> OggCommentPacket(std::span<const unsigned char> bytes)
{
    constexpr std::size_t PAGE_HEADER = 27;
    std::vector<unsigned char> packet;
    int packetIndex = 0;
    std::size_t at = 0;
    while (packetIndex < 2 && at + PAGE_HEADER <= bytes.size() && Tag(bytes, at, "OggS")) {
        const std::size_t segments = bytes[at + 26];
        if (at + PAGE_HEADER + segments > bytes.size())
            break;
        std::size_t body = at + PAGE_HEADER + segments;
        for (std::size_t segment = 0; segment < segments && packetIndex < 2; ++segment) {
            const std::size_t lacing = bytes[at + PAGE_HEADER + segment];
            if (packetIndex == 1 && body < bytes.size())
                packet.insert(packet.end(), bytes.begin() + static_cast<std::ptrdiff_t>(body),
                    bytes.begin() + static_cast<std::ptrdiff_t>(std::min(body + lacing, bytes.size())));
            if (lacing < 255)
                ++packetIndex;
            body += lacing;
        }
        at = body;
    }
    return packet;
}

// stb_vorbis sizes the vendor text and the comment list by the counts in the comment header before
// reading them, and crashes when the list cannot be allocated or a count runs past the packet; so a
// header whose counts do not fit in the packet is refused first.
bool OggCommentsFit(std::span<const unsigned char> bytes)
{
    constexpr std::uint32_t MAX_COMMENTS = 1u << 16;
    const std::vector<unsigned char> packet = OggCommentPacket(bytes);
    if (packet.empty())
        return true; // no comment header at all: the decoder refuses the stream itself
    // Packet type and "vorbis", the vendor's length and text, the number of comments, then each
    // comment's length and text.
    std::size_t at = 7;
    if (packet.size() < at + 4)
        return false;
    const std::uint32_t vendor = Read32(packet, at);
    at += 4;
    if (vendor > packet.size() - at || packet.size() - at - vendor < 4)
        return false;
    at += vendor;
    const std::uint32_t comments = Read32(packet, at);
    at += 4;
    if (comments > MAX_COMMENTS || comments > (packet.size() - at) / 4)
        return false;
    for (std::uint32_t i = 0; i < comments; ++i) {
        if (packet.size() - at < 4)
            return false;
        const std::uint32_t length = Read32(packet, at);
        at += 4;
        if (length > packet.size() - at)
            return false;
        at += length;
    }
    return true;
}

} // namespace

std::optional<PcmData> AudioDecoder::DecodeWav(std::span<const unsigned char> bytes, std::string& error)
{
    if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t frequency = 0;
    bool haveFormat = false;
    std::span<const unsigned char> data;
    bool haveData = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = Read32(bytes, at + 4);
        const std::size_t body = at + 8;
        const std::size_t available = bytes.size() - body;
        if (Tag(bytes, at, "fmt ")) {
            if (size < 16 || size > available) {
                error = "malformed format chunk";
                return std::nullopt;
            }
            format = Read16(bytes, body);
            channels = Read16(bytes, body + 2);
            frequency = Read32(bytes, body + 4);
            bits = Read16(bytes, body + 14);
            if (format == FORMAT_EXTENSIBLE && size >= 26)
                format = Read16(bytes, body + 24);
            haveFormat = true;
        } else if (Tag(bytes, at, "data")) {
            // Some writers leave the data size unset; take what the file holds.
            data = bytes.subspan(body, std::min<std::size_t>(size, available));
            haveData = true;
        }
        if (size > available)
            break;
        at = body + size + (size & 1u);
    }
    if (!haveFormat || !haveData) {
        error = haveFormat ? "no data chunk" : "no format chunk";
        return std::nullopt;
    }
    if (channels == 0 || channels > MAX_CHANNELS || frequency == 0 || frequency > MAX_FREQUENCY) {
        error = "unsupported channel count or frequency";
        return std::nullopt;
    }
    const bool pcm8 = format == FORMAT_PCM && bits == 8;
    const bool pcm16 = format == FORMAT_PCM && bits == 16;
    const bool float32 = format == FORMAT_FLOAT && bits == 32;
    if (!pcm8 && !pcm16 && !float32) {
        error = "unsupported sample format " + std::to_string(format) + " with " + std::to_string(bits) + " bits";
        return std::nullopt;
    }
    PcmData pcm;
    pcm.channels = channels;
    pcm.frequency = static_cast<int>(frequency);
    const std::size_t bytesPerSample = bits / 8u;
    const std::size_t frames = data.size() / (bytesPerSample * channels);
    pcm.samples.resize(frames * channels);
    for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
        const std::size_t offset = i * bytesPerSample;
        if (pcm8) {
            pcm.samples[i] = static_cast<std::int16_t>((static_cast<int>(data[offset]) - 128) * 256);
        } else if (pcm16) {
            pcm.samples[i] = static_cast<std::int16_t>(Read16(data, offset));
        } else {
            std::uint32_t raw = Read32(data, offset);
            float value;
            std::memcpy(&value, &raw, sizeof value);
            if (!std::isfinite(value))
                value = 0;
            pcm.samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(value, -1.f, 1.f) * 32767.f));
        }
    }
    return pcm;
}

std::optional<PcmData> AudioDecoder::DecodeOgg(std::span<const unsigned char> bytes, std::string& error)
{
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "file too large";
        return std::nullopt;
    }
    if (!OggCommentsFit(bytes)) {
        error = "malformed Vorbis comment header";
        return std::nullopt;
    }
    // The decoder's tables and work buffers live in a fixed arena, so a setup header that asks for
    // huge codebooks fails to open instead of allocating without bound.
    std::unique_ptr<char[]> arena(new char[VORBIS_ARENA_BYTES]);
    stb_vorbis_alloc allocation { arena.get(), static_cast<int>(VORBIS_ARENA_BYTES) };
    int openError = 0;
    std::unique_ptr<stb_vorbis, VorbisCloser> stream(
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &openError, &allocation));
    if (!stream) {
        error = "not a readable Ogg Vorbis stream";
        return std::nullopt;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(stream.get());
    if (info.channels <= 0 || info.channels > MAX_CHANNELS || info.sample_rate == 0 || info.sample_rate > MAX_FREQUENCY) {
        error = "unsupported channel count or frequency";
        return std::nullopt;
    }
    const auto channels = static_cast<std::size_t>(info.channels);
    const std::size_t maxFrames = MAX_DECODED_SAMPLES / channels;
    // The length comes from the last page; 0 when the stream does not say (a cut-off file), and then
    // only the overall limit bounds the decoding.
    const std::size_t declaredFrames = stb_vorbis_stream_length_in_samples(stream.get());
    if (declaredFrames > maxFrames) {
        error = "the stream is longer than " + std::to_string(maxFrames) + " frames";
        return std::nullopt;
    }
    const std::size_t frameLimit = declaredFrames > 0 ? declaredFrames : maxFrames;

    PcmData pcm;
    pcm.channels = info.channels;
    pcm.frequency = static_cast<int>(info.sample_rate);
    pcm.samples.reserve(declaredFrames * channels);
    std::vector<short> block(static_cast<std::size_t>(std::max(info.max_frame_size, 1)) * channels);
    std::size_t frames = 0;
    while (frames < frameLimit) {
        const int decoded
            = stb_vorbis_get_frame_short_interleaved(stream.get(), info.channels, block.data(), static_cast<int>(block.size()));
        if (decoded <= 0)
            break;
        if (declaredFrames == 0 && frames + static_cast<std::size_t>(decoded) > maxFrames) {
            error = "the stream is longer than " + std::to_string(maxFrames) + " frames";
            return std::nullopt;
        }
        const std::size_t kept = std::min(static_cast<std::size_t>(decoded), frameLimit - frames);
        pcm.samples.insert(pcm.samples.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(kept * channels));
        frames += kept;
    }
    return pcm;
}

std::vector<unsigned char> AudioDecoder::EncodeWav(const PcmData& pcm)
{
    std::vector<unsigned char> out;
    const auto dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
    out.insert(out.end(), { 'R', 'I', 'F', 'F' });
    Put32(out, 36 + dataBytes);
    out.insert(out.end(), { 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ' });
    Put32(out, 16);
    Put16(out, FORMAT_PCM);
    Put16(out, static_cast<std::uint16_t>(pcm.channels));
    Put32(out, static_cast<std::uint32_t>(pcm.frequency));
    Put32(out, static_cast<std::uint32_t>(pcm.frequency * pcm.channels * 2));
    Put16(out, static_cast<std::uint16_t>(pcm.channels * 2));
    Put16(out, 16);
    out.insert(out.end(), { 'd', 'a', 't', 'a' });
    Put32(out, dataBytes);
    for (std::int16_t sample : pcm.samples)
        Put16(out, static_cast<std::uint16_t>(sample));
    return out;
}

} // namespace engine::audio
