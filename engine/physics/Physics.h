#pragma once

#include "engine/core/Forward.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace engine {

enum class QueryTriggerInteraction { Collide = 0, Ignore = 1 };

// 3D queries against the enabled colliders on active objects.
class Physics {
public:
    // Every layer but 2 ("Ignore Raycast").
    static constexpr std::uint32_t DEFAULT_RAYCAST_LAYERS = ~(1u << 2);

    // The nearest hit within `maxDistance` on a collider whose layer is in `layerMask`.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
        std::uint32_t layerMask = DEFAULT_RAYCAST_LAYERS, QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static bool Raycast(
        const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(), std::uint32_t layerMask = DEFAULT_RAYCAST_LAYERS);
    // Every hit (one per collider), nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
        std::uint32_t layerMask = DEFAULT_RAYCAST_LAYERS, QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    // The union of the world bounds of the colliders under `root` (itself included); none when it has
    // none. Inactive objects and disabled colliders count only with `includeInactive`.
    static std::optional<Bounds> CollidersBounds(const Transform& root, bool includeInactive = false);
};

} // namespace engine
