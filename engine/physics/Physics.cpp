/*
 * Runs ray queries over the list of active 3D colliders and merges the bounds of a hierarchy. Both
 * ray queries filter by layer and trigger setting before asking a collider for its own hit, so the
 * costly shape test runs only for accepted ones.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

#include <algorithm>

namespace engine {

namespace {

bool Accepts(const Collider& collider, std::uint32_t layerMask, QueryTriggerInteraction triggers)
{
    const int layer = collider.gameObject().layer();
    // The range is checked first because shifting a 32-bit value by a negative amount or by 32 and
    // more is undefined.
    if (layer < 0 || layer > 31 || !(layerMask & (1u << layer)))
        return false;
    return !(collider.isTrigger() && triggers == QueryTriggerInteraction::Ignore);
}

} // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers)
{
    bool found = false;
    RaycastHit best;
    best.distance = maxDistance;
    for (Collider* collider : Collider::ActiveColliders()) {
        if (!Accepts(*collider, layerMask, triggers))
            continue;
        RaycastHit candidate;
        // Each hit shortens the ray for the colliders after it: after hits at 8 and 5, one at 6 is
        // out of reach. At equal distance the collider enabled first wins.
        if (collider->Raycast(ray, best.distance, candidate) && (!found || candidate.distance < best.distance)) {
            best = candidate;
            found = true;
        }
    }
    // The caller's `hit` is left untouched on a miss.
    if (found)
        hit = best;
    return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask)
{
    RaycastHit ignored;
    return Raycast(ray, ignored, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers)
{
    std::vector<RaycastHit> hits;
    for (Collider* collider : Collider::ActiveColliders()) {
        if (!Accepts(*collider, layerMask, triggers))
            continue;
        RaycastHit candidate;
        if (collider->Raycast(ray, maxDistance, candidate))
            hits.push_back(candidate);
    }
    // A stable sort keeps hits at equal distance in the order their colliders were enabled.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<Bounds> Physics::CollidersBounds(const Transform& root, bool includeInactive)
{
    std::optional<Bounds> result;
    for (Collider* collider : root.gameObject().GetComponentsInChildren<Collider>(includeInactive)) {
        if (!includeInactive && !collider->enabled())
            continue;
        Bounds bounds = collider->bounds();
        // The first box starts the union, so the world origin is not drawn into it.
        if (result)
            result->Encapsulate(bounds);
        else
            result = bounds;
    }
    return result;
}

} // namespace engine
