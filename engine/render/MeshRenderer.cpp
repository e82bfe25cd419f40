/*
 * Finds the mesh through the MeshFilter on the same object, then uses it for world bounds and for
 * draw items. The bounds are kept until the mesh, its bounds version or the transform version
 * changes.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace engine {

Mesh* MeshRenderer::CurrentMesh() const
{
    MeshFilter* filter = _filter.Get();
    if (!filter) {
        filter = GetComponent<MeshFilter>();
        _filter = engine::Ref(filter);
    }
    return filter ? filter->sharedMesh() : nullptr;
}

Bounds MeshRenderer::bounds() const
{
    Mesh* mesh = CurrentMesh();
    const ObjectId meshId = mesh ? mesh->Id() : ObjectId {};
    const std::uint64_t meshVersion = mesh ? mesh->boundsVersion() : 0;
    const std::uint64_t poseVersion = transform().Version();
    if (_boundsPoseVersion == poseVersion && _boundsMesh == meshId && _boundsMeshVersion == meshVersion)
        return _worldBounds;
    // Without a mesh the bounds shrink to a point at the object's position.
    _worldBounds = mesh ? mesh->bounds().Transformed(transform().localToWorldMatrix()) : Bounds(transform().position(), glm::vec3(0));
    _boundsMesh = meshId;
    _boundsMeshVersion = meshVersion;
    _boundsPoseVersion = poseVersion;
    return _worldBounds;
}

void MeshRenderer::CollectDraws(const Camera&, std::vector<DrawItem>& draws)
{
    Mesh* mesh = CurrentMesh();
    if (!mesh)
        return;
    const std::size_t materials = sharedMaterialCount();
    // Without this return, `materials - 1` below would wrap around on zero slots.
    if (materials == 0)
        return;
    const glm::mat4& matrix = transform().localToWorldMatrix();
    for (int subMesh = 0; subMesh < mesh->subMeshCount(); ++subMesh) {
        // With 2 slots and 4 sub-meshes the slots used are 0, 1, 1, 1. An empty slot or a sub-mesh
        // without triangles adds no draw.
        Material* material = sharedMaterialAt(std::min<std::size_t>(static_cast<std::size_t>(subMesh), materials - 1));
        if (!material || mesh->GetTriangles(subMesh).empty())
            continue;
        DrawItem item;
        item.mesh = mesh;
        item.subMesh = subMesh;
        item.material = material;
        item.objectToWorld = matrix;
        item.sortingOrder = sortingOrder();
        draws.push_back(item);
    }
}

} // namespace engine
