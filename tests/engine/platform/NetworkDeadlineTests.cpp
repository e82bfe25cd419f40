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
