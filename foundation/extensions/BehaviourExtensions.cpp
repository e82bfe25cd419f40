/*
 * Starts tweens for a component by filling in the arguments Easing needs and passing the call on;
 * no interpolation happens here. For plain values, an AbstractBehaviour supplies its own time
 * layer and ignore-global-time flag, while a plain Component needs them from the caller. The
 * transform tweens also pass the component's game object as the target. The component itself goes
 * along as the last argument, and the handle from Easing is returned unchanged.
 */
#include "foundation/extensions/BehaviourExtensions.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "foundation/time/AbstractBehaviour.h"

// TimeLayer and IgnoreGlobalTime are evaluated once, at the call, so the tween receives the
// behaviour's settings as they are at its start. The handlers are taken by value and moved on,
// which avoids a second copy of whatever they capture.
engine::RoutineHandle BehaviourExtensions::TweenValue(AbstractBehaviour& behaviour, float start, float end, float time, Easing::Type ease,
    Easing::UpdateHandler update, Easing::CompleteHandler complete)
{
    return Easing::TweenValue(
        start, end, time, ease, std::move(update), std::move(complete), behaviour.TimeLayer(), behaviour.IgnoreGlobalTime(), &behaviour);
}

// The parameter order differs from that of Easing: here complete comes last, after the timing
// arguments, while Easing takes it right after update. Keep the two orders apart when adding a
// parameter.
engine::RoutineHandle BehaviourExtensions::TweenValue(engine::Component& component, float start, float end, float time, Easing::Type ease,
    Easing::UpdateHandler update, TimeManager::Layer timeLayer, bool ignoreGlobalTime, Easing::CompleteHandler complete)
{
    return Easing::TweenValue(start, end, time, ease, std::move(update), std::move(complete), timeLayer, ignoreGlobalTime, &component);
}

// The update handler is the Vector2 kind, so both axes arrive in one call and share one easing
// curve; two separate float tweens would need two routines.
engine::RoutineHandle BehaviourExtensions::TweenVector2(AbstractBehaviour& behaviour, const glm::vec2& start, const glm::vec2& end,
    float time, Easing::Type ease, Easing::UpdateHandlerVector2 update, Easing::CompleteHandler complete)
{
    return Easing::TweenVector2(
        start, end, time, ease, std::move(update), std::move(complete), behaviour.TimeLayer(), behaviour.IgnoreGlobalTime(), &behaviour);
}

// Uses the caller's layer and flag even when the component happens to be an AbstractBehaviour,
// because nothing is read from the component here.
engine::RoutineHandle BehaviourExtensions::TweenVector2(engine::Component& component, const glm::vec2& start, const glm::vec2& end,
    float time, Easing::Type ease, Easing::UpdateHandlerVector2 update, TimeManager::Layer timeLayer, bool ignoreGlobalTime,
    Easing::CompleteHandler complete)
{
    return Easing::TweenVector2(start, end, time, ease, std::move(update), std::move(complete), timeLayer, ignoreGlobalTime, &component);
}

// Follows the Vector2 form with the behaviour's own timing; the values go to the handler and no
// transform is touched.
engine::RoutineHandle BehaviourExtensions::TweenVector3(AbstractBehaviour& behaviour, const glm::vec3& start, const glm::vec3& end,
    float time, Easing::Type ease, Easing::UpdateHandlerVector3 update, Easing::CompleteHandler complete)
{
    return Easing::TweenVector3(
        start, end, time, ease, std::move(update), std::move(complete), behaviour.TimeLayer(), behaviour.IgnoreGlobalTime(), &behaviour);
}

// Takes its timing from the caller, and suits a Vector3 that is not a transform property, since
// the result reaches only the update handler.
engine::RoutineHandle BehaviourExtensions::TweenVector3(engine::Component& component, const glm::vec3& start, const glm::vec3& end,
    float time, Easing::Type ease, Easing::UpdateHandlerVector3 update, TimeManager::Layer timeLayer, bool ignoreGlobalTime,
    Easing::CompleteHandler complete)
{
    return Easing::TweenVector3(start, end, time, ease, std::move(update), std::move(complete), timeLayer, ignoreGlobalTime, &component);
}

// Start and end stay quaternions all the way to Easing, with no detour through Euler angles on
// this side.
engine::RoutineHandle BehaviourExtensions::TweenQuaternion(AbstractBehaviour& behaviour, const glm::quat& start, const glm::quat& end,
    float time, Easing::Type ease, Easing::UpdateHandlerQuaternion update, Easing::CompleteHandler complete)
{
    return Easing::TweenQuaternion(
        start, end, time, ease, std::move(update), std::move(complete), behaviour.TimeLayer(), behaviour.IgnoreGlobalTime(), &behaviour);
}

