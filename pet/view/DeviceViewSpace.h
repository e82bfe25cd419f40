#pragma once

#include "engine/core/Forward.h"
#include "engine/math/Bounds.h"
#include "engine/render/Forward.h"

#include <glm/glm.hpp>

#include <optional>
#include <span>

// Geometry of a device model measured in the model's own space, never through world space: a device
// stands at scale 0 while its slot is hidden and at the start of its scale-in, where world sizes are
// zero and world matrices cannot be inverted.
class DeviceViewSpace {
public:
    // The matrix from `node`'s space to `space`'s, made of the local poses between them (the
    // identity when they are the same). `space` must be `node` or one of its ancestors.
    static glm::mat4 MatrixTo(const engine::Transform& node, const engine::Transform& space);

    // The box of what a mesh renderer draws, in `space`; none for a renderer without a mesh.
    static std::optional<engine::Bounds> RendererBounds(const engine::Renderer& renderer, const engine::Transform& space);
    // The union of the renderers' boxes in `space`; none when none of them has a mesh.
    static std::optional<engine::Bounds> RenderersBounds(std::span<engine::Renderer* const> renderers, const engine::Transform& space);

    // Moves `child` under `parent` keeping where it stands within `space`, a common ancestor of both.
    static void SetParentKeepingPlacement(engine::Transform& child, engine::Transform& parent, const engine::Transform& space);
};
