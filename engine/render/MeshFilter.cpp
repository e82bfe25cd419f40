/*
 * Gives a filter its own mesh on demand: mesh() copies the shared mesh once and points _mesh at
 * the copy, so sharedMesh() returns it from then on.
 */
#include "engine/render/MeshFilter.h"

#include "engine/render/AssetField.h"

namespace engine {

Mesh* MeshFilter::mesh()
{
    Mesh* current = _mesh.Get();
    if (!current || current == _instance.get())
        return current;
    _instance = std::make_unique<Mesh>(*current);
    _mesh = Ref<Mesh>(_instance.get());
    return _instance.get();
}

void MeshFilter::Fields(FieldVisitor& visitor)
{
    Component::Fields(visitor);
    VisitAsset(visitor, "_mesh", _mesh);
}

} // namespace engine
