/*
 * Checks clip timing and then whole timelines as a PlayableDirector plays them. The tests parse a
 * timeline from JSON, set the bindings a case needs, call Play and step time with Frame, then read
 * the director's state, the bound object or the recorded mixer calls. A custom track type,
 * registered in SetUp, makes mixing visible: its mixer copies what it is given into the fixture's
 * _calls through the global mixerCalls. That pointer must be set before a director plays such a
 * track.
 */
#include "AnimTest.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/anim/TimelineBehaviour.h"
#include "engine/anim/TimelineMixer.h"
#include "engine/anim/TimelineTrackTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <string>
#include <vector>

#include <ostream>

using namespace engine;

namespace {

// One moment on the timeline with the position inside the clip and the blend weight expected
// there.
struct WeightCase {
    double time;
    double localTime;
    float weight;
};

class ClipTiming : public ::testing::TestWithParam<WeightCase> { };

// Local time is clipIn plus the time since start, multiplied by timeScale, with the timeline time
// held between start and end. At 2.5 that is 0.5 + 1.5 * 2 = 3.5, and the weight is 0.5 because
// half of the one-second ease-out is left.
TEST_P(ClipTiming, GivesLocalTimeAndWeight)
{
    TimelineClip clip;
    clip.start = 1;
    clip.duration = 2;
    clip.clipIn = 0.5;
    clip.timeScale = 2;
    clip.easeInDuration = 0.5;
    clip.easeOutDuration = 1;
    EXPECT_DOUBLE_EQ(clip.LocalTime(GetParam().time), GetParam().localTime);
    EXPECT_FLOAT_EQ(clip.Weight(GetParam().time), GetParam().weight);
}

// The rows cover both sides of the clip, its edges and both eases. Before the start the local time
// rests at 0.5, and after the end at 4.5, with weight 0 in both places.
INSTANTIATE_TEST_SUITE_P(Timeline, ClipTiming,
    ::testing::Values(WeightCase { 0, 0.5, 0 }, WeightCase { 1, 0.5, 0 }, WeightCase { 1.25, 1.0, 0.5f }, WeightCase { 1.5, 1.5, 1 },
        WeightCase { 2, 2.5, 1 }, WeightCase { 2.5, 3.5, 0.5f }, WeightCase { 3, 4.5, 0 }, WeightCase { 4, 4.5, 0 }));

// A custom track that records what its mixer is given.
class LabelBehaviour final : public TimelineBehaviour {
public:
    void Fields(FieldVisitor& visitor) override
    {
        // These names must match the keys in a clip's "fields" object. The target is written there
        // as a reference name, which the director resolves through SetReferenceValue.
        visitor.Field("label", label);
        visitor.Field("target", target);
    }
    std::string label;
    Ref<GameObject> target;
};

// One ProcessFrame call. The three vectors run in parallel, with one entry per clip; binding is
// only pointed to, not owned.
struct MixerCall {
    std::vector<std::string> labels;
    std::vector<double> localTimes;
    std::vector<float> weights;
    Object* binding;
};
// The mixer is registered as a type and gets no argument from the test, so it finds the running
// fixture's vector through this global.
std::vector<MixerCall>* mixerCalls = nullptr;

class RecordingMixer final : public TimelineMixer {
public:
    void ProcessFrame(std::span<const TimelineMixerInput> inputs, Object* binding) override
    {
        MixerCall call { {}, {}, {}, binding };
        for (const auto& input : inputs) {
            // The cast holds because SetUp registers LabelBehaviour and RecordingMixer as a pair.
            auto* behaviour = static_cast<LabelBehaviour*>(input.behaviour);
            // A resolved target adds its object's name, as in "first@Logo"; without one the label
            // stands alone.
            call.labels.push_back(behaviour->label + (behaviour->target ? "@" + behaviour->target->Name() : ""));
            call.localTimes.push_back(input.localTime);
            call.weights.push_back(input.weight);
        }
        mixerCalls->push_back(call);
    }
};

class Timelines : public AnimTest {
protected:
    void SetUp() override
    {
        AnimTest::SetUp();
        mixerCalls = &_calls;
        TimelineTrackTypes::Register<LabelBehaviour, RecordingMixer>("LabelTrack");
    }
    void TearDown() override
    {
        // The base class tears down first, so the pointer is still valid if a mixer runs during
        // that step.
        AnimTest::TearDown();
        mixerCalls = nullptr;
    }

