#pragma once

#include "engine/anim/Forward.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <memory>

namespace engine {

// Draws the live particles of the particle system on the same object as squares facing the camera,
// with the system's texture (a soft dot when it has none), tint and blending.
class ParticleSystemRenderer final : public Renderer {
public:
    ParticleSystemRenderer();
    ~ParticleSystemRenderer() override;

    Bounds bounds() const override;
    void CollectDraws(const Camera& camera, std::vector<DrawItem>& draws) override;

    static void RegisterShaders();

private:
    ParticleSystem* System() const;
    Material& MaterialFor(const ParticleSystem& system);

    std::unique_ptr<Mesh> _mesh;
    std::unique_ptr<Material> _additive;
    std::unique_ptr<Material> _alphaBlended;
};

} // namespace engine
