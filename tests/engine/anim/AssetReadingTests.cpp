/*
 * Reads clips, controllers and timelines and checks both the parsed data and the warnings logged
 * on the way. Most input comes from asset files requested by path through AnimationAssets, while
 * the timeline test parses JSON held in the test itself. Bad parts are dropped one by one with a
 * warning and the rest of the asset stays usable; an asset that cannot be read at all gives null.
 * Tests on malformed input open a LogCapture before the read, because the messages appear during
 * it.
 */
#include "AnimTest.h"

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorHash.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

using AssetReading = AnimTest;

TEST_F(AssetReading, AClipMergesTheChannelsOfOneProperty)
{
    const AnimationClip* clip = AnimationAssets::Clip("Clips/bounce");
    // The fatal form stops the test here, as the lines below dereference the clip.
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->isLooping());
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    ASSERT_EQ(clip->properties().size(), 3u); // position, scale (x and y together), active
    const PropertyCurves& scale = clip->properties()[1];
    EXPECT_EQ(scale.property, ClipProperty::Scale);
    // Bit 0 stands for x, bit 1 for y and bit 2 for z, so 0b011 says that the separate x and y
    // curves ended up in one entry.
    EXPECT_EQ(scale.channelMask, 0b011u);
    EXPECT_EQ(clip->properties()[2].path, "Shadow");
    ASSERT_EQ(clip->events().size(), 2u);
    EXPECT_EQ(clip->events()[1].stringParameter, "bounce_top");
}

TEST_F(AssetReading, ASampledClipCountsItsLastFrameInItsLength)
{
    const AnimationClip* clip = AnimationAssets::Clip("Clips/walk");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f); // last key 0.75 plus one frame at 4 per second
    ASSERT_EQ(clip->sprites().size(), 1u);
    EXPECT_EQ(clip->sprites()[0].keys[2].frame, "walk_2");
    EXPECT_EQ(clip->sprites()[0].keys[2].sheet, "Creatures/walker");
}

TEST_F(AssetReading, BadPartsOfAClipAreLoggedAndLeftOut)
{
    LogCapture log;
    const AnimationClip* clip = AnimationAssets::Clip("Malformed/bad_parts");
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->properties().size(), 1u);
    // 0b101 is x and z: both channels are kept in one entry, and y is not animated.
    EXPECT_EQ(clip->properties()[0].channelMask, 0b101u); // position.x kept its sound key; z is whole
    EXPECT_FLOAT_EQ(clip->length(), 2.0f);
    // The event without a function name is gone, so the remaining one moves to index 0.
    ASSERT_EQ(clip->events().size(), 1u);
    EXPECT_EQ(clip->events()[0].functionName, "Done");
    EXPECT_TRUE(clip->sprites().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "a curve has no 'property'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "a key should hold numbers"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "needs an axis"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'alpha' needs a component"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "an event names no function"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "a sprite key names no sheet"));
}

