/*
 * Checks microphone capture at two levels: the sample buffer by itself, and the static Microphone
 * calls on top of a scripted device. Samples fed to the device reach the recording at the next
 * runtime step, so the device tests feed, step a frame and then read. The samples are mostly
 * rising ramps, which lets a value show which part of the stream it came from. Failed reads are
 * expected to return false and to fill the caller's window with zeros.
 */
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Microphone.h"
#include "engine/input/MicrophoneRecording.h"
#include "engine/input/ScriptedMicrophoneBackend.h"
#include "tests/support/TestRun.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

using namespace engine::input;

namespace {

// Values rise by one from start, so Ramp(300, 300) continues Ramp(300) and sample n of the whole
// stream has the value n.
std::vector<float> Ramp(int count, float start = 0)
{
    std::vector<float> samples(static_cast<std::size_t>(count));
    std::iota(samples.begin(), samples.end(), start);
    return samples;
}

class MicrophoneTest : public ::testing::Test {
protected:
    engine::Runtime& runtime = TestRun::Current().context().StartRuntime();
    ScriptedMicrophoneBackend& microphone = ScriptedMicrophoneBackend::Install();

    void SetUp() override { microphone.SetDevices({ "Built-in", "Headset" }); }
    void Frame() { runtime.Step(1.f / 30.f); }
};

} // namespace

TEST(MicrophoneRecordingTest, LoopingBufferWrapsAndReadsAcrossTheEnd)
{
    MicrophoneRecording recording("mic", 10, 10, true);
    recording.Append(Ramp(8));
    EXPECT_EQ(recording.Position(), 8);
    recording.Append(Ramp(4, 100)); // 100, 101 at 8 and 9; 102, 103 wrap to 0 and 1
    EXPECT_EQ(recording.Position(), 2);
    std::vector<float> read(4);
    // Four samples from position 8 of a 10-sample buffer take 8 and 9, then wrap to 0 and 1.
    ASSERT_TRUE(recording.Read(read, 8));
    EXPECT_EQ(read, (std::vector<float> { 100, 101, 102, 103 }));
    EXPECT_TRUE(recording.IsRecording());
}

TEST(MicrophoneRecordingTest, ARecordingThatDoesNotLoopStopsWhenFull)
{
    MicrophoneRecording recording("mic", 4, 4, false);
    // Six samples meet room for four: 1 to 4 are kept, 5 and 6 are dropped, and the recording
    // stops by itself.
    recording.Append(Ramp(6, 1));
    EXPECT_FALSE(recording.IsRecording());
    std::vector<float> read(4);
    ASSERT_TRUE(recording.Read(read, 0));
    EXPECT_EQ(read, (std::vector<float> { 1, 2, 3, 4 }));
    EXPECT_FALSE(recording.Read(read, -1));
}

TEST_F(MicrophoneTest, ListsDevicesAndTheirCapabilities)
{
    microphone.SetCapabilities(16000, 48000);
    EXPECT_EQ(Microphone::Devices(), (std::vector<std::string> { "Built-in", "Headset" }));
    int minFrequency = -1, maxFrequency = -1;
    Microphone::GetDeviceCaps("Headset", minFrequency, maxFrequency);
    EXPECT_EQ(minFrequency, 16000);
    EXPECT_EQ(maxFrequency, 48000);
    // The minimum still holds 16000 from the call above, so reading 0 shows that an unknown device
    // overwrites the output instead of leaving it alone.
    Microphone::GetDeviceCaps("Nope", minFrequency, maxFrequency);
    EXPECT_EQ(minFrequency, 0);
}

TEST_F(MicrophoneTest, AFiveSecondLoopFillsFromTheFrames)
{
    ASSERT_TRUE(Microphone::Start("Built-in", true, 5, 100)); // 500 samples
    EXPECT_EQ(microphone.OpenFrequency(), 100);
    EXPECT_TRUE(Microphone::IsRecording("Built-in"));
    microphone.Feed(Ramp(300));
    EXPECT_EQ(Microphone::GetPosition("Built-in"), 0); // samples arrive with the next frame
    Frame();
    EXPECT_EQ(Microphone::GetPosition("Built-in"), 300);
    microphone.Feed(Ramp(300, 300));
    Frame();
    EXPECT_EQ(Microphone::GetPosition("Built-in"), 100); // 600 samples in a 500-sample loop

    // The window is longer than the 500-sample loop, so positions 88 to 99 are read twice, at both
    // ends. Index 411 is position 499, still from the first pass; index 412 wraps to position 0,
    // which the second pass overwrote with 500.
    std::vector<float> window(512);
    ASSERT_TRUE(Microphone::GetData("Built-in", window, 88)); // 88..499, then 0..99 (the newest)
    EXPECT_EQ(window.front(), 588.f); // written on the second pass
    EXPECT_EQ(window[411], 499.f);
    EXPECT_EQ(window[412], 500.f);
    EXPECT_EQ(window.back(), 599.f);
}

TEST_F(MicrophoneTest, EndingStopsTheDeviceAndTheReadsAnswerSilence)
{
    ASSERT_TRUE(Microphone::Start("Headset", true, 1, 50));
    microphone.Feed(Ramp(20, 1));
    Frame();
    Microphone::End("Headset");
    EXPECT_FALSE(microphone.IsOpen());
    EXPECT_FALSE(Microphone::IsRecording("Headset"));
    EXPECT_EQ(Microphone::GetPosition("Headset"), 0);
    // Filled with 3 beforehand, so the zeros below must have been written by the failed read.
    std::vector<float> window(8, 3.f);
    EXPECT_FALSE(Microphone::GetData("Headset", window, 0));
    EXPECT_EQ(window, std::vector<float>(8, 0.f));
}

TEST_F(MicrophoneTest, AnUnknownDeviceOrBadLengthDoesNotRecord)
{
    engine::LogCapture log;
    EXPECT_FALSE(Microphone::Start("Missing", true, 5, 44100));
    EXPECT_FALSE(Microphone::Start("Built-in", true, 0, 44100));
    EXPECT_FALSE(Microphone::IsRecording("Missing"));
    // One warning for each refused Start; asking whether the missing device is recording adds
    // none.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

TEST(MicrophoneWithoutSystem, HasNoDevicesAndRecordsNothing)
{
    EXPECT_TRUE(Microphone::Devices().empty());
    EXPECT_FALSE(Microphone::Start("Built-in", true, 5, 44100));
    // Prefilled with a value other than zero for the same reason: silence has to be written even
    // when there is no system.
    std::vector<float> window(4, 1.f);
    EXPECT_FALSE(Microphone::GetData("Built-in", window, 0));
    EXPECT_EQ(window, std::vector<float>(4, 0.f));
}
