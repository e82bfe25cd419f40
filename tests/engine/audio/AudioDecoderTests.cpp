/*
 * Checks WAV and Ogg Vorbis decoding, and the loading of clips from files. Most inputs start as a
 * good file, either encoded from known samples or read from a fixture, and then have a few header
 * bytes changed at fixed offsets. Edited Ogg pages get a new checksum, so that the decoder reaches
 * the changed field instead of rejecting the page. The last tests write files to a temporary asset
 * folder and load them through AudioClip.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "tests/support/TestRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

using namespace engine::audio;

namespace {

// Six interleaved samples in two channels make three frames. They include both ends of the 16-bit
// range, where a sign or rounding slip would show.
PcmData Stereo() { return PcmData { 2, 22050, { 0, 1, -1, 32767, -32768, 1234 } }; }

} // namespace

TEST(AudioDecoderTest, WavRoundTripsSixteenBitPcm)
{
    const PcmData original = Stereo();
    std::string error;
    auto decoded = AudioDecoder::DecodeWav(AudioDecoder::EncodeWav(original), error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->channels, 2);
    EXPECT_EQ(decoded->frequency, 22050);
    EXPECT_EQ(decoded->samples, original.samples);
    EXPECT_EQ(decoded->Frames(), 3);
}

TEST(AudioDecoderTest, EightBitSamplesAreCentredOnZero)
{
    // Two 16-bit samples fill four bytes, the same as four 8-bit ones, so the file's overall size
    // still fits after the edits.
    auto bytes = AudioDecoder::EncodeWav(PcmData { 1, 8000, { 0, 0 } });
    bytes[34] = 8;                // bits per sample
    bytes[32] = 1;                // block align
    bytes[40] = 4;                // data size: four 8-bit samples
    // Keeps the 44-byte header and drops the 16-bit data.
    bytes.resize(44);
    bytes.insert(bytes.end(), { 0, 128, 255, 64 });
    std::string error;
    auto decoded = AudioDecoder::DecodeWav(bytes, error);
    ASSERT_TRUE(decoded) << error;
    // 8-bit WAV samples are unsigned with 128 as the middle, so each becomes (byte - 128) * 256: 0
    // gives -32768 and 64 gives -16384.
    EXPECT_EQ(decoded->samples, (std::vector<std::int16_t> { -32768, 0, 127 * 256, -64 * 256 }));
}

TEST(AudioDecoderTest, MalformedWavFilesAreRefusedWithAReason)
{
    const auto good = AudioDecoder::EncodeWav(Stereo());
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    // Returns a changed copy, so each case differs from the good file in one byte only.
    auto with = [&](std::size_t at, unsigned char value) {
        auto copy = good;
        copy[at] = value;
        return copy;
    };
    // The offsets follow the plain 44-byte header: channels at 22, bits per sample at 34, and the
    // format chunk's size at 16. The first 20 bytes end just before the format fields, and the
    // first 36 end just before the data chunk.
    const Case cases[] = {
        { "empty", {} },
        { "not RIFF", with(0, 'X') },
        { "truncated inside the header", std::vector<unsigned char>(good.begin(), good.begin() + 20) },
        { "no channels", with(22, 0) },
        { "24-bit samples", with(34, 24) },
        { "a format chunk longer than the file", with(16, 0xFF) },
        { "no data chunk", std::vector<unsigned char>(good.begin(), good.begin() + 36) },
    };
    for (const Case& badCase : cases) {
        std::string error;
        EXPECT_FALSE(AudioDecoder::DecodeWav(badCase.bytes, error)) << badCase.name;
        EXPECT_FALSE(error.empty()) << badCase.name;
    }
}

TEST(AudioDecoderTest, ADataChunkLongerThanTheFileReadsWhatIsThere)
{
    auto bytes = AudioDecoder::EncodeWav(Stereo());
    // The size field now reads 65535, while only 12 bytes follow. The decoder is expected to stop
    // at the file's end and return the six samples.
    bytes[40] = 0xFF; // claims far more data than follows
    bytes[41] = 0xFF;
    std::string error;
    auto decoded = AudioDecoder::DecodeWav(bytes, error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->samples, Stereo().samples);
}

TEST(AudioDecoderTest, GarbageIsNotOggVorbis)
{
    // Begins with the Ogg page tag but, at 12 bytes, is shorter than a 27-byte page header.
    const std::vector<unsigned char> bytes { 'O', 'g', 'g', 'S', 0, 2, 3, 4, 5, 6, 7, 8 };
    std::string error;
    EXPECT_FALSE(AudioDecoder::DecodeOgg(bytes, error));
    EXPECT_FALSE(error.empty());
}

namespace {

std::vector<unsigned char> ReadFixture(const char* name)
{
    // Binary mode keeps the bytes unchanged. A file that can't be opened gives an empty vector,
    // which callers have to check before they index into it.
    std::ifstream stream(std::filesystem::path(AUDIO_TEST_FIXTURES) / name, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// Ogg pages carry a CRC over the whole page (its own field zeroed); an edited page is resealed so
// that only the edited field is wrong.
void ResealOggPage(std::vector<unsigned char>& bytes, std::size_t page)
{
    // A page is a 27-byte header, whose last byte counts the segments, then one length byte per
    // segment, then the body. The page length is the sum of these.
    const std::size_t segments = bytes[page + 26];
    std::size_t length = 27 + segments;
    for (std::size_t i = 0; i < segments; ++i)
        length += bytes[page + 27 + i];
    // The checksum is computed with its own four bytes at zero, so they are cleared before the
    // loop.
    for (int i = 22; i < 26; ++i)
        bytes[page + i] = 0;
    // Ogg's CRC takes the top bit first, starts at zero and has no final inversion. The common zip
    // CRC-32 shares the polynomial but gives other results, so it can't stand in here.
    std::uint32_t crc = 0;
    for (std::size_t i = page; i < page + length; ++i) {
        crc ^= static_cast<std::uint32_t>(bytes[i]) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 0x80000000u ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    // Stored with the lowest byte first.
    for (int i = 0; i < 4; ++i)
        bytes[page + 22 + i] = static_cast<unsigned char>(crc >> (8 * i));
}

std::size_t LastOggPage(const std::vector<unsigned char>& bytes)
{
    // Searches backwards from the last place where four bytes fit, so the input must hold at least
    // four bytes. Offset 0 is not tested: it is the answer when no later page is found.
    for (std::size_t at = bytes.size() - 4; at > 0; --at) {
        if (bytes[at] == 'O' && bytes[at + 1] == 'g' && bytes[at + 2] == 'g' && bytes[at + 3] == 'S')
            return at;
    }
    return 0;
}

// The tone fixture: one channel at 8 kHz, 2,000 frames; its identification header starts at byte 28.
constexpr std::size_t OGG_CHANNELS_AT = 39;
// The packet type and "vorbis" take 7 bytes and the version 4, so the channel count is at 28 + 11
// = 39. The four-byte frequency follows it.
constexpr std::size_t OGG_FREQUENCY_AT = 40;

} // namespace

TEST(AudioDecoderTest, OggVorbisDecodesToTheLengthItsLastPageGives)
{
    std::string error;
    auto decoded = AudioDecoder::DecodeOgg(ReadFixture("tone.ogg"), error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->channels, 1);
    EXPECT_EQ(decoded->frequency, 8000);
    EXPECT_EQ(decoded->Frames(), 2000);
    // Vorbis is lossy, so samples aren't compared exactly; a peak above 4000 shows that a tone
    // came out and not silence.
    EXPECT_GT(*std::max_element(decoded->samples.begin(), decoded->samples.end()), 4000);
}

// Streams whose header is out of bounds are refused before anything is decoded or allocated for them.
TEST(AudioDecoderTest, OggHeadersBeyondTheLimitsAreRefused)
{
    const auto good = ReadFixture("tone.ogg");
    // The edits below index without checks and LastOggPage subtracts from the size, so a missing
    // fixture must end the test here.
    ASSERT_GT(good.size(), 100u);
    auto withFrequency = [&](std::uint32_t frequency) {
        auto copy = good;
        for (int i = 0; i < 4; ++i)
            copy[OGG_FREQUENCY_AT + i] = static_cast<unsigned char>(frequency >> (8 * i));
        // The identification header lies in the first page, so that page is resealed.
        ResealOggPage(copy, 0);
        return copy;
    };
    // Bytes 6 to 13 of a page header hold its end position in frames. The last page's value gives
    // the stream's length, so only that page is changed.
    auto withLength = [&](std::uint64_t frames) {
        auto copy = good;
        const std::size_t last = LastOggPage(copy);
        for (int i = 0; i < 8; ++i)
            copy[last + 6 + i] = static_cast<unsigned char>(frames >> (8 * i));
        ResealOggPage(copy, last);
        return copy;
    };
    auto withChannels = [&](unsigned char channels) {
        auto copy = good;
        copy[OGG_CHANNELS_AT] = channels;
        ResealOggPage(copy, 0);
        return copy;
    };
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    // Several values sit just past a limit, such as 384,001 Hz, to pin down where it lies. The
    // length 1 << 40 has 32 zero low bits, so code that kept only those would see 0 and miss it.
    const Case cases[] = {
        { "nine channels", withChannels(9) },
        { "a frequency of 1 GHz", withFrequency(1'000'000'000) },
        { "a frequency just over 384 kHz", withFrequency(384'001) },
        { "a length of two thousand million frames", withLength(2'000'000'000) },
        { "a length just over the limit", withLength(57'600'001) },
        { "a length past 32 bits", withLength(std::uint64_t { 1 } << 40) },
    };
    for (const Case& badCase : cases) {
        std::string error;
        EXPECT_FALSE(AudioDecoder::DecodeOgg(badCase.bytes, error)) << badCase.name;
        EXPECT_FALSE(error.empty()) << badCase.name;
    }
}

// The comment header's counts size the decoder's allocations before anything is read: counts that
// run past the packet are refused (a comment count too large to allocate used to crash the decoder).
TEST(AudioDecoderTest, OggCommentCountsThatRunPastTheirPacketAreRefused)
{
    const auto good = ReadFixture("tone.ogg");
    // Packet type 3 followed by "vorbis" marks the start of the comment header.
    const unsigned char marker[] = { 3, 'v', 'o', 'r', 'b', 'i', 's' };
    const auto found = std::search(good.begin(), good.end(), std::begin(marker), std::end(marker));
    ASSERT_NE(found, good.end());
    const auto header = static_cast<std::size_t>(found - good.begin());
    // Walks back to the start of the page that holds the header, since resealing works on a whole
    // page.
    std::size_t page = header;
    while (page > 0 && !(good[page] == 'O' && good[page + 1] == 'g' && good[page + 2] == 'g' && good[page + 3] == 'S'))
        --page;
    auto read32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(good[at]) | static_cast<std::uint32_t>(good[at + 1]) << 8
            | static_cast<std::uint32_t>(good[at + 2]) << 16 | static_cast<std::uint32_t>(good[at + 3]) << 24;
    };
    // After the 7-byte marker come the vendor text's length, the text itself and then the comment
    // count, so the count's place depends on the length read here.
    const std::size_t vendorAt = header + 7;
    const std::size_t countAt = vendorAt + 4 + read32(vendorAt);
    ASSERT_LT(countAt + 4, good.size());
    // Takes the copy by value so that edits can be stacked: the serial case passes in bytes whose
    // count has already been changed.
    auto with = [&](std::size_t at, std::uint32_t value, std::vector<unsigned char> copy) {
        for (int i = 0; i < 4; ++i)
            copy[at + i] = static_cast<unsigned char>(value >> (8 * i));
        ResealOggPage(copy, page);
        return copy;
    };
    auto withCount = [&](std::uint32_t count) { return with(countAt, count, good); };
    // The decoder reads the header's pages whatever their stream serial.
    auto withCountOnAnotherSerial = [&](std::uint32_t count) { return with(page + 14, 77, withCount(count)); };
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    // Each comment needs at least a four-byte length, so even 200 of them claim 800 bytes. The two
    // vendor lengths are the largest positive signed 32-bit value and one that would turn negative
    // if read as signed.
    const Case cases[] = {
        { "four million comments", withCount(4'000'000) },
        { "more comments than the packet has bytes", withCount(200) },
        { "four million comments on a page of another serial", withCountOnAnotherSerial(4'000'000) },
        { "a vendor text longer than the packet", with(vendorAt, 0x7FFFFFFF, good) },
        { "a vendor length past 31 bits", with(vendorAt, 0xFFFFFFFF, good) },
    };
    for (const Case& badCase : cases) {
        std::string error;
        EXPECT_FALSE(AudioDecoder::DecodeOgg(badCase.bytes, error)) << badCase.name;
        // The exact text shows that this check refused the stream, and not some later failure.
        EXPECT_EQ(error, "malformed Vorbis comment header") << badCase.name;
    }
    // Writing the true count back must still decode, with either serial. This proves that the
    // editing and resealing don't cause the refusals above.
    std::string error;
    EXPECT_TRUE(AudioDecoder::DecodeOgg(withCount(read32(countAt)), error)) << error;
    EXPECT_TRUE(AudioDecoder::DecodeOgg(withCountOnAnotherSerial(read32(countAt)), error)) << error;
}

class AudioClipFileTest : public ::testing::Test {
protected:
    // The process id keeps test processes running at the same time out of each other's folders.
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("zofzof_audio_clips_" + std::to_string(::getpid()));

    void SetUp() override
    {
        // The Audio folder must exist before Write, because opening an output stream doesn't
        // create folders.
        std::filesystem::create_directories(root / "Audio");
        TestRun::Current().UseAssets(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    void Write(const std::string& name, const std::vector<unsigned char>& bytes)
    {
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // when a test looks it up.
        std::ofstream(root / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

TEST_F(AudioClipFileTest, ClipsLoadByResourcePathAndDecodeOnDemand)
{
    // 500 frames at 1000 Hz last 0.5 s. The lookup path leaves out the extension.
    Write("Audio/beep.wav", AudioDecoder::EncodeWav(PcmData { 1, 1000, std::vector<std::int16_t>(500, 7) }));
    AudioClip* clip = AudioClip::Find("Audio/beep");
    ASSERT_NE(clip, nullptr);
    // Find only locates the file; the samples are decoded by LoadAudioData.
    EXPECT_EQ(clip->loadState(), AudioClip::LoadState::Unloaded);
    ASSERT_TRUE(clip->LoadAudioData());
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
    EXPECT_EQ(AudioClip::Find("Audio/beep"), clip);
}

TEST_F(AudioClipFileTest, AMissingClipWarnsOnceAndABrokenOneFailsToLoad)
{
    engine::LogCapture log;
    EXPECT_EQ(AudioClip::Find("Audio/none"), nullptr);
    EXPECT_EQ(AudioClip::Find("Audio/none"), nullptr);
    // The second lookup adds no warning. This is counted before the broken file, which logs one of
    // its own.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);

    Write("Audio/broken.wav", { 'R', 'I', 'F', 'F', 1, 2 });
    AudioClip* broken = AudioClip::Find("Audio/broken");
    // The file exists, so it is found; its bad content only shows when it is decoded.
    ASSERT_NE(broken, nullptr);
    EXPECT_FALSE(broken->LoadAudioData());
    EXPECT_EQ(broken->loadState(), AudioClip::LoadState::Failed);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "broken.wav"));
}
