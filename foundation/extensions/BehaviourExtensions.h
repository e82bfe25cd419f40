/*
 * Declares two families of tween starters. Value tweens hand their result to an update handler
 * that the caller must supply, and have one overload with the behaviour's timing and one with
 * explicit timing. Transform tweens act on the component's own object, take explicit timing and
 * leave both handlers optional. Every starter takes its component by reference and returns a
 * routine handle.
 */
#pragma once

#include "foundation/math/Nullable3.h"
#include "foundation/time/TimeManager.h"
#include "foundation/tween/Easing.h"

#include "engine/core/Forward.h"

#include <glm/gtc/quaternion.hpp>

// A forward declaration is enough, since the class is used here only by reference; the source file
// includes the full definition to read its timing.
class AbstractBehaviour;

// Tween starters driven by a component: they end when the component's object is deactivated or
// destroyed. On an AbstractBehaviour they use its time layer and ignore-global-time flag.
class BehaviourExtensions {
public:
    // Chosen when no timing follows the update handler: TweenValue(behaviour, 0.f, 1.f, 0.5f,
    // ease, update) lands here, while adding a layer and a flag after update selects the Component
    // overload.
    static engine::RoutineHandle TweenValue(AbstractBehaviour& behaviour, float start, float end, float time, Easing::Type ease,
        Easing::UpdateHandler update, Easing::CompleteHandler complete = {});
    // The handler type must match the value type: this overload takes UpdateHandlerVector2, not
    // the float handler.
    static engine::RoutineHandle TweenVector2(AbstractBehaviour& behaviour, const glm::vec2& start, const glm::vec2& end, float time,
        Easing::Type ease, Easing::UpdateHandlerVector2 update, Easing::CompleteHandler complete = {});
    // Both ends are full vectors, unlike the Nullable3 ends of the transform tweens.
    static engine::RoutineHandle TweenVector3(AbstractBehaviour& behaviour, const glm::vec3& start, const glm::vec3& end, float time,
        Easing::Type ease, Easing::UpdateHandlerVector3 update, Easing::CompleteHandler complete = {});
    // Hands the rotation to the handler and leaves applying it to the caller.
    static engine::RoutineHandle TweenQuaternion(AbstractBehaviour& behaviour, const glm::quat& start, const glm::quat& end, float time,
        Easing::Type ease, Easing::UpdateHandlerQuaternion update, Easing::CompleteHandler complete = {});

    // The layer and the flag have no defaults, so a call on a plain component that leaves them out
    // fails to compile instead of running on an unintended layer.
    static engine::RoutineHandle TweenValue(engine::Component& component, float start, float end, float time, Easing::Type ease,
        Easing::UpdateHandler update, TimeManager::Layer timeLayer, bool ignoreGlobalTime, Easing::CompleteHandler complete = {});
    // The timing arguments sit between the two handlers, so a completion handler cannot be given
    // without them.
    static engine::RoutineHandle TweenVector2(engine::Component& component, const glm::vec2& start, const glm::vec2& end, float time,
        Easing::Type ease, Easing::UpdateHandlerVector2 update, TimeManager::Layer timeLayer, bool ignoreGlobalTime,
        Easing::CompleteHandler complete = {});
    // Suits a behaviour as well when its own timing should not apply to this one tween.
    static engine::RoutineHandle TweenVector3(engine::Component& component, const glm::vec3& start, const glm::vec3& end, float time,
        Easing::Type ease, Easing::UpdateHandlerVector3 update, TimeManager::Layer timeLayer, bool ignoreGlobalTime,
        Easing::CompleteHandler complete = {});
    // Needs an update handler, because no target object is involved.
    static engine::RoutineHandle TweenQuaternion(engine::Component& component, const glm::quat& start, const glm::quat& end, float time,
        Easing::Type ease, Easing::UpdateHandlerQuaternion update, TimeManager::Layer timeLayer, bool ignoreGlobalTime,
        Easing::CompleteHandler complete = {});

    // Tweens of the component's own transform.
    static engine::RoutineHandle TweenPosition(engine::Component& component, const Nullable3& start, const Nullable3& end, float time,
        Easing::Type ease, TimeManager::Layer timeLayer, bool ignoreGlobalTime, Easing::UpdateHandler update = {},
        Easing::CompleteHandler complete = {});
    // Here and in the other transform tweens the handlers come last, so a caller who needs just
    // the movement can stop after ignoreGlobalTime.
    static engine::RoutineHandle TweenLocalPosition(engine::Component& component, const Nullable3& start, const Nullable3& end, float time,
        Easing::Type ease, TimeManager::Layer timeLayer, bool ignoreGlobalTime, Easing::UpdateHandler update = {},
        Easing::CompleteHandler complete = {});
    // A completion handler alone still needs a placeholder for update, such as {}, because update
    // comes first.
    static engine::RoutineHandle TweenEulerAngles(engine::Component& component, const Nullable3& start, const Nullable3& end, float time,
        Easing::Type ease, TimeManager::Layer timeLayer, bool ignoreGlobalTime, Easing::UpdateHandler update = {},
        Easing::CompleteHandler complete = {});
    // The update handler is the plain float kind, as in the other transform tweens, whatever the
    // type of the property.
    static engine::RoutineHandle TweenLocalEulerAngles(engine::Component& component, const Nullable3& start, const Nullable3& end,
        float time, Easing::Type ease, TimeManager::Layer timeLayer, bool ignoreGlobalTime, Easing::UpdateHandler update = {},
        Easing::CompleteHandler complete = {});
    // Takes Nullable3 ends like the position and angle tweens.
    static engine::RoutineHandle TweenScale(engine::Component& component, const Nullable3& start, const Nullable3& end, float time,
        Easing::Type ease, TimeManager::Layer timeLayer, bool ignoreGlobalTime, Easing::UpdateHandler update = {},
        Easing::CompleteHandler complete = {});
    // Takes quaternions, where TweenEulerAngles takes angles; choose by the form in which the
    // rotation is known.
    static engine::RoutineHandle TweenRotation(engine::Component& component, const glm::quat& start, const glm::quat& end, float time,
        Easing::Type ease, TimeManager::Layer timeLayer, bool ignoreGlobalTime, Easing::UpdateHandler update = {},
        Easing::CompleteHandler complete = {});
    // Local counterpart of TweenRotation, with an identical parameter list, so swapping one for
    // the other compiles without complaint.
    static engine::RoutineHandle TweenLocalRotation(engine::Component& component, const glm::quat& start, const glm::quat& end, float time,
        Easing::Type ease, TimeManager::Layer timeLayer, bool ignoreGlobalTime, Easing::UpdateHandler update = {},
        Easing::CompleteHandler complete = {});
};