TEST_F(AssetReading, UnreadableAndMissingAssetsAnswerNullAndAreReadOnce)
{
    LogCapture log;
    EXPECT_EQ(AnimationAssets::Clip("Malformed/not_json"), nullptr);
    // The same path serves both kinds of asset. Each adds its own extension, as the two error
    // messages below show, so one failed read does not stand in for the other.
    EXPECT_EQ(AnimationAssets::Controller("Malformed/not_json"), nullptr);
    EXPECT_EQ(AnimationAssets::Timeline("Timelines/nothing_here"), nullptr);
    // Asking again gives null from the first attempt without another read, which is why the log
    // below holds one warning and not two.
    EXPECT_EQ(AnimationAssets::Timeline("Timelines/nothing_here"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Malformed/not_json.clip' is not a clip"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Malformed/not_json.controller' is not a controller"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1); // the missing timeline, once
    // A path that climbs upwards with '..' gives null too. It comes after the counts, so a message
    // logged for it could not change them.
    EXPECT_EQ(AnimationAssets::Clip("../outside"), nullptr);
}

TEST_F(AssetReading, AControllerNamesItsStatesWithLayerPaths)
{
    const AnimatorController* controller = AnimationAssets::Controller("Controllers/creature");
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->layers().size(), 1u);
    const AnimatorLayer& layer = controller->layers()[0];
    EXPECT_EQ(layer.states[static_cast<std::size_t>(layer.defaultState)].name, "idle.idle_neutral");
    int happy = controller->FindState(0, AnimatorHash("idle.idle_happy"));
    // The index is cast to an unsigned type further down, where a negative value would turn into a
    // huge one, so the test has to stop here if the state was not found.
    ASSERT_GE(happy, 0);
    // A state is found by the hash of its path with or without the layer name in front, and both
    // lead to the same index.
    EXPECT_EQ(controller->FindState(0, AnimatorHash("Base Layer.idle.idle_happy")), happy);
    // The short name is the part after the last dot, so 'idle.idle_happy' is also known as
    // 'idle_happy'.
    EXPECT_EQ(layer.states[static_cast<std::size_t>(happy)].shortNameHash, AnimatorHash("idle_happy"));
    // The result is an index into parameters(), used as such in the next line.
    EXPECT_EQ(controller->FindParameter(AnimatorHash("Energy")), 2);
    EXPECT_FLOAT_EQ(controller->parameters()[2].defaultFloat, 0.5f);
    EXPECT_EQ(layer.anyStateTransitions.size(), 2u);
}

TEST_F(AssetReading, BadStatesAndTransitionsAreLoggedAndLeftOut)
{
    LogCapture log;
    const AnimatorController* controller = AnimationAssets::Controller("Malformed/bad_transitions");
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->parameters().size(), 2u); // the "colour" parameter is dropped
    const AnimatorLayer& layer = controller->layers()[0];
    ASSERT_EQ(layer.states.size(), 2u); // the second "a" is dropped
    // The file names the unknown default state 'nowhere', and the controller falls back to the
    // first state.
    EXPECT_EQ(layer.defaultState, 0);
    // A state whose clip cannot be read stays in the layer and is only flagged, so transitions can
    // still lead to it.
    EXPECT_TRUE(layer.states[0].clipMissing);
    ASSERT_EQ(layer.states[0].transitions.size(), 1u); // only the Count transition is sound
    EXPECT_EQ(layer.states[0].transitions[0].conditions[0].mode, AnimatorConditionMode::Greater);
    // Each text belongs to a different defect in the file; streaming it into the check names the
    // one that was not logged.
    for (const char* expected : { "unknown type 'colour'", "appears twice", "unknown state 'missing'", "unknown parameter 'Unknown'",
             "does not fit the parameter 'Go'", "neither conditions nor an exit time", "default state 'nowhere'",
             "names a clip that could not be read" })
        EXPECT_TRUE(log.Contains(LogLevel::Warning, expected)) << expected;
}

TEST_F(AssetReading, ATimelineReadsItsTracksAndClips)
{
    // A clip on an animation track may be written inline as an object or named by path. The track
    // without a type and the camera clip with a negative start are both left out.
    auto timeline = TimelineAsset::Parse(R"({
        "tracks": [
          { "name": "Logo", "type": "Animation", "clips": [
              { "start": 1, "duration": 2, "clip": { "length": 2, "curves": [ { "property": "position.x", "keys": [[0, 0], [2, 4]] } ] } },
              { "start": 0, "duration": 0.5, "clip": "Clips/reaction" },
              { "start": 4, "duration": 1, "clip": "Clips/none" } ] },
          { "name": "Camera", "type": "CameraTrack", "clips": [
              { "start": 0, "duration": 3, "fields": { "from": "A", "tween": 2 } },
              { "start": -1, "duration": 1 } ] },
          { "name": "Broken" }
        ] })",
        "test timeline");
    ASSERT_NE(timeline, nullptr);
    ASSERT_EQ(timeline->tracks().size(), 2u);
    const TimelineTrack& logo = timeline->tracks()[0];
    ASSERT_EQ(logo.clips.size(), 2u); // the clip naming a missing animation is left out
    EXPECT_EQ(logo.clips[0].start, 0.0); // sorted by start
    // The duration is the latest end among the clips that were kept: 1 + 2 on Logo and 0 + 3 on
    // Camera both give 3. The dropped clip would have ended at 4 + 1 = 5.
    EXPECT_DOUBLE_EQ(timeline->duration(), 3.0);
    const TimelineTrack& camera = timeline->tracks()[1];
    ASSERT_EQ(camera.clips.size(), 1u);
    // The fields are handed on as JSON text written anew without spaces: the source has a space
    // after the colon, the stored text has none.
    EXPECT_NE(camera.clips[0].fields.find("\"tween\":2"), std::string::npos);
}

} // namespace
