/*
 * Checks sound effects, volume mutes and music against a mixer and object templates written as
 * JSON in the tests themselves. The fixture puts the templates in an asset folder, registers the
 * audio types, the mixer and silent clips, and then installs a backend that records plays. Tests
 * act through AudioManager, the settings, raised events and passing frames. They read the outcome
 * from the recorded plays, from the music sources or from the mixer's parameters. The mixer is
 * found by name, so the templates, the manager and the tests all meet at the same levels.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Templates.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/AudioQueries.h"
#include "foundation/audio/PublisherAudioEvents.h"
#include "foundation/audio/RegisterAudioTypes.h"
#include "foundation/audio/ZofZofAudioManager.h"
#include "foundation/audio/ZofZofMusicController.h"
#include "foundation/settings/SettingsData.h"
#include "tests/support/RuntimeTest.h"

#include <fstream>

using engine::audio::AudioClip;
using engine::audio::AudioMixer;
using engine::audio::PcmData;
using engine::audio::RecordingAudioBackend;

namespace {

// The group volumes are the levels the tests expect back after a mute: 0 for the master, -3 for
// SFX and -6 for music. "bgmDucking" drives the low pass of Music instead of its volume; its
// authored 900 is the ducked value, so a test that expects 22000 cannot pass on the authored state
// alone.
constexpr const char* MIXER = R"({
  "groups": [ { "name": "Master", "volume": 0 }, { "name": "SFX", "parent": "Master", "volume": -3 },
              { "name": "Device", "parent": "Master", "volume": -2 }, { "name": "Music", "parent": "Master", "volume": -6 } ],
  "parameters": [ { "name": "masterVolume", "group": "Master" }, { "name": "sfxVolume", "group": "SFX" },
                  { "name": "deviceVolume", "group": "Device" }, { "name": "bgmVolume", "group": "Music" },
                  { "name": "bgmDucking", "group": "Music", "target": "lowPass", "value": 900 } ]
})";

// Two sound groups: "ui_next" with two pitched sources, and "ui_cancel" whose only source is missing.
constexpr const char* GROUPS = R"({
  "name": "Sounds", "id": 1,
  "components": [ { "type": "AudioSfxGroup", "id": 2, "fields": { "_mixer": "Audio/GameMixer", "_mixerGroup": "Device",
    "_sounds": [
      { "trigger": "ui_next", "sources": [ { "audio": { "ref": 11 }, "randomPitch": true, "pitchRange": 0.1 },
                                           { "audio": { "ref": 21 }, "randomPitch": true, "pitchRange": 0.1 } ] },
      { "trigger": "ui_cancel", "sources": [ { "audio": null } ] } ] } } ],
  "children": [
    { "name": "next_a", "id": 10, "components": [ { "type": "AudioSource", "id": 11, "fields": { "_clip": "Test/ui_next", "_pitch": 1.0 } } ] },
    { "name": "next_b", "id": 20, "components": [ { "type": "AudioSource", "id": 21, "fields": { "_clip": "Test/ui_next", "_pitch": 1.0 } } ] } ]
})";

// Neither track plays on awake, so the plays a test counts come from StartBGM. The authored 0.8 is
// the volume a fully faded-in track must reach.
constexpr const char* MUSIC = R"({
  "name": "MusicController", "id": 1,
  "components": [ { "type": "ZofZofMusicController", "id": 2, "fields": { "_defaultTrack": { "ref": 11 }, "_sleepyTrack": { "ref": 21 } } } ],
  "children": [
    { "name": "Default", "id": 10, "components": [ { "type": "AudioSource", "id": 11,
      "fields": { "_clip": "Test/bgm_default", "_loop": true, "_playOnAwake": false, "_volume": 0.8, "_mixer": "Audio/GameMixer", "_mixerGroup": "Music" } } ] },
    { "name": "Sleepy", "id": 20, "components": [ { "type": "AudioSource", "id": 21,
      "fields": { "_clip": "Test/bgm_sleepy", "_loop": true, "_playOnAwake": false, "_volume": 0.8, "_mixer": "Audio/GameMixer", "_mixerGroup": "Music" } } ] } ]
})";

// Answers the lowest or the highest end of every float range; integer ranges take their minimum.
class EdgeRandom : public engine::Random {
public:
    // May be switched between two plays, since the end is chosen anew at each call.
    bool high = false;
    int Range(int minInclusive, int) override { return minInclusive; }
    float Range(float minInclusive, float maxInclusive) override { return high ? maxInclusive : minInclusive; }
};

class SoundTest : public RuntimeTest {
protected:
    // Template paths passed to Spawn are relative to this folder and leave out ".template.json".
    std::filesystem::path root;
    // Not owned. It is the backend installed by SetUp; a test that restarts the runtime and
    // installs another must not read plays through this pointer.
    RecordingAudioBackend* backend = nullptr;

    void SetUp() override
    {
        // Comes first because the data folder and the run used below belong to the base fixture.
        RuntimeTest::SetUp();
        root = dataFolder() / "assets";
        std::filesystem::create_directories(root / "Test");
        // The temporary stream closes at the end of the statement, so the template is complete on
        // disk before anything loads it.
        std::ofstream(root / "Test/Sounds.template.json") << GROUPS;
        std::filesystem::create_directories(root / "Music");
        std::ofstream(root / "Music/MusicController.template.json") << MUSIC;
        run().UseAssets(root);
        RegisterAudioTypes();
        // The name must equal the "_mixer" fields of the templates and the one Mixer() loads.
        AudioMixer::Install("Audio/GameMixer", *AudioMixer::Parse(MIXER, "test mixer"));
        // The names must match the "_clip" fields. The samples are all zero because the tests look
        // at plays, gains, pitches and positions, not at the sound itself.
        for (const char* clip : { "Test/ui_next", "Test/bgm_default", "Test/bgm_sleepy" })
            AudioClip::Create(clip, PcmData { 1, 1000, std::vector<std::int16_t>(1000, 0) });
        backend = &RecordingAudioBackend::Install();
    }
    // Each call instantiates another copy of the template, so spawning "Test/Sounds" twice gives
    // two groups that know the same keys. A copy's name ends in "(Clone)", which shows up in
    // logged messages.
    engine::GameObject& Spawn(const char* path)
    {
        const engine::GameObject* prototype = engine::Templates::Load(path);
        EXPECT_NE(prototype, nullptr) << path;
        return engine::Instantiate(*prototype);
    }
    AudioMixer& Mixer() { return *AudioMixer::Load("Audio/GameMixer"); }
    // A missing parameter reads as 12345, a level no test expects, so a mistyped name fails
    // instead of passing as 0.
    float Level(const char* parameter) { return Mixer().GetFloat(parameter).value_or(12345.f); }
};

} // namespace

TEST_F(SoundTest, KeysAreMatchedInLowerCase)
{
    Spawn("Test/Sounds");
    AudioManager::PlaySFX("UI_Next");
    // One play, although the trigger lists two sources: a call starts one of them, not both.
    ASSERT_EQ(backend->PlaysOf("Test/ui_next").size(), 1u);
}

TEST_F(SoundTest, PlaysOverlapAndGoThroughTheGroupsOutput)
{
    Spawn("Test/Sounds");
    AudioManager::PlaySFX("ui_next");
    AudioManager::PlaySFX("ui_next");
    // No frame passes between the calls, so a count of 2 shows that the second play did not cut
    // off the first.
    EXPECT_EQ(backend->PlayingCount("Test/ui_next"), 2);
    // The sources in GROUPS name no mixer; the Device gain can only come from the sound group's
    // own "_mixerGroup".
    const float deviceGain = Mixer().GroupGain("Device");
    EXPECT_NEAR(backend->Plays()[0].gain, deviceGain, 1e-5f);
}

TEST_F(SoundTest, RandomPitchStaysWithinHalfTheRange)
{
    auto random = std::make_unique<EdgeRandom>();
    // Taken before the move: the run context then owns the object, which stays at the same
    // address, so the test can still switch ends.
    EdgeRandom& edges = *random;
    engine::RunContext::Current().UseRandom(std::move(random));
    Spawn("Test/Sounds");
    AudioManager::PlaySFX("ui_next");
    edges.high = true;
    AudioManager::PlaySFX("ui_next");
    ASSERT_EQ(backend->Plays().size(), 2u);
    // The range of 0.1 is spread around the authored pitch of 1.0, half to each side: 1.0 - 0.05 =
    // 0.95 at the low end and 1.0 + 0.05 = 1.05 at the high end.
    EXPECT_NEAR(backend->Plays()[0].pitch, 0.95f, 1e-5f);
    EXPECT_NEAR(backend->Plays()[1].pitch, 1.05f, 1e-5f);
}

TEST_F(SoundTest, UnknownKeysPlayNothingSilently)
{
    Spawn("Test/Sounds");
    // Starts after the spawn, so only what the plays log is counted.
    engine::LogCapture log;
    AudioManager::PlaySFX("no_such_sound");
    AudioManager::PlaySFX("NO_SUCH_SOUND");
    EXPECT_TRUE(backend->Plays().empty());
    EXPECT_TRUE(log.Entries().empty());
    AudioManager::PlaySFX("ui_next"); // the groups still answer the keys they know
    EXPECT_EQ(backend->Plays().size(), 1u);
}

TEST_F(SoundTest, AGroupWithoutUsableSourcesReportsItWhenPlayed)
{
    Spawn("Test/Sounds");
    engine::LogCapture log;
    AudioManager::PlaySFX("ui_cancel");
    // Unlike an unknown key, a known key with nothing to play is an error. The expected text must
    // agree with the logged one letter for letter, spelling included.
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Error, "[AbstractAudioGroup] Audio Group (Sounds(Clone)) contins key 'ui_cancel' but returned no clips!"));
    EXPECT_TRUE(backend->Plays().empty());
}

TEST_F(SoundTest, EveryGroupThatKnowsTheKeyPlaysIt)
{
    Spawn("Test/Sounds");
    Spawn("Test/Sounds");
    AudioManager::PlaySFX("ui_next");
    EXPECT_EQ(backend->PlayingCount("Test/ui_next"), 2);
    // One call has to reach the sources of both groups.
    AudioManager::StopAllSFX();
    EXPECT_EQ(backend->PlayingCount("Test/ui_next"), 0);
}

TEST_F(SoundTest, MutesFollowTheSettingsAdvertsAndNews)
{
    engine::GameObject::Create("Audio").AddComponent<ZofZofAudioManager>();
    Frame();
    SettingsData& settings = SettingsData::Data();
    struct Case {
        bool masterMuted, ad, news;
        float expected;
    };
    const Case cases[] = {
        { false, false, false, 0 },
        { true, false, false, -80 },
        { false, true, false, -80 },
        { false, false, true, -80 },
        { true, true, true, -80 },
    };
    // All rows share one manager, so each row closes the advert and the news again at its end; the
    // master setting is simply overwritten by the next row.
    for (const Case& muteCase : cases) {
        settings.SetAudioMasterMuted(muteCase.masterMuted);
        if (muteCase.ad)
            PublisherAudioEvents::AdOpened.Raise();
        if (muteCase.news)
            PublisherAudioEvents::CreativeOpened.Raise(true);
        EXPECT_EQ(Level("masterVolume"), muteCase.expected)
            << "master " << muteCase.masterMuted << ", ad " << muteCase.ad << ", news " << muteCase.news;
        // The level the manager reports must agree with the one it wrote to the mixer.
        EXPECT_EQ(ZofZofAudioManager::MasterVolumeLevel(), muteCase.expected);
        // Both are raised even in rows that opened nothing. What remains depends on the setting
        // alone: the advert row goes from -80 back to 0, while the row with all three stays at
        // -80.
        PublisherAudioEvents::AdClosed.Raise();
        PublisherAudioEvents::CreativeClosed.Raise(true);
        EXPECT_EQ(Level("masterVolume"), muteCase.masterMuted ? -80.f : 0.f);
    }
}

TEST_F(SoundTest, ANewsCreativeClosedWithoutRestoreKeepsTheMute)
{
    engine::GameObject::Create("Audio").AddComponent<ZofZofAudioManager>();
    Frame();
    PublisherAudioEvents::CreativeOpened.Raise(false); // no mute asked
    EXPECT_EQ(Level("masterVolume"), 0.f);
    PublisherAudioEvents::CreativeOpened.Raise(true);
    // The flag on closing asks for the sound to come back. With false the mute from the line
    // before outlasts the creative, so the level stays at -80.
    PublisherAudioEvents::CreativeClosed.Raise(false);
    EXPECT_EQ(Level("masterVolume"), -80.f);
}

TEST_F(SoundTest, ChannelMutesRestoreTheAuthoredLevels)
{
    Mixer().SetFloat("sfxVolume", -80); // left muted by an earlier run of the manager
    Mixer().SetFloat("masterVolume", -88); // a loading screen's fade in progress
    engine::GameObject::Create("Audio").AddComponent<ZofZofAudioManager>();
    Frame();
    // The manager must start from the authored levels, not from those it finds: had it taken the
    // leftover -80 as normal, unmuting could not bring back -3.
    EXPECT_EQ(Level("sfxVolume"), -3.f);
    EXPECT_EQ(Level("masterVolume"), 0.f);
    SettingsData& settings = SettingsData::Data();
    settings.SetAudioMusicMuted(true);
    settings.SetAudioDeviceMuted(true);
    EXPECT_EQ(Level("bgmVolume"), -80.f);
    EXPECT_EQ(Level("deviceVolume"), -80.f);
    EXPECT_EQ(Level("sfxVolume"), -3.f);
    settings.SetAudioMusicMuted(false);
    // Unmuting returns to the authored -6, not to 0.
    EXPECT_EQ(Level("bgmVolume"), -6.f);
}

TEST_F(SoundTest, TheMasterLevelCanBeRestoredAfterAFade)
{
    // Without a manager there is no level to report and nothing to restore, and both calls say so
    // by their result.
    EXPECT_FALSE(ZofZofAudioManager::MasterVolumeLevel());
    EXPECT_FALSE(ZofZofAudioManager::RestoreMasterVolume());
    engine::GameObject::Create("Audio").AddComponent<ZofZofAudioManager>();
    Frame();
    SettingsData::Data().SetAudioMasterMuted(true);
    // Writes to the mixer directly, past the manager, so the mixer reads 0 while the setting still
    // says muted.
    Mixer().SetFloat("masterVolume", 0); // a fade that ends at full volume
    ASSERT_TRUE(ZofZofAudioManager::RestoreMasterVolume());
    EXPECT_EQ(Level("masterVolume"), -80.f);
}

TEST_F(SoundTest, TheMusicIsDuckedWhileThePhoneOrAMessageShowsOutsideTheTitle)
{
    struct Case {
        bool phone, message, title;
        float expected;
    };
    const Case cases[] = {
        { false, false, false, 22000 },
        { true, false, false, 900 },
        { false, true, false, 900 },
        { true, false, true, 22000 },
    };
    for (const Case& duckCase : cases) {
        RestartRuntime(); // each case on its own engine, the mixer as authored
        RecordingAudioBackend::Install();
        Mixer().ResetToAuthored();
        AudioQueries::IsPhoneShowing = [&] { return duckCase.phone; };
        AudioQueries::IsTextMessageRunning = [&] { return duckCase.message; };
        AudioQueries::IsTitleSceneLoaded = [&] { return duckCase.title; };
        engine::GameObject::Create("Audio").AddComponent<ZofZofAudioManager>();
        Frames(15);
        const float halfway = Level("bgmDucking"); // half a second: on the way, not there
        // An unducked row must sit at exactly 22000 throughout; a ducked one must be strictly
        // between the two ends, which rules out a jump.
        EXPECT_TRUE(duckCase.expected == 22000 ? halfway == 22000 : halfway > 900 && halfway < 22000) << halfway;
        // Makes 31 frames in all, just over one second at 30 frames a second, so the change has
        // ended.
        Frames(16);
        EXPECT_NEAR(Level("bgmDucking"), duckCase.expected, 1.f)
            << "phone " << duckCase.phone << ", message " << duckCase.message << ", title " << duckCase.title;
    }
}

TEST_F(SoundTest, TheMusicStartsOnceAndFollowsTheSleepingCreature)
{
    // Nothing was spawned here: the first call provides the controller and later calls must return
    // the same one.
    ZofZofMusicController& music = ZofZofMusicController::Instance();
    EXPECT_EQ(&ZofZofMusicController::Instance(), &music);
    music.StartBGM(0);
    music.StartBGM(0);
    Frame();
    EXPECT_EQ(backend->PlaysOf("Test/bgm_default").size(), 1u);
    // The sleepy track starts too, at layer value 0, so that switching later is a cross-fade
    // between two running tracks.
    EXPECT_EQ(backend->PlaysOf("Test/bgm_sleepy").size(), 1u);
    EXPECT_FLOAT_EQ(music.GetLayer(ZofZofMusicController::LayerID::Default)._value, 1.f);
    EXPECT_FLOAT_EQ(music.GetLayer(ZofZofMusicController::LayerID::Sleepy)._value, 0.f);

    Frames(10); // the default track moves on
    bool sleeping = true;
    AudioQueries::IsFocusedCreatureSleeping = [&] { return sleeping; };
    Frame();
    EXPECT_EQ(music.CurrentLayer(), ZofZofMusicController::LayerID::Sleepy);
    const auto* sleepy = music.GetLayer(ZofZofMusicController::LayerID::Sleepy)._audioSource.Get();
    const auto* normal = music.GetLayer(ZofZofMusicController::LayerID::Default)._audioSource.Get();
    EXPECT_NEAR(sleepy->timeSamples(), normal->timeSamples(), 40); // in step, give or take one frame
    Frames(15); // half a second: the cross-fade is over
    // A full layer gives the authored 0.8, not 1; an empty one gives 0.
    EXPECT_FLOAT_EQ(sleepy->volume(), 0.8f);
    EXPECT_FLOAT_EQ(normal->volume(), 0.f);
}

TEST_F(SoundTest, ASecondMusicControllerDestroysItself)
{
    ZofZofMusicController& first = ZofZofMusicController::Instance();
    // Held through a Ref because the object is destroyed during the test; the Ref then tests
    // false, where a plain reference would dangle.
    engine::Ref<engine::GameObject> second(Spawn("Music/MusicController"));
    Frame();
    EXPECT_EQ(&ZofZofMusicController::Instance(), &first);
    EXPECT_FALSE(second); // gone by the end of its first frame
}
