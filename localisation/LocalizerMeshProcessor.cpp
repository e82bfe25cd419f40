/*
 * Chooses a mesh for mesh filters from the processor's term, with the mesh recorded at start as
 * fallback.
 */
#include "localisation/LocalizerMeshProcessor.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace Brackle::Localisation {

LocalizerMeshProcessor::LocalizerMeshProcessor()
{
    AddInitMethod<engine::MeshFilter>(
        [this](Localizer&, engine::MeshFilter& filter) { _authored.Remember(filter, engine::Ref<engine::Mesh>(filter.sharedMesh())); });
    AddProcessorMethod<engine::MeshFilter>([this](Localizer&, engine::MeshFilter& filter) {
        // Without a record, null is passed and GetResource falls back to the mesh now in place.
        const auto* authored = _authored.Find(filter);
        filter.SetSharedMesh(GetResource(
            filter.sharedMesh(), authored ? authored->Get() : nullptr, [](const std::string& path) { return engine::Mesh::Load(path); }));
    });
}

} // namespace Brackle::Localisation
