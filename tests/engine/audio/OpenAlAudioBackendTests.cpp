/*
 * Runs OpenAlAudioBackend against a real OpenAL library, once with the EFX low pass and once with
 * the software one, so both paths have to give the same visible behaviour. A clip becomes a
 * buffer, the buffer is set on a voice, and the voice is then driven by its id. A last test covers
 * opening without a usable driver.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine::audio;

namespace {

// OpenAL Soft's null driver mixes without a sound card.
class OpenAlAudioBackendTest : public ::testing::TestWithParam<bool> {
protected:
    std::unique_ptr<OpenAlAudioBackend> backend;
    AudioClip& clip = AudioClip::Create("Test/openal_tone", PcmData { 1, 8000, std::vector<std::int16_t>(8000, 1000) });

    void SetUp() override
    {
        ::setenv("ALSOFT_DRIVERS", "null", 1);
        // The test parameter decides the low-pass path. The driver variable has to be set before
        // this call, as OpenAL reads it when it loads.
        backend = OpenAlAudioBackend::Open({ .useEfx = GetParam() });
        if (!backend)
            GTEST_SKIP() << "OpenAL Soft's null driver is not available";
    }
};

} // namespace

TEST_P(OpenAlAudioBackendTest, PlaysStopsAndMovesThePosition)
{
    EXPECT_EQ(backend->HasEfxLowPass(), GetParam());
    const auto buffer = backend->CreateBuffer(clip);
    const auto voice = backend->CreateVoice();
    ASSERT_NE(buffer, 0u);
    ASSERT_NE(voice, 0u);
    backend->SetBuffer(voice, buffer);
    backend->SetLooping(voice, true);
    backend->SetLowPass(voice, 800); // EFX filter, or the software stream
    backend->SetSampleOffset(voice, 4000);
    EXPECT_EQ(backend->SampleOffset(voice), 4000);
    backend->Play(voice);
    backend->Update(0.033f);
    EXPECT_TRUE(backend->IsPlaying(voice));
    // Playback began at 4000 of 8000 samples at 8000 Hz, which leaves half a second before the
    // loop wraps to a lower offset.
    EXPECT_GE(backend->SampleOffset(voice), 4000);
    backend->SetSampleOffset(voice, 100);
    // A bound and not an exact 100, because the voice is still playing and may already have moved
    // on.
    EXPECT_LT(backend->SampleOffset(voice), 4000);
    backend->Stop(voice);
    EXPECT_FALSE(backend->IsPlaying(voice));
    EXPECT_EQ(backend->SampleOffset(voice), 0);
    // The voice goes first: OpenAL refuses to delete a buffer that is still attached to a source.
    backend->DestroyVoice(voice);
    backend->DestroyBuffer(buffer);
}

TEST_P(OpenAlAudioBackendTest, UnknownIdsAreIgnored)
{
    backend->Play(12345);
    backend->SetGain(0, 1);
    EXPECT_FALSE(backend->IsPlaying(999));
    EXPECT_EQ(backend->SampleOffset(999), 0);
    // A clip without samples gets no buffer; 0 is the id that stands for none.
    EXPECT_EQ(backend->CreateBuffer(AudioClip::Create("Test/openal_empty", PcmData { 1, 8000, {} })), 0u);
}

INSTANTIATE_TEST_SUITE_P(LowPass, OpenAlAudioBackendTest, ::testing::Values(true, false),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Efx" : "SoftwareFilter"; });

TEST(OpenAlWithoutDevice, FallsBackToSilenceWithOneWarning)
{
    // In a child process: OpenAL reads its driver list once per process. A fresh one (not a fork):
    // an earlier test of this process may already have loaded OpenAL and started its threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The verdict travels back as the child's exit code: 0 when the backend is the silent one and
    // the warning was captured, otherwise 1.
    EXPECT_EXIT(
        {
            ::setenv("ALSOFT_DRIVERS", "no_such_driver", 1);
            engine::Log::SetConsoleEnabled(false);
            engine::LogCapture log;
            auto backend = OpenAlAudioBackend::OpenOrSilent();
            const bool silent = dynamic_cast<SilentAudioBackend*>(backend.get()) != nullptr;
            std::exit(silent && log.Contains(engine::LogLevel::Warning, "without sound") ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
