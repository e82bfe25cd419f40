#pragma once

#include <chrono>
#include <optional>

namespace engine {

// The end of a wait on the network as the frame loop sees it: `seconds` of the engine's unscaled
// time from now. Where the run asks for it (headless runs, whose frames run faster than the wall
// clock), it is over only once as many seconds of wall-clock time have passed as well, so a fast
// frame loop does not give up on a reply the network is still bringing.
class NetworkDeadline {
public:
    explicit NetworkDeadline(double seconds);

    // Never while paused.
    bool IsOver() const;
    // While paused neither clock counts towards the deadline (a wait that stands still while a player
    // is asked); resuming goes on with the time that was left on each.
    void SetPaused(bool paused);

    // Whether the current run's deadlines also wait for the wall clock; off unless set.
    static void SetWallClockFloor(bool enabled);

private:
    struct Left {
        double gameTime;
        std::chrono::steady_clock::duration wallTime;
    };

    double _gameTime;
    std::chrono::steady_clock::time_point _wallTime;
    std::optional<Left> _paused;
};

} // namespace engine