    std::unique_ptr<TimelineAsset> Timeline(std::string_view json)
    {
        // The caller owns the asset and hands the director a raw pointer, so tests keep the result
        // in a local variable.
        auto timeline = TimelineAsset::Parse(json, "test timeline");
        EXPECT_NE(timeline, nullptr);
        return timeline;
    }

    PlayableDirector& MakeDirector()
    {
        auto& director = GameObject::Create("Director").AddComponent<PlayableDirector>();
        return director;
    }

    std::vector<MixerCall> _calls;
};

TEST_F(Timelines, ACustomTrackHandsEveryClipToItsMixer)
{
    // The two clips meet at time 1. The second has no target, which covers an empty reference.
    auto timeline = Timeline(R"({ "tracks": [ { "name": "Camera", "type": "LabelTrack", "clips": [
        { "start": 0, "duration": 1, "fields": { "label": "first", "target": "Logo" } },
        { "start": 1, "duration": 1, "fields": { "label": "second" } } ] } ] })");
    GameObject& camera = GameObject::Create("Camera");
    GameObject& logo = GameObject::Create("Logo");
    PlayableDirector& director = MakeDirector();
    // Bindings and references are set before Play, since Play already evaluates the timeline once.
    director.SetGenericBinding("Camera", &camera);
    director.SetReferenceValue("Logo", &logo);
    director.Play(timeline.get());
    ASSERT_EQ(_calls.size(), 1u); // evaluated at once, at time 0
    Frame(0.25f);
    Frame(1.0f);
    ASSERT_EQ(_calls.size(), 3u);

    // References into _calls are taken after the last frame, because a later push_back could move
    // the elements.
    const MixerCall& early = _calls[1];
    EXPECT_EQ(early.binding, &camera);
    EXPECT_EQ(early.labels, (std::vector<std::string> { "first@Logo", "second" }));
    EXPECT_EQ(early.localTimes, (std::vector<double> { 0.25, 0.0 })); // the second clip has not begun
    EXPECT_EQ(early.weights, (std::vector<float> { 1, 0 }));

    const MixerCall& late = _calls[2];
    EXPECT_EQ(late.localTimes, (std::vector<double> { 1.0, 0.25 })); // the first holds its end
    EXPECT_EQ(late.weights, (std::vector<float> { 0, 1 }));
}

TEST_F(Timelines, AnAnimationTrackPlaysItsClipsOnTheBoundObject)
{
    // The clip is written inline and begins at 0.5, so timeline time 0.75 is clip time 0.25, where
    // the curve from 0 to 10 gives 2.5. The timeline states no duration; its end, 1.5, follows
    // from the clip.
    auto timeline = Timeline(R"({ "tracks": [ { "name": "Logo", "type": "Animation", "clips": [
        { "start": 0.5, "duration": 1, "clip": { "length": 1, "curves": [ { "property": "position.x", "keys": [[0, 0], [1, 10]] } ] } } ] } ] })");
    GameObject& logo = GameObject::Create("Logo");
    PlayableDirector& director = MakeDirector();
    director.SetGenericBinding("Logo", &logo);
    director.Play(timeline.get());
    Frame(0.25f);
    EXPECT_EQ(logo.transform().localPosition().x, 0);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(logo.transform().localPosition().x, 2.5f);
    Frame(1.0f); // past the end: held there
    EXPECT_FLOAT_EQ(logo.transform().localPosition().x, 10.f);
    EXPECT_TRUE(director.isPlaying());
    EXPECT_DOUBLE_EQ(director.time(), 1.5);
}

struct WrapCase {
    const char* name;
    DirectorWrapMode mode;
    double timeAfter;
    bool playingAfter;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const WrapCase& value, std::ostream* out) { *out << value.name; }

