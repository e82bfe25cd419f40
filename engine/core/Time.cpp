/*
 * Answers every timing query from one TimeState, picked anew on each call. While a runtime exists
 * that is the runtime's own data; otherwise it is an idle copy, so callers need no check. The
 * setters write to the same place, so a value set while idle lands in the idle copy.
 */
#include "engine/core/Time.h"

#include "engine/core/RunLocal.h"
#include "engine/core/Runtime.h"

#include <algorithm>

namespace engine {

namespace {

TimeState& State()
{
    static RunLocal<TimeState> idle; // answers while the run has no runtime
    return Runtime::Exists() ? Runtime::Current().TimeData() : *idle;
}

} // namespace

float Time::DeltaTime() { return State().deltaTime; }
float Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
double Time::TimeSinceStart() { return State().timeSinceStart; }
double Time::RealTimeSinceStart() { return State().realTimeSinceStart; }
std::uint64_t Time::FrameCount() { return State().frameCount; }
float Time::FixedDeltaTime() { return State().fixedDeltaTime; }
// The floor keeps the step above zero: passing 0 stores 0.0001.
void Time::SetFixedDeltaTime(float seconds) { State().fixedDeltaTime = std::max(seconds, 0.0001f); }
float Time::TimeScale() { return State().timeScale; }
// Negative scales become 0, which is itself allowed.
void Time::SetTimeScale(float scale) { State().timeScale = std::max(scale, 0.0f); }
int Time::TargetFrameRate() { return State().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }
bool Time::InFixedStep() { return State().inFixedStep; }

} // namespace engine
