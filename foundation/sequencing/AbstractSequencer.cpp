/*
 * Turns engine time into frame changes. OnFrame watches the clock, Advance picks the next index
 * for the current mode, and SetFrame stores it and calls OnFrameSet, where a subclass shows it.
 * Manual steps also end in SetFrame, so OnFrameSet runs only with an index inside FrameCount.
 * Subclasses need their frames ready before OnFirstFrame, which shows frame 0.
 */
#include "foundation/sequencing/AbstractSequencer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "foundation/color/MoreColors.h"
#include "foundation/utils/StringExtensions.h"

namespace {

float EngineTime() { return static_cast<float>(engine::Time::TimeSinceStart()); }

std::string DefaultingToForward() { return StringExtensions::Colored("Defaulting to Mode.Forward", MoreColors::DimGray); }

} // namespace

int AbstractSequencer::NextFrameIndex() const
{
    int count = FrameCount();
    if (count <= 0)
        return 0;
    // In C++ the remainder keeps the sign of the dividend: stepping back from frame 0 of 4 gives
    // -1 here, and adding the count makes it 3.
    int next = NextFrameIndexRaw() % count;
    return next < 0 ? next + count : next;
}

void AbstractSequencer::ResetSequence()
{
    _direction = 1;
    _previousFrameTime = EngineTime();
    SetFrame(0);
}

void AbstractSequencer::NextFrame() { SetFrame(NextFrameIndex()); }

void AbstractSequencer::UpdateForward()
{
    _direction = 1;
    NextFrame();
}

void AbstractSequencer::UpdateBackward()
{
    _direction = -1;
    NextFrame();
}

void AbstractSequencer::SetFrame(int index)
{
    int count = FrameCount();
    if (count <= 0) {
        engine::Log::Error("[AbstractSequencer] " + gameObject().Name() + " has no frames to show", this);
        return;
    }
    _currentFrameIndex = std::clamp(index, 0, count - 1);
    OnFrameSet();
}

void AbstractSequencer::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("mode", mode);
    visitor.Field("framesPerSecond", framesPerSecond);
}

void AbstractSequencer::OnCreated()
{
    AbstractBehaviour::OnCreated();
    _previousFrameTime = EngineTime();
}

void AbstractSequencer::OnFirstFrame()
{
    AbstractBehaviour::OnFirstFrame();
    SetFrame(0);
}

void AbstractSequencer::OnFrame()
{
    AbstractBehaviour::OnFrame();
    float now = EngineTime();
    // At the default rate of 8 more than 0.125 s must pass. The clock then restarts at now, so
    // lateness is dropped rather than caught up with extra frames, and it keeps restarting during
    // a pause. A rate of 0 makes the interval infinite and holds the frame.
    if (now > _previousFrameTime + 1.f / framesPerSecond) {
        Advance();
        _previousFrameTime = now;
    }
}

void AbstractSequencer::Advance()
{
    // Pausing gates only the clock; direct calls to NextFrame or SetFrame still change the frame.
    if (_isPaused)
        return;
    switch (mode) {
    case Mode::Forward: UpdateForward(); return;
    case Mode::Backward: UpdateBackward(); return;
    case Mode::Pingpong:
        NextFrame();
        // The direction turns on arrival at an end, so three frames run 0, 1, 2, 1, 0 and an end
        // frame is not shown twice in a row.
        if (_currentFrameIndex >= FrameCount() - 1)
            _direction = -1;
        else if (_currentFrameIndex <= 0)
            _direction = 1;
        return;
    case Mode::Random: {
        int count = FrameCount();
        if (count < 2) {
            _direction = 1;
            engine::Log::Warning("[AbstractSequencer] Sequence must contain at least two frames\r\n" + DefaultingToForward());
            NextFrame();
            return;
        }
        int next = _currentFrameIndex;
        // Draws again until the index differs, so a frame never follows itself. The two-frame
        // check above guarantees that another index exists.
        while (next == _currentFrameIndex)
            next = engine::Services::Rng().Range(0, count);
        SetFrame(next);
        return;
    }
    }
    // Reached only by a mode value outside the four cases, such as a number cast to Mode; it plays
    // forward.
    engine::Log::Warning(
        "[AbstractSequencer] Mode." + EnumUtils<Mode>::ToString(mode) + " has not yet been configured\r\n" + DefaultingToForward());
    _direction = 1;
    NextFrame();
}