// Timelines already brings in the test base class, so only the parameter interface is added;
// TestWithParam would add a second one.
class WrapModes : public Timelines, public ::testing::WithParamInterface<WrapCase> { };

TEST_P(WrapModes, DecideWhatHappensAtTheEnd)
{
    // With no clips to derive a length from, the duration has to be given.
    auto timeline = Timeline(R"({ "duration": 2, "tracks": [] })");
    PlayableDirector& director = MakeDirector();
    director.SetWrapMode(GetParam().mode);
    director.Play(timeline.get());
    // The run passes the end by 0.5 s: Hold stays at 2, Loop wraps to 0.5, and None stops and
    // rewinds to 0.
    Frames(5, 0.5f); // 2.5 s
    EXPECT_DOUBLE_EQ(director.time(), GetParam().timeAfter);
    EXPECT_EQ(director.isPlaying(), GetParam().playingAfter);
}

INSTANTIATE_TEST_SUITE_P(Timeline, WrapModes,
    ::testing::Values(WrapCase { "Hold", DirectorWrapMode::Hold, 2.0, true }, WrapCase { "Loop", DirectorWrapMode::Loop, 0.5, true },
        WrapCase { "None", DirectorWrapMode::None, 0.0, false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Timelines, StopDropsTheGraphAndRewinds)
{
    auto timeline = Timeline(R"({ "tracks": [ { "name": "Camera", "type": "LabelTrack", "clips": [ { "start": 0, "duration": 3 } ] } ] })");
    PlayableDirector& director = MakeDirector();
    director.Play(timeline.get());
    Frame(1.0f);
    director.Stop();
    EXPECT_FALSE(director.isPlaying());
    EXPECT_DOUBLE_EQ(director.time(), 0.0);
    // Counted after Stop, so a call made by any of the next three frames would show as a
    // difference.
    std::size_t calls = _calls.size();
    Frames(3);
    EXPECT_EQ(_calls.size(), calls);
    // The duration is still known after the stop, taken from the three-second clip.
    EXPECT_DOUBLE_EQ(director.duration(), 3.0);
}

TEST_F(Timelines, DisablingTheDirectorStopsItAndPlayOnAwakeStartsItAgain)
{
    auto timeline = Timeline(R"({ "tracks": [ { "name": "Camera", "type": "LabelTrack", "clips": [ { "start": 0, "duration": 3 } ] } ] })");
    PlayableDirector& director = MakeDirector();
    director.Play(timeline.get());
    Frame(1.0f);
    director.SetEnabled(false);
    EXPECT_FALSE(director.isPlaying());
    // No timeline is passed again: enabling replays the earlier one from 0, not from the 1.0 it
    // had reached.
    director.SetEnabled(true);
    EXPECT_TRUE(director.isPlaying());
    EXPECT_DOUBLE_EQ(director.time(), 0.0);
}

TEST_F(Timelines, ProblemsAreLoggedAndTheRestPlays)
{
    // One fault per track: no bound object, an unregistered type, and a reference name nobody has
    // set.
    auto timeline = Timeline(R"({ "tracks": [
        { "name": "Unbound", "type": "Animation", "clips": [ { "start": 0, "duration": 1, "clip": "Clips/reaction" } ] },
        { "name": "Odd", "type": "NoSuchTrack", "clips": [ { "start": 0, "duration": 1 } ] },
        { "name": "Camera", "type": "LabelTrack", "clips": [ { "start": 0, "duration": 1, "fields": { "target": "Ghost" } } ] } ] })");
    PlayableDirector& director = MakeDirector();
    LogCapture log;
    director.Play();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Director' has no timeline to play"));
    director.Play(timeline.get());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the animation track 'Unbound'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the unknown type 'NoSuchTrack'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the exposed reference 'Ghost' is not set"));
    // The one call is the evaluation inside Play. A custom track without a binding still runs and
    // gets a null pointer.
    EXPECT_EQ(_calls.size(), 1u);
    EXPECT_EQ(_calls[0].binding, nullptr);
}

} // namespace
