/*
 * Checks AudioSource against a backend that records plays and voices instead of needing a sound
 * device. The fixture starts a runtime, installs the backend and creates one object with a source;
 * tests call the source, step the runtime and read the backend's records. Clips run at 1000 Hz, so
 * one sample frame is one millisecond and positions are easy to work out. Voices change with time
 * only when Frame steps the runtime.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Decibels.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "tests/support/TestRun.h"

#include <gtest/gtest.h>

using namespace engine::audio;

namespace {

// Master gives no volume and counts as 0 dB. "bgmDucking" gives no start value, so Music keeps its
// own low-pass of 1200.
constexpr const char* MIXER = R"({
  "groups": [ { "name": "Master" }, { "name": "Music", "parent": "Master", "volume": -6, "lowPass": 1200 } ],
  "parameters": [ { "name": "masterVolume", "group": "Master" }, { "name": "bgmDucking", "group": "Music", "target": "lowPass" } ]
})";

// One second of silence at 1000 Hz.
AudioClip& MakeClip(const std::string& path, int frames = 1000)
{
    // Calling this again with the same path replaces the clip's samples, which the last test
    // relies on.
    return AudioClip::Create(path, PcmData { 1, 1000, std::vector<std::int16_t>(static_cast<std::size_t>(frames), 0) });
}

class AudioSourceTest : public ::testing::Test {
protected:
    // Members are set up in the order they are declared: the runtime and backend must exist before
    // the object, and the object before AddSource uses it.
    engine::Runtime& runtime = TestRun::Current().context().StartRuntime();
    RecordingAudioBackend& backend = RecordingAudioBackend::Install();
    engine::GameObject& object = engine::GameObject::Create("Speaker");
    AudioSource& source = AddSource();

    AudioSource& AddSource()
    {
        MakeClip("Test/beep");
        auto& added = object.AddComponent<AudioSource>();
        // Switched off so that a test's own calls are the only plays in the backend's record.
        added.SetPlayOnAwake(false);
        added.SetClip("Test/beep");
        return added;
    }
    void Frame(float seconds = 0.1f) { runtime.Step(seconds); }
};

} // namespace

TEST_F(AudioSourceTest, OneShotsOverlapARunningPlay)
{
    source.Play();
    source.PlayOneShot();
    source.PlayOneShot();
    EXPECT_EQ(backend.PlayingCount("Test/beep"), 3);
    EXPECT_TRUE(source.isPlaying());
    source.Play(); // restarts the source's own voice only
    // The restart ends one voice and starts another, so three still sound while the record grows
    // to four plays.
    EXPECT_EQ(backend.PlayingCount("Test/beep"), 3);
    EXPECT_EQ(backend.PlaysOf("Test/beep").size(), 4u);
}

TEST_F(AudioSourceTest, FinishedOneShotsAreDroppedAndStopEndsThemAll)
{
    source.PlayOneShot();
    Frame(0.5f);
    EXPECT_TRUE(source.isPlaying());
    // 0.5 + 0.6 = 1.1 s, just past the end.
    Frame(0.6f); // past the clip's one second
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(runtime.GetSystem<AudioSystem>()->VoiceCount(), 0);

    // A looping voice never ends by itself, so the silence after Stop must come from Stop.
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot();
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(backend.PlayingCount("Test/beep"), 0);
}

TEST_F(AudioSourceTest, ALoopingPlayKeepsGoingAndItsPositionCanBeMoved)
{
    source.SetLoop(true);
    source.Play();
    Frame(1.5f);
    EXPECT_TRUE(source.isPlaying());
    // 1.5 s is 1500 frames, and 1500 - 1000 = 500 after one wrap.
    EXPECT_EQ(source.timeSamples(), 500);
    source.SetTimeSamples(250);
    EXPECT_EQ(source.timeSamples(), 250);
    source.SetTimeSamples(5000); // beyond the clip
    // Held at the last frame of the 1000, not wrapped round.
    EXPECT_EQ(source.timeSamples(), 999);
}

TEST_F(AudioSourceTest, APositionSetBeforePlayIsWhereThePlayStarts)
{
    source.SetTimeSamples(300);
    source.Play();
    ASSERT_EQ(backend.Plays().size(), 1u);
    // The position set while nothing was playing is kept and passed to the backend as the start
    // frame.
    EXPECT_EQ(backend.Plays()[0].startFrame, 300);
}

TEST_F(AudioSourceTest, PlaysCarryTheSourceLevelsAndTheMixerGroup)
{
    AudioMixer::Install("Test/Mixer", *AudioMixer::Parse(MIXER, "test"));
    source.SetOutput("Test/Mixer", "Music");
    source.SetVolume(0.5f);
    source.SetPitch(1.25f);
    source.Play();
    source.PlayOneShot(0.5f);
    ASSERT_EQ(backend.Plays().size(), 2u);
    // The source's volume times the group's gain: 0.5 * 0.501 is about 0.251.
    EXPECT_NEAR(backend.Plays()[0].gain, 0.5f * DecibelsToGain(-6), 1e-5f);
    EXPECT_FLOAT_EQ(backend.Plays()[0].pitch, 1.25f);
    EXPECT_EQ(backend.Plays()[0].lowPass, 1200.f);
    // A one-shot's own scale is multiplied in as well: 0.5 * 0.5 = 0.25 before the group's gain.
    EXPECT_NEAR(backend.Plays()[1].gain, 0.25f * DecibelsToGain(-6), 1e-5f);
}

TEST_F(AudioSourceTest, MixerChangesReachPlayingVoicesAtTheEndOfTheFrame)
{
    AudioMixer& mixer = AudioMixer::Install("Test/Mixer", *AudioMixer::Parse(MIXER, "test"));
    source.SetOutput("Test/Mixer", "Music");
    source.SetLoop(true);
    source.Play();
    // The id is kept so that the same voice can be looked at after the mixer has changed.
    const AudioBackend::VoiceId voice = backend.Plays()[0].voice;
    mixer.SetFloat("masterVolume", -80);
    mixer.SetFloat("bgmDucking", 22000);
    // The changes reach the voice when the frame is stepped, without a new play.
    Frame();
    EXPECT_EQ(backend.Voice(voice)->gain, 0.f);
    EXPECT_EQ(backend.Voice(voice)->lowPass, OPEN_LOW_PASS);
}

TEST_F(AudioSourceTest, AMissingClipPlaysNothing)
{
    source.SetClip("Test/not_there");
    source.Play();
    source.PlayOneShot();
    // Neither kind of play reaches the backend when the clip can't be found.
    EXPECT_TRUE(backend.Plays().empty());
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, DestroyingTheSourceFreesItsVoices)
{
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot();
    EXPECT_EQ(backend.LiveVoiceCount(), 2);
    engine::Destroy(object);
    // One step is only 0.1 s, too short for the one-shot to finish, so both voices must have been
    // freed by the destruction.
    Frame();
    EXPECT_EQ(backend.LiveVoiceCount(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenEnabled)
{
    engine::GameObject& other = engine::GameObject::Create("Radio");
    // Inactive before the source is added, so that it can't start before its clip is set.
    other.SetActive(false);
    auto& radio = other.AddComponent<AudioSource>();
    radio.SetClip("Test/beep");
    EXPECT_TRUE(backend.Plays().empty());
    other.SetActive(true);
    EXPECT_EQ(backend.Plays().size(), 1u);
    other.SetActive(false);
    // Deactivating the object ends the voice as well.
    EXPECT_FALSE(radio.isPlaying());
}

TEST_F(AudioSourceTest, ReplacedSamplesAreMadeIntoANewBuffer)
{
    source.Play();
    MakeClip("Test/beep", 2000); // new samples take effect with the next play
    source.Play();
    source.SetTimeSamples(1500);
    // 1500 is only valid in the new 2000-frame clip; the old one would have held it at 999.
    EXPECT_EQ(source.timeSamples(), 1500);
    // One live buffer means that the old samples' buffer was released.
    EXPECT_EQ(backend.LiveBufferCount(), 1);
}
