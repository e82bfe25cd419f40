/*
 * Resets, sets, adds to and tweens the parts of a transform through the transform's own setters.
 * Calls with a localSpace flag either use the local value or work on the world one. Partial sets
 * share With, which fills the axes left out from the current value. Layer calls pass to
 * SceneObjectExtensions, which in turn clears children through this class, and the tweens only
 * forward to Easing with the transform's object.
 */
#include "foundation/extensions/TransformExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/extensions/SceneObjectExtensions.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <numbers>

namespace {

// An empty axis keeps the component of `value`: (1, 2, 3) with only y = 5 gives (1, 5, 3).
glm::vec3 With(glm::vec3 value, std::optional<float> x, std::optional<float> y, std::optional<float> z)
{
    return Nullable3(x, y, z).Apply(value);
}

} // namespace

void TransformExtensions::ResetPosition(engine::Transform& transform) { transform.SetPosition(glm::vec3(0.f)); }

void TransformExtensions::ResetLocalPosition(engine::Transform& transform) { transform.SetLocalPosition(glm::vec3(0.f)); }

void TransformExtensions::ResetRotation(engine::Transform& transform) { transform.SetEulerAngles(glm::vec3(0.f)); }

void TransformExtensions::ResetLocalRotation(engine::Transform& transform) { transform.SetLocalEulerAngles(glm::vec3(0.f)); }

void TransformExtensions::ResetScale(engine::Transform& transform) { transform.SetLocalScale(glm::vec3(1.f)); }

// Position and rotation are reset in world space, but the scale is the local one, so a scaled
// parent still shows in the object's size.
void TransformExtensions::ResetTransforms(engine::Transform& transform)
{
    ResetPosition(transform);
    ResetRotation(transform);
    ResetScale(transform);
}

// Under a parent this differs from ResetTransforms: the object takes on the parent's origin and
// orientation rather than the world's.
void TransformExtensions::ResetLocalTransforms(engine::Transform& transform)
{
    ResetLocalPosition(transform);
    ResetLocalRotation(transform);
    ResetScale(transform);
}

// The current value has to be read in the same space as it is written, or the axes left out would
// jump when the object has a parent.
void TransformExtensions::SetPosition(engine::Transform& transform, Axis x, Axis y, Axis z, bool localSpace)
{
    if (localSpace)
        SetLocalPosition(transform, x, y, z);
    else
        transform.SetPosition(With(transform.position(), x, y, z));
}

void TransformExtensions::SetLocalPosition(engine::Transform& transform, Axis x, Axis y, Axis z)
{
    transform.SetLocalPosition(With(transform.localPosition(), x, y, z));
}

void TransformExtensions::SetEulerAngles(engine::Transform& transform, Axis x, Axis y, Axis z, bool localSpace)
{
    if (localSpace)
        SetLocalEulerAngles(transform, x, y, z);
    else
        transform.SetEulerAngles(With(transform.eulerAngles(), x, y, z));
}

void TransformExtensions::SetLocalEulerAngles(engine::Transform& transform, Axis x, Axis y, Axis z)
{
    transform.SetLocalEulerAngles(With(transform.localEulerAngles(), x, y, z));
}

// A quaternion has no separate axes to leave out, so this replaces the whole rotation, unlike
// SetEulerAngles.
void TransformExtensions::SetRotation(engine::Transform& transform, const glm::quat& rotation, bool localSpace)
{
    if (localSpace)
        transform.SetLocalRotation(rotation);
    else
        transform.SetRotation(rotation);
}

void TransformExtensions::SetScale(engine::Transform& transform, Axis x, Axis y, Axis z)
{
    transform.SetLocalScale(With(transform.localScale(), x, y, z));
}

// The offset runs along the world axes, or with localSpace along the parent's, not along the
// object's own turned axes.
void TransformExtensions::AddPosition(engine::Transform& transform, float x, float y, float z, bool localSpace)
{
    if (localSpace)
        AddLocalPosition(transform, x, y, z);
    else
        transform.SetPosition(transform.position() + glm::vec3(x, y, z));
}

void TransformExtensions::AddLocalPosition(engine::Transform& transform, float x, float y, float z)
{
    transform.SetLocalPosition(transform.localPosition() + glm::vec3(x, y, z));
}

// Adds to the three angles separately and sets the rotation from the sums, which isn't the same as
// turning further about the object's current axes.
void TransformExtensions::AddEulerAngles(engine::Transform& transform, float x, float y, float z, bool localSpace)
{
    if (localSpace)
        AddLocalEulerAngles(transform, x, y, z);
    else
        transform.SetEulerAngles(transform.eulerAngles() + glm::vec3(x, y, z));
}

void TransformExtensions::AddLocalEulerAngles(engine::Transform& transform, float x, float y, float z)
{
    transform.SetLocalEulerAngles(transform.localEulerAngles() + glm::vec3(x, y, z));
}

// Adds rather than multiplies: a scale of (2, 2, 2) with x = 1 becomes (3, 2, 2), and the default
// zeros change nothing.
void TransformExtensions::AddScale(engine::Transform& transform, float x, float y, float z)
{
    transform.SetLocalScale(transform.localScale() + glm::vec3(x, y, z));
}

