/*
 * Runs eased changes over time as engine routines, one frame per step. The public Tween functions
 * build a routine and start it on a component chosen by Driver: the given owner, or a shared
 * hidden object when there is no usable owner. Value tweens only report to a callback, while
 * transform and rotation tweens write to a game object and stop quietly once it is gone. Each
 * routine that runs through finishes by applying the exact end value, waits one more frame and
 * then calls the completion handler.
 */
#include "foundation/tween/Easing.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunLocal.h"
#include "engine/core/Transform.h"
#include "foundation/core/SceneObjectHelper.h"

#include <optional>

namespace {

using Layer = TimeManager::Layer;
using Type = Easing::Type;

enum class TransformChannel { Position, LocalPosition, EulerAngles, LocalEulerAngles, Scale };

// Pairs with Write: a channel must map to the same property in both, or the axes a tween leaves
// alone would be overwritten with another property's values.
glm::vec3 Read(const engine::Transform& transform, TransformChannel channel)
{
    switch (channel) {
    case TransformChannel::Position: return transform.position();
    case TransformChannel::LocalPosition: return transform.localPosition();
    case TransformChannel::EulerAngles: return transform.eulerAngles();
    case TransformChannel::LocalEulerAngles: return transform.localEulerAngles();
    case TransformChannel::Scale: return transform.localScale();
    }
    return {};
}

void Write(engine::Transform& transform, TransformChannel channel, const glm::vec3& value)
{
    switch (channel) {
    case TransformChannel::Position: transform.SetPosition(value); break;
    case TransformChannel::LocalPosition: transform.SetLocalPosition(value); break;
    case TransformChannel::EulerAngles: transform.SetEulerAngles(value); break;
    case TransformChannel::LocalEulerAngles: transform.SetLocalEulerAngles(value); break;
    case TransformChannel::Scale: transform.SetLocalScale(value); break;
    }
}

// Writes the given axes of `axes` into the channel, keeping the others.
void WriteAxes(engine::Transform& transform, TransformChannel channel, const Nullable3& axes)
{
    // The channel is read again on each call, so changes made by other code to the axes left out
    // survive the tween.
    Write(transform, channel, axes.Apply(Read(transform, channel)));
}

std::optional<float> EaseAxis(Type ease, std::optional<float> startAxis, std::optional<float> endAxis, float progress)
{
    // An axis is eased only when both ends are given. With start (0, none, none) and end (10, 5,
    // none), x runs from 0 to 10, y jumps to 5 at the finish and z is left alone.
    if (startAxis && endAxis)
        return Easing::Ease(ease, *startAxis, *endAxis, progress);
    return std::nullopt;
}

// Shared by the float, vector and quaternion tweens. Start, end and the handlers are taken by
// value because the routine outlives the call that created it, and references to the caller's
// variables would dangle after the first suspension.
template<typename Value, typename EaseFunction, typename Update>
engine::Routine ValueRoutine(Value start, Value end, float time, Type ease, EaseFunction easeFunction, Update update,
    Easing::CompleteHandler complete, Layer layer, bool ignoreGlobalTime)
{
    float t = 0.f;
    // A time of zero or less skips the loop, and with it the division by time, and goes straight
    // to the end value.
    while (t < time) {
        // The update comes before the time step, so the first one is at progress 0. With a time of
        // 1 and steps of 0.4, updates come at 0, 0.4 and 0.8, then the end value follows.
        if (update)
            update(easeFunction(ease, start, end, t / time));
        // While the layer's delta is zero, the routine keeps repeating the same progress and does
        // not complete.
        t += TimeManager::Delta.GetDelta(layer, ignoreGlobalTime);
        co_await engine::WaitFrame {};
    }
    // The last step usually overshoots the time, and some curves do not land exactly on the end,
    // so the end is passed on directly.
    if (update)
        update(end);
    co_await engine::WaitFrame {};
    if (complete)
        complete();
}

// The target is held as a Ref and tested again after the waits inside the loop, since it can be
// destroyed between frames. A tween that loses its target there ends without the final write or
// the completion call.
engine::Routine TransformRoutine(engine::Ref<engine::GameObject> target, TransformChannel channel, Nullable3 start, Nullable3 end,
    float time, Type ease, Easing::UpdateHandler update, Easing::CompleteHandler complete, Layer layer, bool ignoreGlobalTime)
{
    if (!target)
        co_return;
    // Needed for axes that have a start but no end: the loop leaves them out, so this is the only
    // place they are set.
    WriteAxes(target->transform(), channel, start);
    float t = 0.f;
    while (t < time) {
        if (!target)
            co_return;
        float progress = t / time;
        // Each frame is computed from the fixed start and end, not from the current transform, so
        // errors do not build up. Euler angles are eased as plain numbers: 350 to 10 turns back
        // through 180.
        Nullable3 eased(
            EaseAxis(ease, start.x, end.x, progress), EaseAxis(ease, start.y, end.y, progress), EaseAxis(ease, start.z, end.z, progress));
        WriteAxes(target->transform(), channel, eased);
        // The handler gets the raw fraction of time passed, not the eased value.
        if (update)
            update(progress);
        t += TimeManager::Delta.GetDelta(layer, ignoreGlobalTime);
        co_await engine::WaitFrame {};
    }
    if (!target)
        co_return;
    // Also the only write for axes that have an end but no start.
    WriteAxes(target->transform(), channel, end);
    if (update)
        update(1.f);
    co_await engine::WaitFrame {};
    // The target is not tested after this last wait, so the handler must not assume that it still
    // exists.
    if (complete)
        complete();
}

engine::Routine RotationRoutine(engine::Ref<engine::GameObject> target, bool local, glm::quat start, glm::quat end, float time, Type ease,
    Easing::UpdateHandler update, Easing::CompleteHandler complete, Layer layer, bool ignoreGlobalTime)
{
    // Captures by reference are valid across the waits because the parameters live in the
    // routine's own frame. The lambda does not test the target, so each call has to follow a test
    // made since the last wait.
    auto apply = [&](const glm::quat& rotation) {
        if (local)
            target->transform().SetLocalRotation(rotation);
        else
            target->transform().SetRotation(rotation);
    };
    if (!target)
        co_return;
    apply(start);
    float t = 0.f;
    while (t < time) {
        if (!target)
            co_return;
        float progress = t / time;
        // Blends whole rotations along the shorter arc, so unlike the Euler channels it does not
        // pass through intermediate angles axis by axis.
        apply(Easing::QuaternionEase(ease, start, end, progress));
        if (update)
            update(progress);
        t += TimeManager::Delta.GetDelta(layer, ignoreGlobalTime);
        co_await engine::WaitFrame {};
    }
    if (!target)
        co_return;
    // Writes the caller's quaternion itself in place of a blended and normalised one.
    apply(end);
    if (update)
        update(1.f);
    co_await engine::WaitFrame {};
    if (complete)
        complete();
}

// The owner when it can still run routines, else the hidden runner.
engine::Component& Driver(engine::Component* owner)
{
    // The pointer is dereferenced here, so a non-null owner must still exist, even if its
    // destruction has been requested.
    if (owner && !owner->gameObject().IsDestroyRequested())
        return *owner;
    return Easing::Runner();
}

engine::RoutineHandle StartTransformTween(engine::GameObject& target, TransformChannel channel, const Nullable3& start,
    const Nullable3& end, float time, Type ease, Easing::UpdateHandler update, Easing::CompleteHandler complete, Layer layer,
    bool ignoreGlobalTime, engine::Component* owner)
{
    // Wrapping the target in a Ref here is what lets the routine notice its destruction later; a
    // plain reference could not tell.
    return Driver(owner).StartRoutine(TransformRoutine(engine::Ref<engine::GameObject>(&target), channel, start, end, time, ease,
        std::move(update), std::move(complete), layer, ignoreGlobalTime));
}

engine::RoutineHandle StartRotationTween(engine::GameObject& target, bool local, const glm::quat& start, const glm::quat& end, float time,
    Type ease, Easing::UpdateHandler update, Easing::CompleteHandler complete, Layer layer, bool ignoreGlobalTime, engine::Component* owner)
{
    return Driver(owner).StartRoutine(RotationRoutine(engine::Ref<engine::GameObject>(&target), local, start, end, time, ease,
        std::move(update), std::move(complete), layer, ignoreGlobalTime));
}

} // namespace

