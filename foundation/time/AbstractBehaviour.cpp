/*
 * Gives components a clock of their own plus delays and tweens that run on it. The time layer and
 * the ignore-global flag select the delta behind LocalDeltaTime, and the same pair is passed to
 * TimeManager and Easing for waits and tweens. Single-axis tweens build partly empty vectors and
 * go through the matching vector tween, so the clock settings are added in one place. Delays
 * counted in frames are the exception and ignore the clock.
 */
#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/FieldVisitor.h"

namespace {

// Adds up local time, including the delta of the frame in which it starts. For 0.1 s at 0.04 s per
// frame the sum goes 0.04, 0.08, 0.12, so the callback comes after three waits. While the local
// delta is 0 the delay stands still, and a delay of zero or less calls back without waiting. The
// callback is taken by value because the coroutine has to own it across its waits.
engine::Routine TimeDelayedRoutine(const AbstractBehaviour* self, float seconds, AbstractBehaviour::Callback callback)
{
    float t = 0.f;
    while (t < seconds) {
        // Asked anew on each pass, so a change of layer or time scale affects a delay already
        // running. It also means the component must still exist here.
        t += self->LocalDeltaTime();
        co_await engine::WaitFrame {};
    }
    if (callback)
        callback();
}

// Counts engine frames whatever the time layer does, so it also finishes while local time is
// stopped. Zero or negative counts call back without a wait.
engine::Routine FrameDelayedRoutine(int frames, AbstractBehaviour::Callback callback)
{
    for (int i = 0; i < frames; ++i)
        co_await engine::WaitFrame {};
    if (callback)
        callback();
}

} // namespace

// The single source of frame time for this class and its subclasses; using the engine's delta
// directly would bypass the layer.
float AbstractBehaviour::LocalDeltaTime() const { return TimeManager::Delta.GetDelta(_timeLayer, _ignoreGlobalTime); }

engine::RoutineHandle AbstractBehaviour::TimeDelayedCallback(float seconds, Callback callback)
{
    return StartRoutine(TimeDelayedRoutine(this, seconds, std::move(callback)));
}

// The usual case of waiting a single frame, for work that must happen after the current one.
engine::RoutineHandle AbstractBehaviour::FrameDelayedCallback(Callback callback) { return FrameDelayedCallback(1, std::move(callback)); }

engine::RoutineHandle AbstractBehaviour::FrameDelayedCallback(int frames, Callback callback)
{
    return StartRoutine(FrameDelayedRoutine(frames, std::move(callback)));
}

// Leaves the waiting to TimeManager and takes no callback, unlike TimeDelayedCallback, which runs
// its own routine.
engine::RoutineHandle AbstractBehaviour::WaitForSeconds(float seconds)
{
    return TimeManager::WaitForSeconds(*this, seconds, _timeLayer, _ignoreGlobalTime);
}

// Animates a bare number that belongs to no object: the update callback is where the caller
// applies it. The callbacks are moved along, so their parameters are spent after the call.
engine::RoutineHandle AbstractBehaviour::TweenValue(
    float start, float end, float time, Easing::Type ease, Easing::UpdateHandler onUpdateCallback, Callback onCompleteCallback)
{
    return Easing::TweenValue(
        start, end, time, ease, std::move(onUpdateCallback), std::move(onCompleteCallback), _timeLayer, _ignoreGlobalTime, this);
}

// Each axis of start and end may be left empty, which is what the single-axis versions rely on.
// The object animated is the component's own.
engine::RoutineHandle AbstractBehaviour::TweenPosition(const Nullable3& start, const Nullable3& end, float time, Easing::Type ease,
    Easing::UpdateHandler onUpdateCallback, Callback onCompleteCallback)
{
    return Easing::TweenPosition(gameObject(), start, end, time, ease, std::move(onUpdateCallback), std::move(onCompleteCallback),
        _timeLayer, _ignoreGlobalTime, this);
}

engine::RoutineHandle AbstractBehaviour::TweenLocalPosition(const Nullable3& start, const Nullable3& end, float time, Easing::Type ease,
    Easing::UpdateHandler onUpdateCallback, Callback onCompleteCallback)
{
    return Easing::TweenLocalPosition(gameObject(), start, end, time, ease, std::move(onUpdateCallback), std::move(onCompleteCallback),
        _timeLayer, _ignoreGlobalTime, this);
}

// Fills in x alone: from 0 to 10 becomes (0, empty, empty) to (10, empty, empty). The empty axes
// are not the same as zeros, which would name a target for y and z too.
engine::RoutineHandle AbstractBehaviour::TweenPositionX(
    float start, float end, float time, Easing::Type ease, Easing::UpdateHandler onUpdateCallback, Callback onCompleteCallback)
{
    return TweenPosition(
        Nullable3(start, {}, {}), Nullable3(end, {}, {}), time, ease, std::move(onUpdateCallback), std::move(onCompleteCallback));
}

engine::RoutineHandle AbstractBehaviour::TweenPositionY(
    float start, float end, float time, Easing::Type ease, Easing::UpdateHandler onUpdateCallback, Callback onCompleteCallback)
{
    return TweenPosition(
        Nullable3({}, start, {}), Nullable3({}, end, {}), time, ease, std::move(onUpdateCallback), std::move(onCompleteCallback));
}

engine::RoutineHandle AbstractBehaviour::TweenPositionZ(
    float start, float end, float time, Easing::Type ease, Easing::UpdateHandler onUpdateCallback, Callback onCompleteCallback)
{
    return TweenPosition(
        Nullable3({}, {}, start), Nullable3({}, {}, end), time, ease, std::move(onUpdateCallback), std::move(onCompleteCallback));
}

