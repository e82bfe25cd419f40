#pragma once

#include <chrono>

namespace engine {

// The end of a wait on the network as the frame loop sees it: `seconds` of the engine's unscaled
// time from now. Where the run asks for it (headless runs, whose frames run faster than the wall
// clock), it is over only once as many seconds of wall-clock time have passed as well, so a fast
// frame loop does not give up on a reply the network is still bringing.
class NetworkDeadline {
public:
    explicit NetworkDeadline(double seconds);

    bool IsOver() const;

    // Whether the current run's deadlines also wait for the wall clock; off unless set.
    static void SetWallClockFloor(bool enabled);

private:
    double _gameTime;
    std::chrono::steady_clock::time_point _wallTime;
};

} // namespace engine
