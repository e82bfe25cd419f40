#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/render/Forward.h"
#include "engine/render/Material.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine {

// One draw the renderer asks for: a sub-mesh with a material at a world matrix.
struct DrawItem {
    Mesh* mesh = nullptr;
    int subMesh = 0;
    Material* material = nullptr;
    glm::mat4 objectToWorld { 1 };
    int sortingOrder = 0;
    // Replaces the material's "_MainTex" for this draw only (sprites share one material).
    Texture* mainTexture = nullptr;
};

// Base of everything drawn by cameras: materials (one per sub-mesh), a sorting order and world bounds.
// It is drawn while enabled and its object is active; its object's layer decides which cameras see it.
class Renderer : public Component {
public:
    ~Renderer() override;

    // The shared material of slot 0 (null when none).
    Material* sharedMaterial() const;
    void SetSharedMaterial(Material* material);
    std::vector<Material*> sharedMaterials() const;
    void SetSharedMaterials(const std::vector<Material*>& materials);
    // This renderer's own copy of slot 0's material, made on first access (and replacing the shared
    // one in slot 0); later calls return the same copy while it stays in use.
    Material* material();
    void SetMaterial(Material* material) { SetSharedMaterial(material); }
    // Own copies for every slot, made as material() does.
    std::vector<Material*> materials();

    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // World-space bounds of what this renderer draws.
    virtual Bounds bounds() const = 0;

    // For the render pipeline: appends this renderer's draws for `camera`.
    virtual void CollectDraws(const Camera& camera, std::vector<DrawItem>& draws) = 0;

    // The renderers drawn this frame (enabled, on active objects), in the order they were enabled.
    static const std::vector<Renderer*>& ActiveRenderers();
    // For each of ActiveRenderers(), its object's layer as a mask bit (none for a layer outside
    // 0..31): cameras pick their renderers from these without visiting every object.
    static const std::vector<std::uint32_t>& ActiveRendererLayers();

    void Fields(FieldVisitor& visitor) override;

protected:
    Renderer() = default;
    std::size_t sharedMaterialCount() const { return _materials.size(); }
    Material* sharedMaterialAt(std::size_t slot) const { return _materials[slot].Get(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Material* InstanceFor(std::size_t slot);

    std::vector<Ref<Material>> _materials;
    std::vector<std::unique_ptr<Material>> _instances;
    int _sortingOrder = 0;
    bool _listed = false;
};

} // namespace engine