// The quaternion form with explicit timing; to turn the component's own object, TweenRotation and
// TweenLocalRotation need no update handler.
engine::RoutineHandle BehaviourExtensions::TweenQuaternion(engine::Component& component, const glm::quat& start, const glm::quat& end,
    float time, Easing::Type ease, Easing::UpdateHandlerQuaternion update, TimeManager::Layer timeLayer, bool ignoreGlobalTime,
    Easing::CompleteHandler complete)
{
    return Easing::TweenQuaternion(start, end, time, ease, std::move(update), std::move(complete), timeLayer, ignoreGlobalTime, &component);
}

// The target is the component's own object, so the update handler is an extra and may be left
// empty. Start and end are passed on as Nullable3 untouched, which leaves their reading to Easing.
// Both handlers stand after the timing arguments here but before them in the Easing call.
engine::RoutineHandle BehaviourExtensions::TweenPosition(engine::Component& component, const Nullable3& start, const Nullable3& end,
    float time, Easing::Type ease, TimeManager::Layer timeLayer, bool ignoreGlobalTime, Easing::UpdateHandler update,
    Easing::CompleteHandler complete)
{
    return Easing::TweenPosition(
        component.gameObject(), start, end, time, ease, std::move(update), std::move(complete), timeLayer, ignoreGlobalTime, &component);
}

// Differs from TweenPosition in the Easing function alone. Values meant for one must not be handed
// to the other when the object has a parent that is moved, turned or scaled.
engine::RoutineHandle BehaviourExtensions::TweenLocalPosition(engine::Component& component, const Nullable3& start, const Nullable3& end,
    float time, Easing::Type ease, TimeManager::Layer timeLayer, bool ignoreGlobalTime, Easing::UpdateHandler update,
    Easing::CompleteHandler complete)
{
    return Easing::TweenLocalPosition(
        component.gameObject(), start, end, time, ease, std::move(update), std::move(complete), timeLayer, ignoreGlobalTime, &component);
}

// The angles go on as given, without wrapping or conversion here.
engine::RoutineHandle BehaviourExtensions::TweenEulerAngles(engine::Component& component, const Nullable3& start, const Nullable3& end,
    float time, Easing::Type ease, TimeManager::Layer timeLayer, bool ignoreGlobalTime, Easing::UpdateHandler update,
    Easing::CompleteHandler complete)
{
    return Easing::TweenEulerAngles(
        component.gameObject(), start, end, time, ease, std::move(update), std::move(complete), timeLayer, ignoreGlobalTime, &component);
}

// Uses the local counterpart of TweenEulerAngles, with the same argument order and the same
// optional handlers.
engine::RoutineHandle BehaviourExtensions::TweenLocalEulerAngles(engine::Component& component, const Nullable3& start, const Nullable3& end,
    float time, Easing::Type ease, TimeManager::Layer timeLayer, bool ignoreGlobalTime, Easing::UpdateHandler update,
    Easing::CompleteHandler complete)
{
    return Easing::TweenLocalEulerAngles(
        component.gameObject(), start, end, time, ease, std::move(update), std::move(complete), timeLayer, ignoreGlobalTime, &component);
}

// Scale has a single form, without the world and local pair that position and rotation have.
engine::RoutineHandle BehaviourExtensions::TweenScale(engine::Component& component, const Nullable3& start, const Nullable3& end,
    float time, Easing::Type ease, TimeManager::Layer timeLayer, bool ignoreGlobalTime, Easing::UpdateHandler update,
    Easing::CompleteHandler complete)
{
    return Easing::TweenScale(
        component.gameObject(), start, end, time, ease, std::move(update), std::move(complete), timeLayer, ignoreGlobalTime, &component);
}

// Both ends are plain quaternions instead of Nullable3, so the caller must supply a full start and
// a full end.
engine::RoutineHandle BehaviourExtensions::TweenRotation(engine::Component& component, const glm::quat& start, const glm::quat& end,
    float time, Easing::Type ease, TimeManager::Layer timeLayer, bool ignoreGlobalTime, Easing::UpdateHandler update,
    Easing::CompleteHandler complete)
{
    return Easing::TweenRotation(
        component.gameObject(), start, end, time, ease, std::move(update), std::move(complete), timeLayer, ignoreGlobalTime, &component);
}

// Pairs with TweenRotation as TweenLocalPosition does with TweenPosition: same arguments, but
// handed to the local Easing function.
engine::RoutineHandle BehaviourExtensions::TweenLocalRotation(engine::Component& component, const glm::quat& start, const glm::quat& end,
    float time, Easing::Type ease, TimeManager::Layer timeLayer, bool ignoreGlobalTime, Easing::UpdateHandler update,
    Easing::CompleteHandler complete)
{
    return Easing::TweenLocalRotation(
        component.gameObject(), start, end, time, ease, std::move(update), std::move(complete), timeLayer, ignoreGlobalTime, &component);
}
