#include "engine/platform/NetworkDeadline.h"
#include "tests/support/RuntimeTest.h"

#include <chrono>
#include <thread>

using namespace engine;

class NetworkDeadlineTest : public RuntimeTest { };

// Without the floor the wait runs on the frames' unscaled time alone, as in a window or a test's
// run, however little wall time went by.
TEST_F(NetworkDeadlineTest, RunsOnTheFramesTimeAlone)
{
    const NetworkDeadline deadline(3);
    Frame(2.9f);
    EXPECT_FALSE(deadline.IsOver());
    Frame(0.2f);
    EXPECT_TRUE(deadline.IsOver());
}

// With the floor (headless runs), frames that outrun the wall clock do not end the wait early; it is
// over once both the frames' time and as much wall time have passed.
TEST_F(NetworkDeadlineTest, WithTheWallClockFloorBothTimesMustPass)
{
    NetworkDeadline::SetWallClockFloor(true);
    const NetworkDeadline longWait(60);
    const NetworkDeadline shortWait(0.2);
    Frame(0.1f);
    EXPECT_FALSE(shortWait.IsOver()) << "the frames' time has not passed yet";
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_FALSE(shortWait.IsOver()) << "the wall time has passed, the frames' time not yet";
    Frame(1);
    EXPECT_TRUE(shortWait.IsOver());
    Frame(100);
    EXPECT_FALSE(longWait.IsOver()) << "the frames ran 101 s in far less wall time";
}

// A paused deadline stands still on the frames' time and on the wall clock (a wait that is not over
// while the player is asked): it is never over while paused, and resumed it has what it had left.
TEST_F(NetworkDeadlineTest, APausedDeadlineGoesOnWithWhatItHadLeft)
{
    NetworkDeadline onFrames(3);
    Frame(2);
    onFrames.SetPaused(true);
    Frame(5);
    EXPECT_FALSE(onFrames.IsOver()) << "never while paused";
    onFrames.SetPaused(false);
    Frame(0.9f);
    EXPECT_FALSE(onFrames.IsOver()) << "the paused frames did not count";
    Frame(0.2f);
    EXPECT_TRUE(onFrames.IsOver());

    NetworkDeadline::SetWallClockFloor(true);
    NetworkDeadline onTheWall(2);
    Frame(3);
    onTheWall.SetPaused(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    onTheWall.SetPaused(false);
    EXPECT_FALSE(onTheWall.IsOver()) << "the wall time while paused did not count";
}
