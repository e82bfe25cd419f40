#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/Forward.h"

namespace engine {

// A collider made of a mesh's triangles in the object's local space. Rays hit triangles from their
// front side only (the outward side, also for mirrored objects). Without a mesh of its own it uses the MeshFilter's mesh on the same
// object.
class MeshCollider : public Collider {
public:
    Mesh* sharedMesh() const;
    void SetSharedMesh(Mesh* mesh);

    Bounds bounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

    void Fields(FieldVisitor& visitor) override;

private:
    Ref<Mesh> _mesh;
};

} // namespace engine
