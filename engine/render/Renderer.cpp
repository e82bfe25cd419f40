/*
 * Keeps the list of enabled renderers and each renderer's material slots. OnEnable and OnDisable
 * maintain the list, and a parallel list of layer bits is rebuilt only when it is asked for after
 * a change. Material slots start out shared; asking for a renderer's own material swaps a private
 * copy into the slot.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/RunLocal.h"
#include "engine/render/AssetField.h"

#include <algorithm>

namespace engine {

namespace {

struct Listing {
    std::vector<Renderer*> renderers;
    std::vector<std::uint32_t> layers;
    // Set when the renderer list changes; a layer change on an object is noticed through the
    // counter below instead.
    bool layersStale = true;
    std::uint64_t layerChangesSeen = 0;
};

Listing& Listed()
{
    static RunLocal<Listing> listing;
    return *listing;
}

void Unlist(Renderer* renderer)
{
    Listing& listing = Listed();
    // Erasing keeps the others in the order they were enabled.
    std::erase(listing.renderers, renderer);
    listing.layersStale = true;
}

} // namespace

// The list holds plain pointers, so a renderer destroyed while still listed has to leave it here.
Renderer::~Renderer()
{
    if (_listed)
        Unlist(this);
}

const std::vector<Renderer*>& Renderer::ActiveRenderers() { return Listed().renderers; }

const std::vector<std::uint32_t>& Renderer::ActiveRendererLayers()
{
    Listing& listing = Listed();
    const std::uint64_t changes = GameObject::layerChanges();
    if (listing.layersStale || listing.layerChangesSeen != changes) {
        listing.layers.clear();
        for (const Renderer* renderer : listing.renderers) {
            const int layer = renderer->gameObject().layer();
            // Layer 5 gives 32. The unsigned 1 keeps the shift to bit 31 well defined, and a layer
            // out of range gives 0 so that indices still match the renderer list.
            listing.layers.push_back(layer >= 0 && layer <= 31 ? 1u << layer : 0);
        }
        listing.layersStale = false;
        listing.layerChangesSeen = changes;
    }
    return listing.layers;
}

void Renderer::OnEnable()
{
    // The flag makes repeated calls harmless: a renderer is listed at most once.
    if (!_listed) {
        Listing& listing = Listed();
        listing.renderers.push_back(this);
        listing.layersStale = true;
        _listed = true;
    }
}

void Renderer::OnDisable()
{
    if (_listed) {
        Unlist(this);
        _listed = false;
    }
}

void Renderer::OnDestroy() { OnDisable(); }

Material* Renderer::sharedMaterial() const { return _materials.empty() ? nullptr : _materials.front().Get(); }

void Renderer::SetSharedMaterial(Material* material)
{
    if (_materials.empty())
        _materials.resize(1);
    _materials.front() = Ref<Material>(material);
}

std::vector<Material*> Renderer::sharedMaterials() const
{
    std::vector<Material*> result;
    for (const auto& material : _materials)
        result.push_back(material.Get());
    return result;
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& materials)
{
    _materials.clear();
    for (Material* material : materials)
        _materials.emplace_back(material);
}

// Returns the slot's material if this renderer already owns it, otherwise copies it and puts the
// copy in the slot. An empty slot gives null. Copies replaced later stay in _instances, so
// pointers handed out earlier last as long as the renderer.
Material* Renderer::InstanceFor(std::size_t slot)
{
    if (slot >= _materials.size())
        _materials.resize(slot + 1);
    Material* current = _materials[slot].Get();
    for (const auto& instance : _instances)
        if (instance.get() == current)
            return current;
    if (!current)
        return nullptr;
    _instances.push_back(std::make_unique<Material>(*current));
    _materials[slot] = Ref<Material>(_instances.back().get());
    return _instances.back().get();
}

Material* Renderer::material() { return InstanceFor(0); }

std::vector<Material*> Renderer::materials()
{
    std::vector<Material*> result;
    for (std::size_t slot = 0; slot < _materials.size(); ++slot)
        result.push_back(InstanceFor(slot));
    return result;
}

void Renderer::Fields(FieldVisitor& visitor)
{
    Component::Fields(visitor);
    VisitAssetList(visitor, "_materials", _materials);
    visitor.Field("_sortingOrder", _sortingOrder);
}

} // namespace engine
