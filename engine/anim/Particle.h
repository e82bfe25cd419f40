#pragma once

#include <glm/glm.hpp>

namespace engine {

// One live particle of a ParticleSystem, in the system's simulation space.
struct Particle {
    glm::vec3 position { 0 };
    glm::vec3 velocity { 0 };
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    glm::vec4 startColor { 1 };
};

// A particle as the renderer draws it: a camera-facing square of `size` world units centred on
// `position` (world space), in `color` (to be multiplied by the material's tint).
struct LiveParticle {
    glm::vec3 position { 0 };
    float size = 1;
    glm::vec4 color { 1 };
};

} // namespace engine
