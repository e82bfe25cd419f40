#pragma once

#include "foundation/math/Int2.h"

#include "engine/render/Forward.h"

#include <glm/vec2.hpp>

#include <memory>

// Procedural meshes built by the game.
class Geometry {
public:
    static constexpr const char* PLANE_NAME = "[PLANE]";

    // A flat grid of `quality` cells in the x-z plane, centred on the origin and facing up, with
    // texture coordinates running 0..1 across it. Each cell has four vertices of its own. A quality
    // axis below 1 gives an empty mesh.
    static std::unique_ptr<engine::Mesh> CreatePlane(const glm::vec2& size, Int2 quality);
};
