/*
 * Steps a ChildSequencer through simulated frames and checks which child it shows in each playback
 * mode, while paused, and with one or no frames; a last test checks SequenceReader by itself.
 * MakeSequencer builds the children and the settings, and Shown turns a run of steps into a list
 * of indices to compare. Several tests first run a frame of 0.05 s, too short for a change, so
 * that the list begins with the first change.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/sequencing/ChildSequencer.h"
#include "foundation/sequencing/SequenceReader.h"
#include "tests/support/RuntimeTest.h"

#include <vector>

namespace {

class SequencerTest : public RuntimeTest {
protected:
    // A sequencer over `count` child frames at 10 frames per second.
    ChildSequencer& MakeSequencer(int count, AbstractSequencer::Mode mode)
    {
        auto& root = engine::GameObject::Create("Frames");
        for (int i = 0; i < count; ++i)
            engine::GameObject::Create("Frame" + std::to_string(i), root.transform());
        // The children already exist when the component is added, while mode and rate are set
        // afterwards, so the tests rely on those two still taking effect before the first frame.
        auto& sequencer = root.AddComponent<ChildSequencer>();
        sequencer.mode = mode;
        sequencer.framesPerSecond = 10.f;
        return sequencer;
    }

    // The frames shown over `steps` advances of 0.125 s (one frame change each).
    std::vector<int> Shown(ChildSequencer& sequencer, int steps)
    {
        std::vector<int> shown;
        for (int i = 0; i < steps; ++i) {
            // At 10 frames per second a frame lasts 0.1 s, so a step of 0.125 s is long enough for
            // a change. The index is read after the step, so the starting frame is not in the
            // list.
            Frame(0.125f);
            shown.push_back(sequencer.CurrentFrameIndex());
        }
        return shown;
    }
};

TEST_F(SequencerTest, PingpongBouncesAtBothEnds)
{
    ChildSequencer& sequencer = MakeSequencer(3, AbstractSequencer::Mode::Pingpong);
    Frame(0.05f); // first frame: frame 0 shown
    EXPECT_EQ(sequencer.CurrentFrameIndex(), 0);
    // The end frames are not shown twice: after 2 comes 1, and after 0 comes 1 again.
    EXPECT_EQ(Shown(sequencer, 6), (std::vector<int> { 1, 2, 1, 0, 1, 2 }));
}

TEST_F(SequencerTest, OnlyTheCurrentChildIsActive)
{
    ChildSequencer& sequencer = MakeSequencer(3, AbstractSequencer::Mode::Forward);
    Frames(2, 0.125f);
    const auto& children = sequencer.transform().Children();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(children[static_cast<std::size_t>(i)]->activeSelf(), i == sequencer.CurrentFrameIndex());
}

TEST_F(SequencerTest, BackwardFromTheFirstShowsTheLast)
{
    ChildSequencer& sequencer = MakeSequencer(4, AbstractSequencer::Mode::Backward);
    Frame(0.05f);
    // One step back from index 0 wraps to 4 - 1 = 3.
    EXPECT_EQ(Shown(sequencer, 2), (std::vector<int> { 3, 2 }));
}

TEST_F(SequencerTest, PauseKeepsTheFrameAndResetShowsTheFirst)
{
    ChildSequencer& sequencer = MakeSequencer(5, AbstractSequencer::Mode::Forward);
    Frames(3, 0.125f);
    // The index is read rather than written out, so the test depends on the pause holding it and
    // not on its value.
    int held = sequencer.CurrentFrameIndex();
    sequencer.Pause();
    EXPECT_EQ(Shown(sequencer, 3), (std::vector<int> { held, held, held }));
    // Both calls act at once while paused, with no frame in between. The reset does not resume
    // playback, and 99 is clamped to the last index, 4.
    sequencer.ResetSequence();
    EXPECT_EQ(sequencer.CurrentFrameIndex(), 0);
    EXPECT_TRUE(sequencer.IsPaused());
    sequencer.SetFrame(99);
    EXPECT_EQ(sequencer.CurrentFrameIndex(), 4);
}

TEST_F(SequencerTest, RandomNeverRepeatsAFrame)
{
    ChildSequencer& sequencer = MakeSequencer(3, AbstractSequencer::Mode::Random);
    Frame(0.05f);
    int previous = sequencer.CurrentFrameIndex();
    // With three frames, a plain random pick that allowed repeats would get through 30 steps with
    // a chance of (2/3)^30, about 5 in a million.
    for (int shown : Shown(sequencer, 30)) {
        EXPECT_NE(shown, previous);
        previous = shown;
    }
}

TEST_F(SequencerTest, RandomWithOneFrameWarnsAndGoesForward)
{
    ChildSequencer& sequencer = MakeSequencer(1, AbstractSequencer::Mode::Random);
    Frame(0.05f);
    engine::LogCapture log;
    Frame(0.125f);
    EXPECT_EQ(sequencer.CurrentFrameIndex(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[AbstractSequencer] Sequence must contain at least two frames"));
}

TEST_F(SequencerTest, NoFramesLogsInsteadOfShowing)
{
    // The capture starts before the sequencer exists, so an error logged during its creation
    // counts too. The check asks for at least one error and leaves open how many of the three
    // frames log.
    engine::LogCapture log;
    ChildSequencer& sequencer = MakeSequencer(0, AbstractSequencer::Mode::Forward);
    Frames(3, 0.125f);
    EXPECT_EQ(sequencer.CurrentFrameIndex(), 0);
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1);
}

TEST(SequenceReader, CompletesOnTheLatestValues)
{
    SequenceReader<char> reader({ 'A', 'B' });
    reader.Add('A');
    EXPECT_FALSE(reader.IsComplete());
    reader.Add('B');
    EXPECT_TRUE(reader.IsComplete());
    // Completion is not kept: after A, B, C the latest two values are B, C, which no longer match,
    // and adding A and B again makes them match.
    reader.Add('C');
    EXPECT_FALSE(reader.IsComplete());
    reader.Add('A');
    reader.Add('B');
    EXPECT_TRUE(reader.IsComplete());
}

} // namespace
