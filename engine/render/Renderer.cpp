#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/RunLocal.h"
#include "engine/render/AssetField.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<Renderer*>& Listed()
{
    static RunLocal<std::vector<Renderer*>> renderers;
    return *renderers;
}

} // namespace

Renderer::~Renderer()
{
    if (_listed)
        std::erase(Listed(), this);
}

const std::vector<Renderer*>& Renderer::ActiveRenderers() { return Listed(); }

void Renderer::OnEnable()
{
    if (!_listed) {
        Listed().push_back(this);
        _listed = true;
    }
}

void Renderer::OnDisable()
{
    if (_listed) {
        std::erase(Listed(), this);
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