// Same scheme as TweenPositionX, but routed through the local version, so the numbers are relative
// to the parent.
engine::RoutineHandle AbstractBehaviour::TweenLocalPositionX(
    float start, float end, float time, Easing::Type ease, Easing::UpdateHandler onUpdateCallback, Callback onCompleteCallback)
{
    return TweenLocalPosition(
        Nullable3(start, {}, {}), Nullable3(end, {}, {}), time, ease, std::move(onUpdateCallback), std::move(onCompleteCallback));
}

engine::RoutineHandle AbstractBehaviour::TweenLocalPositionY(
    float start, float end, float time, Easing::Type ease, Easing::UpdateHandler onUpdateCallback, Callback onCompleteCallback)
{
    return TweenLocalPosition(
        Nullable3({}, start, {}), Nullable3({}, end, {}), time, ease, std::move(onUpdateCallback), std::move(onCompleteCallback));
}

engine::RoutineHandle AbstractBehaviour::TweenLocalPositionZ(
    float start, float end, float time, Easing::Type ease, Easing::UpdateHandler onUpdateCallback, Callback onCompleteCallback)
{
    return TweenLocalPosition(
        Nullable3({}, {}, start), Nullable3({}, {}, end), time, ease, std::move(onUpdateCallback), std::move(onCompleteCallback));
}

// Takes whole orientations, so no axis can be left out; the Euler versions serve for that.
// Quaternions also cannot tell a full turn from none, as both ends describe the same orientation.
engine::RoutineHandle AbstractBehaviour::TweenRotation(const glm::quat& start, const glm::quat& end, float time, Easing::Type ease,
    Easing::UpdateHandler onUpdateCallback, Callback onCompleteCallback)
{
    return Easing::TweenRotation(gameObject(), start, end, time, ease, std::move(onUpdateCallback), std::move(onCompleteCallback),
        _timeLayer, _ignoreGlobalTime, this);
}

engine::RoutineHandle AbstractBehaviour::TweenLocalRotation(const glm::quat& start, const glm::quat& end, float time, Easing::Type ease,
    Easing::UpdateHandler onUpdateCallback, Callback onCompleteCallback)
{
    return Easing::TweenLocalRotation(gameObject(), start, end, time, ease, std::move(onUpdateCallback), std::move(onCompleteCallback),
        _timeLayer, _ignoreGlobalTime, this);
}

engine::RoutineHandle AbstractBehaviour::TweenEulerAngles(const Nullable3& start, const Nullable3& end, float time, Easing::Type ease,
    Easing::UpdateHandler onUpdateCallback, Callback onCompleteCallback)
{
    return Easing::TweenEulerAngles(gameObject(), start, end, time, ease, std::move(onUpdateCallback), std::move(onCompleteCallback),
        _timeLayer, _ignoreGlobalTime, this);
}

engine::RoutineHandle AbstractBehaviour::TweenLocalEulerAngles(const Nullable3& start, const Nullable3& end, float time, Easing::Type ease,
    Easing::UpdateHandler onUpdateCallback, Callback onCompleteCallback)
{
    return Easing::TweenLocalEulerAngles(gameObject(), start, end, time, ease, std::move(onUpdateCallback), std::move(onCompleteCallback),
        _timeLayer, _ignoreGlobalTime, this);
}

// Turns around z, the axis that points out of the xy plane. The x and y angles stay empty, so a
// tilt around them is not given a target.
engine::RoutineHandle AbstractBehaviour::TweenRotation2D(
    float start, float end, float time, Easing::Type ease, Easing::UpdateHandler onUpdateCallback, Callback onCompleteCallback)
{
    return TweenEulerAngles(
        Nullable3({}, {}, start), Nullable3({}, {}, end), time, ease, std::move(onUpdateCallback), std::move(onCompleteCallback));
}

// The local counterpart of TweenRotation2D, with the angle measured against the parent.
engine::RoutineHandle AbstractBehaviour::TweenLocalRotation2D(
    float start, float end, float time, Easing::Type ease, Easing::UpdateHandler onUpdateCallback, Callback onCompleteCallback)
{
    return TweenLocalEulerAngles(
        Nullable3({}, {}, start), Nullable3({}, {}, end), time, ease, std::move(onUpdateCallback), std::move(onCompleteCallback));
}

// Takes optional axes like the position tweens, so a stretch along one axis can be requested by
// filling only that one.
engine::RoutineHandle AbstractBehaviour::TweenScale(const Nullable3& start, const Nullable3& end, float time, Easing::Type ease,
    Easing::UpdateHandler onUpdateCallback, Callback onCompleteCallback)
{
    return Easing::TweenScale(gameObject(), start, end, time, ease, std::move(onUpdateCallback), std::move(onCompleteCallback), _timeLayer,
        _ignoreGlobalTime, this);
}

// Subclasses call this before visiting their own fields, which keeps the clock settings of every
// behaviour visited.
void AbstractBehaviour::Fields(engine::FieldVisitor& visitor)
{
    engine::Component::Fields(visitor);
    visitor.Field("_ignoreGlobalTime", _ignoreGlobalTime);
    visitor.Field("_timeLayer", _timeLayer);
}

std::string AbstractBehaviour::WithoutClone(std::string name)
{
    static constexpr std::string_view CLONE = "(Clone)";
    // Searches from the start after each removal, since erasing can join the pieces around it:
    // "(Clo(Clone)ne)" first becomes "(Clone)" and then an empty string. Each pass shortens the
    // name, so the loop ends. Only the marker itself goes; a space in front of it stays.
    for (auto at = name.find(CLONE); at != std::string::npos; at = name.find(CLONE))
        name.erase(at, CLONE.size());
    return name;
}
