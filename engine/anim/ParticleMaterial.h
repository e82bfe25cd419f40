#pragma once

#include "engine/core/Forward.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {

enum class ParticleBlend { Additive = 0, AlphaBlended = 1 };

// How a particle system's squares are drawn: a texture resource (empty: a soft round dot), a tint
// multiplied into every particle's colour ("_TintColor") and the blending. Each system has its own
// copy, so changing one system's tint never changes another's.
struct ParticleMaterial {
    std::string texture;
    glm::vec4 tintColor { 0.5f, 0.5f, 0.5f, 0.5f };
    ParticleBlend blend = ParticleBlend::Additive;

    void Fields(FieldVisitor& visitor);
};

} // namespace engine
