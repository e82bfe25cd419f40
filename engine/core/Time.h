#pragma once

#include <cstdint>

namespace engine {

// Frame timing of the running engine. The frame driver sets the deltas; scaled values follow TimeScale.
class Time {
public:
    static float DeltaTime();           // scaled by TimeScale; FixedDeltaTime inside a fixed step
    static float UnscaledDeltaTime();
    static double TimeSinceStart();     // sum of scaled deltas
    static double RealTimeSinceStart(); // sum of unscaled deltas
    static std::uint64_t FrameCount();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();
    static void SetTimeScale(float scale);
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static bool InFixedStep();
};

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double timeSinceStart = 0;
    double realTimeSinceStart = 0;
    std::uint64_t frameCount = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    int targetFrameRate = -1;
    bool inFixedStep = false;
    double fixedAccumulator = 0;
};

} // namespace engine