engine::Component& Easing::Runner()
{
    static engine::RunLocal<std::optional<SceneObjectHelper>> _easingHelper;
    auto& helper = *_easingHelper;
    // The helper is built on first use and rebuilt when its object is no longer alive. Fetch the
    // runner for each tween and do not store the reference, because a rebuild replaces the object
    // behind it.
    if (!helper || !helper->IsAlive()) {
        helper.emplace("Easing");
        // Keeps the runner through scene loads, so tweens without an owner are not cut off by one.
        helper->DontDestroyOnLoad();
    }
    return *helper->events();
}

// Only builds the routine and does not start it, so a caller can run or await it itself.
// TweenValue is the version that starts it.
engine::Routine Easing::tweenValue_cr(float start, float end, float time, Type ease, UpdateHandler update, CompleteHandler complete,
    TimeManager::Layer timeLayer, bool ignoreGlobalTime)
{
    return ValueRoutine(start, end, time, ease, &Easing::Ease, std::move(update), std::move(complete), timeLayer, ignoreGlobalTime);
}

engine::RoutineHandle Easing::TweenValue(float start, float end, float time, Type ease, UpdateHandler update, CompleteHandler complete,
    TimeManager::Layer timeLayer, bool ignoreGlobalTime, engine::Component* owner)
{
    return Driver(owner).StartRoutine(
        tweenValue_cr(start, end, time, ease, std::move(update), std::move(complete), timeLayer, ignoreGlobalTime));
}

