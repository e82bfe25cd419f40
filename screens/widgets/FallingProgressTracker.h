#pragma once

// A progress meter that rises with each addition and, once no addition came for a short delay,
// sinks back towards zero; it completes above MIN_SUCCESS_VALUE and then changes no more. It runs
// on the deltas it is given.
class FallingProgressTracker {
public:
    static constexpr float MIN_SUCCESS_VALUE = 0.9999f;

    FallingProgressTracker() = default;
    // `timeUntilZero`: seconds in which a full meter sinks to zero (0 or less: it never sinks).
    explicit FallingProgressTracker(float timeUntilZero);
    FallingProgressTracker(float timeUntilZero, float delayAfterAdding);

    void Update(float deltaTime);
    // Kept within 0..1.
    void Add(float amount);

    float Progress() const { return _progress; }
    float DecreaseSpeed() const { return _timeUntilZero; }
    // The deltas given to Update so far.
    float TotalTime() const { return _totalTime; }
    bool IsComplete() const { return _isComplete; }

private:
    float _timeUntilZero = 0;
    float _delayAfterAdding = 0.1f;
    float _progress = 0;
    float _totalTime = 0;
    float _lastAddTime = 0;
    bool _isComplete = false;
};
