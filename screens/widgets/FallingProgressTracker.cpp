/*
 * Turns a stream of added amounts into a 0..1 meter on a clock of its own. Update advances that
 * clock and drains the meter, while Add stamps the clock's time, which holds the draining off.
 */
#include "screens/widgets/FallingProgressTracker.h"

#include <algorithm>

FallingProgressTracker::FallingProgressTracker(float timeUntilZero)
    : _timeUntilZero(timeUntilZero)
{
}

FallingProgressTracker::FallingProgressTracker(float timeUntilZero, float delayAfterAdding)
    : _timeUntilZero(timeUntilZero)
    , _delayAfterAdding(delayAfterAdding)
{
}

void FallingProgressTracker::Add(float amount)
{
    if (_isComplete)
        return;
    _progress = std::clamp(_progress + amount, 0.f, 1.f);
    _lastAddTime = _totalTime;
    if (_progress > MIN_SUCCESS_VALUE)
        _isComplete = true;
}

void FallingProgressTracker::Update(float deltaTime)
{
    if (_isComplete)
        return;
    _totalTime += deltaTime;
    // With _timeUntilZero at 5, a delta of 0.1 takes off 0.02.
    if (_timeUntilZero > 0 && _totalTime - _lastAddTime > _delayAfterAdding)
        _progress -= deltaTime / _timeUntilZero;
    _progress = std::clamp(_progress, 0.f, 1.f);
}
