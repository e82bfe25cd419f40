#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Forward.h"
#include "engine/render/Renderer.h"

#include <cstdint>

namespace engine {

class MeshFilter;

// Draws the mesh of the MeshFilter on the same object: sub-mesh i with material slot i (the last
// slot serves any further sub-meshes).
class MeshRenderer : public Renderer {
public:
    Bounds bounds() const override;
    void CollectDraws(const Camera& camera, std::vector<DrawItem>& draws) override;

private:
    Mesh* CurrentMesh() const;

    // The filter found on the object, looked for again only once it is gone or while there is none.
    mutable Ref<MeshFilter> _filter;
    // The world bounds as last worked out, and the mesh, mesh bounds and pose they came from: the
    // pipeline asks every frame for every camera, and mostly nothing has moved.
    mutable Bounds _worldBounds;
    mutable ObjectId _boundsMesh;
    mutable std::uint64_t _boundsMeshVersion = 0;
    mutable std::uint64_t _boundsPoseVersion = 0;
};

} // namespace engine
