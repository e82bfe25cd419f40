#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

// Holds the mesh that the MeshRenderer (and a MeshCollider) on the same object use.
class MeshFilter : public Component {
public:
    Mesh* sharedMesh() const { return _mesh.Get(); }
    void SetSharedMesh(Mesh* mesh) { _mesh = Ref<Mesh>(mesh); }
    // This filter's own copy of the shared mesh, made on first access (and then used for drawing).
    Mesh* mesh();
    void SetMesh(Mesh* mesh) { SetSharedMesh(mesh); }

    void Fields(FieldVisitor& visitor) override;

private:
    Ref<Mesh> _mesh;
    std::unique_ptr<Mesh> _instance;
};

} // namespace engine