engine::RoutineHandle Easing::TweenVector2(const glm::vec2& start, const glm::vec2& end, float time, Type ease, UpdateHandlerVector2 update,
    CompleteHandler complete, TimeManager::Layer timeLayer, bool ignoreGlobalTime, engine::Component* owner)
{
    return Driver(owner).StartRoutine(
        ValueRoutine(start, end, time, ease, &Easing::Vector2Ease, std::move(update), std::move(complete), timeLayer, ignoreGlobalTime));
}

engine::RoutineHandle Easing::TweenVector3(const glm::vec3& start, const glm::vec3& end, float time, Type ease, UpdateHandlerVector3 update,
    CompleteHandler complete, TimeManager::Layer timeLayer, bool ignoreGlobalTime, engine::Component* owner)
{
    return Driver(owner).StartRoutine(
        ValueRoutine(start, end, time, ease, &Easing::Vector3Ease, std::move(update), std::move(complete), timeLayer, ignoreGlobalTime));
}

// Updates deliver normalised blends, but the last one is the end quaternion as given; its sign may
// be opposite to the previous update's, though the rotation is the same.
engine::RoutineHandle Easing::TweenQuaternion(const glm::quat& start, const glm::quat& end, float time, Type ease,
    UpdateHandlerQuaternion update, CompleteHandler complete, TimeManager::Layer timeLayer, bool ignoreGlobalTime, engine::Component* owner)
{
    return Driver(owner).StartRoutine(
        ValueRoutine(start, end, time, ease, &Easing::QuaternionEase, std::move(update), std::move(complete), timeLayer, ignoreGlobalTime));
}

engine::RoutineHandle Easing::TweenPosition(engine::GameObject& target, const Nullable3& start, const Nullable3& end, float time, Type ease,
    UpdateHandler update, CompleteHandler complete, TimeManager::Layer timeLayer, bool ignoreGlobalTime, engine::Component* owner)
{
    return StartTransformTween(target, TransformChannel::Position, start, end, time, ease, std::move(update), std::move(complete),
        timeLayer, ignoreGlobalTime, owner);
}

engine::RoutineHandle Easing::TweenLocalPosition(engine::GameObject& target, const Nullable3& start, const Nullable3& end, float time,
    Type ease, UpdateHandler update, CompleteHandler complete, TimeManager::Layer timeLayer, bool ignoreGlobalTime,
    engine::Component* owner)
{
    return StartTransformTween(target, TransformChannel::LocalPosition, start, end, time, ease, std::move(update), std::move(complete),
        timeLayer, ignoreGlobalTime, owner);
}

engine::RoutineHandle Easing::TweenEulerAngles(engine::GameObject& target, const Nullable3& start, const Nullable3& end, float time,
    Type ease, UpdateHandler update, CompleteHandler complete, TimeManager::Layer timeLayer, bool ignoreGlobalTime,
    engine::Component* owner)
{
    return StartTransformTween(target, TransformChannel::EulerAngles, start, end, time, ease, std::move(update), std::move(complete),
        timeLayer, ignoreGlobalTime, owner);
}

engine::RoutineHandle Easing::TweenLocalEulerAngles(engine::GameObject& target, const Nullable3& start, const Nullable3& end, float time,
    Type ease, UpdateHandler update, CompleteHandler complete, TimeManager::Layer timeLayer, bool ignoreGlobalTime,
    engine::Component* owner)
{
    return StartTransformTween(target, TransformChannel::LocalEulerAngles, start, end, time, ease, std::move(update), std::move(complete),
        timeLayer, ignoreGlobalTime, owner);
}

// Works on the local scale; there is no world counterpart among the channels.
engine::RoutineHandle Easing::TweenScale(engine::GameObject& target, const Nullable3& start, const Nullable3& end, float time, Type ease,
    UpdateHandler update, CompleteHandler complete, TimeManager::Layer timeLayer, bool ignoreGlobalTime, engine::Component* owner)
{
    return StartTransformTween(target, TransformChannel::Scale, start, end, time, ease, std::move(update), std::move(complete), timeLayer,
        ignoreGlobalTime, owner);
}

// The false selects world rotation; TweenLocalRotation passes true to the same helper.
engine::RoutineHandle Easing::TweenRotation(engine::GameObject& target, const glm::quat& start, const glm::quat& end, float time, Type ease,
    UpdateHandler update, CompleteHandler complete, TimeManager::Layer timeLayer, bool ignoreGlobalTime, engine::Component* owner)
{
    return StartRotationTween(
        target, false, start, end, time, ease, std::move(update), std::move(complete), timeLayer, ignoreGlobalTime, owner);
}

engine::RoutineHandle Easing::TweenLocalRotation(engine::GameObject& target, const glm::quat& start, const glm::quat& end, float time,
    Type ease, UpdateHandler update, CompleteHandler complete, TimeManager::Layer timeLayer, bool ignoreGlobalTime,
    engine::Component* owner)
{
    return StartRotationTween(
        target, true, start, end, time, ease, std::move(update), std::move(complete), timeLayer, ignoreGlobalTime, owner);
}
