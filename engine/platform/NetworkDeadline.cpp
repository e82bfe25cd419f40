/*
 * Tracks one wait on two clocks, the engine's unscaled time and the steady wall clock. Both ends
 * are set at construction, so turning the wall-clock floor on later also affects deadlines that
 * already exist. Pausing swaps the two ends for the time left on each, and resuming builds new
 * ends from it.
 */
#include "engine/platform/NetworkDeadline.h"

#include "engine/core/RunLocal.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

bool& WallClockFloor()
{
    static RunLocal<bool> enabled(false);
    return *enabled;
}

} // namespace

NetworkDeadline::NetworkDeadline(double seconds)
    : _gameTime(Time::RealTimeSinceStart() + seconds)
    , _wallTime(std::chrono::steady_clock::now()
          + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds)))
{
}

bool NetworkDeadline::IsOver() const
{
    if (_paused || Time::RealTimeSinceStart() < _gameTime)
        return false;
    return !WallClockFloor() || std::chrono::steady_clock::now() >= _wallTime;
}

void NetworkDeadline::SetPaused(bool paused)
{
    // Repeating the current state changes nothing; a resume without a pause would otherwise read
    // an empty optional.
    if (paused == _paused.has_value())
        return;
    const double gameNow = Time::RealTimeSinceStart();
    const auto wallNow = std::chrono::steady_clock::now();
    if (paused) {
        // With an end at 10, pausing at 4 keeps 6, and resuming at 50 moves the end to 56. Time
        // left may be negative if that clock has already run out.
        _paused = Left { _gameTime - gameNow, _wallTime - wallNow };
    } else {
        _gameTime = gameNow + _paused->gameTime;
        _wallTime = wallNow + _paused->wallTime;
        _paused.reset();
    }
}

void NetworkDeadline::SetWallClockFloor(bool enabled) { WallClockFloor() = enabled; }

} // namespace engine
