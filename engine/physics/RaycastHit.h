#pragma once

#include "engine/core/Forward.h"
#include "engine/physics/Forward.h"

#include <glm/glm.hpp>

#include <limits>

namespace engine {

// Where a ray met a 3D collider. The collider pointer is valid for the frame of the query.
struct RaycastHit {
    glm::vec3 point { 0 };
    glm::vec3 normal { 0 };
    float distance = std::numeric_limits<float>::infinity();
    Collider* collider = nullptr;

    Transform* transform() const;
};

} // namespace engine