// Sets the whole world rotation, so an earlier turn about x or y is lost.
void TransformExtensions::LookAt2D(engine::Transform& transform, const glm::vec3& targetPosition)
{
    glm::vec3 offset = targetPosition - transform.position();
    // When both positions coincide, dividing by the length would give NaN; the zero direction
    // leads to atan2(0, 0), which is 0 degrees.
    float length = glm::length(offset);
    glm::vec3 direction = length > 0.f ? offset / length : glm::vec3(0.f);
    // The result lies between -180 and 180: an offset of (3, 3, 0) gives 45 degrees and (0, -2, 0)
    // gives -90. A difference in depth scales x and y alike, so it doesn't affect the angle.
    float degrees = std::atan2(direction.y, direction.x) * 180.f / std::numbers::pi_v<float>;
    transform.SetRotation(engine::Transform::EulerToQuaternion({ 0.f, 0.f, degrees }));
}

void TransformExtensions::LookAt2D(engine::Transform& transform, const engine::Transform& target)
{
    LookAt2D(transform, target.position());
}

Plane TransformExtensions::GetAxisPlane(const engine::Transform& transform, PlaneAxis axis)
{
    switch (axis) {
    case PlaneAxis::X: return Plane(transform.right(), transform.position());
    case PlaneAxis::Y: return Plane(transform.up(), transform.position());
    default: return Plane(transform.forward(), transform.position());
    }
}

void TransformExtensions::DestroyChildren(engine::Transform& transform, bool includeDisabled)
{
    // Counting down keeps the indices still to come valid even if a child leaves the list during
    // the loop.
    for (int i = transform.childCount() - 1; i >= 0; --i) {
        engine::GameObject& child = transform.GetChild(i).gameObject();
        // The test is on the hierarchy, so a child that is inactive only because of a parent
        // counts as inactive too.
        if (child.activeInHierarchy() || includeDisabled)
            engine::Destroy(child);
    }
}

void TransformExtensions::SetLayerRecursively(engine::Transform& transform, Layers layer)
{
    SceneObjectExtensions::SetLayerRecursively(transform.gameObject(), layer);
}

void TransformExtensions::SetLayerRecursively(engine::Transform& transform, int layer)
{
    SceneObjectExtensions::SetLayerRecursively(transform.gameObject(), layer);
}

// Easing takes the handlers before the time layer, so the argument order differs from this
// signature. The closing nullptr stands for the absent owner. The handlers arrive by value and are
// moved on, which spares a second copy.
engine::RoutineHandle TransformExtensions::TweenPosition(engine::Transform& transform, const Nullable3& start, const Nullable3& end,
    float time, Easing::Type ease, TimeManager::Layer timeLayer, bool ignoreGlobalTime, Easing::UpdateHandler update,
    Easing::CompleteHandler complete)
{
    return Easing::TweenPosition(
        transform.gameObject(), start, end, time, ease, std::move(update), std::move(complete), timeLayer, ignoreGlobalTime, nullptr);
}

engine::RoutineHandle TransformExtensions::TweenLocalPosition(engine::Transform& transform, const Nullable3& start, const Nullable3& end,
    float time, Easing::Type ease, TimeManager::Layer timeLayer, bool ignoreGlobalTime, Easing::UpdateHandler update,
    Easing::CompleteHandler complete)
{
    return Easing::TweenLocalPosition(
        transform.gameObject(), start, end, time, ease, std::move(update), std::move(complete), timeLayer, ignoreGlobalTime, nullptr);
}

engine::RoutineHandle TransformExtensions::TweenEulerAngles(engine::Transform& transform, const Nullable3& start, const Nullable3& end,
    float time, Easing::Type ease, TimeManager::Layer timeLayer, bool ignoreGlobalTime, Easing::UpdateHandler update,
    Easing::CompleteHandler complete)
{
    return Easing::TweenEulerAngles(
        transform.gameObject(), start, end, time, ease, std::move(update), std::move(complete), timeLayer, ignoreGlobalTime, nullptr);
}

engine::RoutineHandle TransformExtensions::TweenLocalEulerAngles(engine::Transform& transform, const Nullable3& start, const Nullable3& end,
    float time, Easing::Type ease, TimeManager::Layer timeLayer, bool ignoreGlobalTime, Easing::UpdateHandler update,
    Easing::CompleteHandler complete)
{
    return Easing::TweenLocalEulerAngles(
        transform.gameObject(), start, end, time, ease, std::move(update), std::move(complete), timeLayer, ignoreGlobalTime, nullptr);
}

engine::RoutineHandle TransformExtensions::TweenScale(engine::Transform& transform, const Nullable3& start, const Nullable3& end,
    float time, Easing::Type ease, TimeManager::Layer timeLayer, bool ignoreGlobalTime, Easing::UpdateHandler update,
    Easing::CompleteHandler complete)
{
    return Easing::TweenScale(
        transform.gameObject(), start, end, time, ease, std::move(update), std::move(complete), timeLayer, ignoreGlobalTime, nullptr);
}

// Takes full quaternions, so unlike in TweenEulerAngles no single axis can be left out.
engine::RoutineHandle TransformExtensions::TweenRotation(engine::Transform& transform, const glm::quat& start, const glm::quat& end,
    float time, Easing::Type ease, TimeManager::Layer timeLayer, bool ignoreGlobalTime, Easing::UpdateHandler update,
    Easing::CompleteHandler complete)
{
    return Easing::TweenRotation(
        transform.gameObject(), start, end, time, ease, std::move(update), std::move(complete), timeLayer, ignoreGlobalTime, nullptr);
}

engine::RoutineHandle TransformExtensions::TweenLocalRotation(engine::Transform& transform, const glm::quat& start, const glm::quat& end,
    float time, Easing::Type ease, TimeManager::Layer timeLayer, bool ignoreGlobalTime, Easing::UpdateHandler update,
    Easing::CompleteHandler complete)
{
    return Easing::TweenLocalRotation(
        transform.gameObject(), start, end, time, ease, std::move(update), std::move(complete), timeLayer, ignoreGlobalTime, nullptr);
}
