/*
 * Checks the decibel conversions and the mixer: group gains, exposed parameters, authored values
 * and the registry of mixers by path. Most tests parse the same small description into a mixer of
 * their own, change parameters with SetFloat and read the effect back by parameter or by group.
 * Install and Load work on shared state instead, so those tests use paths of their own.
 */
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Decibels.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace engine::audio;

namespace {

// "sfxVolume" names no target and acts on the volume. Only "bgmDucking" gives a start value, 900;
// the volume parameters start from their group's own volume.
constexpr const char* MIXER = R"({
  "groups": [
    { "name": "Master", "volume": 0 },
    { "name": "SFX", "parent": "Master", "volume": -6 },
    { "name": "Music", "parent": "Master", "volume": 0 }
  ],
  "parameters": [
    { "name": "masterVolume", "group": "Master", "target": "volume" },
    { "name": "sfxVolume", "group": "SFX" },
    { "name": "bgmDucking", "group": "Music", "target": "lowPass", "value": 900 }
  ]
})";

// Returns a fresh mixer by value, so one test's changes can't reach another.
AudioMixer Parsed()
{
    auto mixer = AudioMixer::Parse(MIXER, "test");
    EXPECT_TRUE(mixer);
    return std::move(*mixer);
}

} // namespace

TEST(DecibelsTest, MinusEightyIsSilenceAndZeroIsFull)
{
    // The usual formula, 10^(dB / 20), would give 0.0001 at -80; the result must be exactly 0
    // there and below. At -6 it gives about 0.501.
    EXPECT_EQ(DecibelsToGain(-80), 0.f);
    EXPECT_EQ(DecibelsToGain(-88), 0.f);
    EXPECT_FLOAT_EQ(DecibelsToGain(0), 1.f);
    EXPECT_NEAR(DecibelsToGain(-6), 0.501f, 0.001f);
    EXPECT_NEAR(GainToDecibels(DecibelsToGain(-12.5f)), -12.5f, 0.001f);
}

TEST(AudioMixerTest, GroupsHearTheirParents)
{
    AudioMixer mixer = Parsed();
    EXPECT_NEAR(mixer.GroupGain("SFX"), DecibelsToGain(-6), 1e-6f);
    ASSERT_TRUE(mixer.SetFloat("masterVolume", -6));
    // Gains multiply along the parent chain, which is the same as adding decibels: -6 and -6 make
    // -12, a gain of about 0.251.
    EXPECT_NEAR(mixer.GroupGain("SFX"), DecibelsToGain(-12), 1e-6f);
    ASSERT_TRUE(mixer.SetFloat("masterVolume", -80));
    EXPECT_EQ(mixer.GroupGain("SFX"), 0.f);
    EXPECT_EQ(mixer.GroupGain("Music"), 0.f);
    // An unknown group leaves the sound at full level instead of muting it.
    EXPECT_FLOAT_EQ(mixer.GroupGain("Nowhere"), 1.f);
}

TEST(AudioMixerTest, ParametersAreKeptInTheirRanges)
{
    AudioMixer mixer = Parsed();
    EXPECT_EQ(mixer.GetFloat("bgmDucking"), 900.f); // the parameter's start value
    EXPECT_EQ(mixer.GroupLowPass("Music"), 900.f);
    // SFX has no low-pass value, so its filter is fully open.
    EXPECT_EQ(mixer.GroupLowPass("SFX"), OPEN_LOW_PASS);
    mixer.SetFloat("bgmDucking", 50000);
    EXPECT_EQ(mixer.GetFloat("bgmDucking"), OPEN_LOW_PASS);
    mixer.SetFloat("masterVolume", -88); // the loading screen's fade goes below silence
    EXPECT_EQ(mixer.GetFloat("masterVolume"), SILENT_DECIBELS);
    EXPECT_FALSE(mixer.SetFloat("unknown", 1));
    // Reading an unknown name gives a result that tests false, not a number.
    EXPECT_FALSE(mixer.GetFloat("unknown"));
}

TEST(AudioMixerTest, AuthoredValuesSurviveChangesAndComeBackOnReset)
{
    AudioMixer mixer = Parsed();
    mixer.SetFloat("sfxVolume", -80);
    mixer.SetFloat("bgmDucking", 22000);
    // SetFloat changes the current value only. The authored -6 comes from the group's volume, and
    // 900 from the parameter's own start value.
    EXPECT_EQ(mixer.AuthoredFloat("sfxVolume"), -6.f);
    EXPECT_EQ(mixer.AuthoredFloat("bgmDucking"), 900.f);
    mixer.ResetToAuthored();
    EXPECT_EQ(mixer.GetFloat("sfxVolume"), -6.f);
}

TEST(AudioMixerTest, InstallingUnderAPathKeepsEarlierPointersGood)
{
    AudioMixer& first = AudioMixer::Install("Test/InPlace", Parsed());
    first.SetFloat("masterVolume", -20);
    AudioMixer& second = AudioMixer::Install("Test/InPlace", Parsed());
    EXPECT_EQ(&first, &second);
    // The second install replaced the content in place: the -20 is gone and the same address shows
    // the authored 0.
    EXPECT_EQ(first.GetFloat("masterVolume"), 0.f);
    EXPECT_EQ(AudioMixer::Load("Test/InPlace"), &first);
}

TEST(AudioMixerTest, MalformedDescriptionsAreRefused)
{
    // A parent must be listed before its children, so naming a later group or the group itself is
    // refused. This also rules out cycles.
    const char* cases[] = {
        "not json",
        "[]",
        R"({"groups": {}})",
        R"({"groups": [{"volume": 0}]})",
        R"({"groups": [{"name": "A"}, {"name": "A"}]})",
        R"({"groups": [{"name": "A", "parent": "B"}, {"name": "B"}]})",
        R"({"groups": [{"name": "A", "parent": "A"}]})",
        R"({"groups": [{"name": "A"}], "parameters": [{"name": "p", "group": "Z"}]})",
        R"({"groups": [{"name": "A"}], "parameters": [{"name": "p", "group": "A", "target": "pan"}]})",
        R"({"groups": [{"name": "A"}], "parameters": [{"name": "p", "group": "A"}, {"name": "p", "group": "A"}]})",
    };
    for (const char* json : cases) {
        // A new capture per case, so an error logged for an earlier description can't satisfy this
        // one.
        engine::LogCapture log;
        EXPECT_FALSE(AudioMixer::Parse(json, "bad.mixer.json")) << json;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bad.mixer.json")) << json;
    }
}

TEST(AudioMixerTest, AMissingMixerFileIsLoggedOnce)
{
    engine::LogCapture log;
    EXPECT_EQ(AudioMixer::Load("Test/NoSuchMixer"), nullptr);
    EXPECT_EQ(AudioMixer::Load("Test/NoSuchMixer"), nullptr);
    // The failed lookup is remembered, so the second Load returns null without another warning.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}
