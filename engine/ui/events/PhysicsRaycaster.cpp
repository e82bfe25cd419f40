/*
 * Casts a ray from the camera on its own object to find colliders under a pointer, and later tells
 * whether such a hit still holds. Both steps need that camera enabled and accept only layers in
 * both the event mask and the camera's culling mask. Raycast appends hits unsorted with the point
 * in the collider's local space, from which StillTakesTouches finds its present screen position.
 */
#include "engine/ui/events/PhysicsRaycaster.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/events/PointerEventData.h"

#include <algorithm>

namespace engine::ui {

Camera* PhysicsRaycaster::eventCamera() const
{
    auto* camera = GetComponent<Camera>();
    return camera && camera->isActiveAndEnabled() ? camera : nullptr;
}

void PhysicsRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results)
{
    Camera* camera = eventCamera();
    if (!camera)
        return;
    glm::vec2 point = eventData.position;
    glm::ivec4 pixels = camera->pixelRect();
    if (point.x < pixels.x || point.y < pixels.y || point.x > pixels.x + pixels.z || point.y > pixels.y + pixels.w)
        return;
    Ray ray = camera->ScreenPointToRay(point);
    float along = glm::dot(ray.direction, camera->transform().forward());
    // Clip distances run along the camera's forward axis, so a slanted ray must reach farther:
    // near 1, far 101 and along 0.5 give 200. The fallback avoids dividing by zero or a negative.
    float reach = along > 1e-6f ? (camera->farClipPlane() - camera->nearClipPlane()) / along : camera->farClipPlane();
    std::uint32_t mask = _eventMask & camera->cullingMask();
    for (const RaycastHit& hit : Physics::RaycastAll(ray, reach, mask)) {
        if (!hit.collider)
            continue;
        RaycastResult result;
        result.gameObject = Ref<GameObject>(hit.collider->gameObject());
        result.module = Ref<BaseRaycaster>(*this);
        result.distance = hit.distance;
        result.worldPosition = hit.point;
        result.worldNormal = hit.normal;
        result.screenPosition = point;
        result.localPosition = hit.collider->transform().InverseTransformPoint(hit.point);
        results.push_back(std::move(result));
    }
}

bool PhysicsRaycaster::StillTakesTouches(RaycastResult& hit) const
{
    Camera* camera = eventCamera();
    GameObject* object = hit.gameObject.Get();
    if (!camera || !object)
        return false;
    const int layer = object->layer();
    // The range check comes first because shifting a 32-bit value by a negative count or by 32 or
    // more is undefined.
    if (layer < 0 || layer > 31 || !(_eventMask & camera->cullingMask() & (1u << layer)))
        return false;
    const auto& active = Collider::ActiveColliders();
    // One active collider on the object is enough, even if it is not the one first hit.
    if (std::none_of(active.begin(), active.end(), [&](const Collider* collider) { return &collider->gameObject() == object; }))
        return false;
    // Behind the camera the point hit has no place on the screen; it keeps the one it was hit at.
    const glm::vec3 now = camera->WorldToScreenPoint(object->transform().TransformPoint(hit.localPosition));
    if (now.z > 0)
        hit.screenPosition = glm::vec2(now);
    return true;
}

void PhysicsRaycaster::Fields(FieldVisitor& visitor)
{
    BaseRaycaster::Fields(visitor);
    // 64 signed bits hold every mask unchanged: all layers set is 4294967295, not -1.
    auto mask = static_cast<std::int64_t>(_eventMask);
    visitor.Field("_eventMask", mask);
    if (visitor.IsReading())
        _eventMask = static_cast<std::uint32_t>(mask);
}

} // namespace engine::ui
