#pragma once

#include "engine/core/Forward.h"
#include "engine/core/Routine.h"
#include "foundation/extensions/Layers.h"
#include "foundation/extensions/PlaneAxis.h"
#include "foundation/math/Nullable3.h"
#include "foundation/math/Plane.h"
#include "foundation/time/TimeManager.h"
#include "foundation/tween/Easing.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <optional>

// Operations on transforms: resets, partial sets and adds, 2D look-at, clearing children, layers,
// and tweens that run on the hidden tween runner. An absent axis keeps its current value.
class TransformExtensions {
public:
    using Axis = std::optional<float>;

    static void ResetPosition(engine::Transform& transform);
    static void ResetLocalPosition(engine::Transform& transform);
    static void ResetRotation(engine::Transform& transform);
    static void ResetLocalRotation(engine::Transform& transform);
    static void ResetScale(engine::Transform& transform);
    static void ResetTransforms(engine::Transform& transform);
    // Local position zero, local rotation identity, local scale one.
    static void ResetLocalTransforms(engine::Transform& transform);

    static void SetPosition(engine::Transform& transform, Axis x = {}, Axis y = {}, Axis z = {}, bool localSpace = false);
    static void SetLocalPosition(engine::Transform& transform, Axis x = {}, Axis y = {}, Axis z = {});
    static void SetEulerAngles(engine::Transform& transform, Axis x = {}, Axis y = {}, Axis z = {}, bool localSpace = false);
    static void SetLocalEulerAngles(engine::Transform& transform, Axis x = {}, Axis y = {}, Axis z = {});
    static void SetRotation(engine::Transform& transform, const glm::quat& rotation, bool localSpace = false);
    static void SetScale(engine::Transform& transform, Axis x = {}, Axis y = {}, Axis z = {});

    static void AddPosition(engine::Transform& transform, float x = 0, float y = 0, float z = 0, bool localSpace = false);
    static void AddLocalPosition(engine::Transform& transform, float x = 0, float y = 0, float z = 0);
    static void AddEulerAngles(engine::Transform& transform, float x = 0, float y = 0, float z = 0, bool localSpace = false);
    static void AddLocalEulerAngles(engine::Transform& transform, float x = 0, float y = 0, float z = 0);
    static void AddScale(engine::Transform& transform, float x = 0, float y = 0, float z = 0);

    // Turns the transform about z so that its x axis points at the target.
    static void LookAt2D(engine::Transform& transform, const glm::vec3& targetPosition);
    static void LookAt2D(engine::Transform& transform, const engine::Transform& target);

    // The plane through the position whose normal is right (X), up (Y) or forward (any other value).
    static Plane GetAxisPlane(const engine::Transform& transform, PlaneAxis axis);

    // Destroys the children from the last to the first (inactive ones only with includeDisabled); the
    // destruction takes effect at the end of the frame.
    static void DestroyChildren(engine::Transform& transform, bool includeDisabled = true);
    static void SetLayerRecursively(engine::Transform& transform, Layers layer);
    static void SetLayerRecursively(engine::Transform& transform, int layer);

    // Tweens of the transform's object without an owning component (they run on the tween runner).
    static engine::RoutineHandle TweenPosition(engine::Transform& transform, const Nullable3& start, const Nullable3& end, float time,
        Easing::Type ease, TimeManager::Layer timeLayer = TimeManager::Layer::Default, bool ignoreGlobalTime = false,
        Easing::UpdateHandler update = {}, Easing::CompleteHandler complete = {});
    static engine::RoutineHandle TweenLocalPosition(engine::Transform& transform, const Nullable3& start, const Nullable3& end, float time,
        Easing::Type ease, TimeManager::Layer timeLayer = TimeManager::Layer::Default, bool ignoreGlobalTime = false,
        Easing::UpdateHandler update = {}, Easing::CompleteHandler complete = {});
    static engine::RoutineHandle TweenEulerAngles(engine::Transform& transform, const Nullable3& start, const Nullable3& end, float time,
        Easing::Type ease, TimeManager::Layer timeLayer = TimeManager::Layer::Default, bool ignoreGlobalTime = false,
        Easing::UpdateHandler update = {}, Easing::CompleteHandler complete = {});
    static engine::RoutineHandle TweenLocalEulerAngles(engine::Transform& transform, const Nullable3& start, const Nullable3& end,
        float time, Easing::Type ease, TimeManager::Layer timeLayer = TimeManager::Layer::Default, bool ignoreGlobalTime = false,
        Easing::UpdateHandler update = {}, Easing::CompleteHandler complete = {});
    static engine::RoutineHandle TweenScale(engine::Transform& transform, const Nullable3& start, const Nullable3& end, float time,
        Easing::Type ease, TimeManager::Layer timeLayer = TimeManager::Layer::Default, bool ignoreGlobalTime = false,
        Easing::UpdateHandler update = {}, Easing::CompleteHandler complete = {});
    static engine::RoutineHandle TweenRotation(engine::Transform& transform, const glm::quat& start, const glm::quat& end, float time,
        Easing::Type ease, TimeManager::Layer timeLayer = TimeManager::Layer::Default, bool ignoreGlobalTime = false,
        Easing::UpdateHandler update = {}, Easing::CompleteHandler complete = {});
    static engine::RoutineHandle TweenLocalRotation(engine::Transform& transform, const glm::quat& start, const glm::quat& end, float time,
        Easing::Type ease, TimeManager::Layer timeLayer = TimeManager::Layer::Default, bool ignoreGlobalTime = false,
        Easing::UpdateHandler update = {}, Easing::CompleteHandler complete = {});
};
