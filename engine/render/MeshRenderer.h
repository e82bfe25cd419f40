#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class Mesh;

// Draws the mesh of the MeshFilter on the same object: sub-mesh i with material slot i (the last
// slot serves any further sub-meshes).
class MeshRenderer : public Renderer {
public:
    Bounds bounds() const override;
    void CollectDraws(const Camera& camera, std::vector<DrawItem>& draws) override;

private:
    Mesh* CurrentMesh() const;
};

} // namespace engine
