/*
 * Dresses a device model in layers, each drawn over the one before: the copied skin material on
 * the body renderers, then each group's default material, then the skin's overrides, and last the
 * switching of optional parts. Setup() does all of this and also resolves the authored object
 * names to references, stored by group key. GroupRenderers() and ExtraGroupObjects() answer from
 * those maps, so they return nothing until Setup() has run.
 */
#include "pet/view/DeviceViewSkinManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/AssetField.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <sstream>

namespace {

// Cuts at commas and drops empty pieces, so "a,,b" gives "a" and "b". Spaces are kept: "a, b"
// gives "a" and " b", and the second matches only an object whose name starts with that space.
std::vector<std::string> SplitNames(const std::string& names)
{
    std::vector<std::string> parts;
    std::stringstream stream(names);
    std::string part;
    while (std::getline(stream, part, ','))
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

// The objects under `root` (inactive ones included) named as in the list, all matches, name by name.
template<typename Take> void ForEachNamed(engine::Transform& root, const std::string& names, Take take)
{
    // The whole tree, `root` included, is walked once per listed name, so matches come in list
    // order first and hierarchy order second. A name listed twice hands its objects to `take`
    // twice.
    for (const std::string& name : SplitNames(names)) {
        std::vector<engine::Transform*> stack { &root };
        while (!stack.empty()) {
            engine::Transform* at = stack.back();
            stack.pop_back();
            if (at->gameObject().Name() == name)
                take(at->gameObject());
            // Children go on the stack last to first, so the first child is taken off next and the
            // walk runs depth first in sibling order.
            for (auto it = at->Children().rbegin(); it != at->Children().rend(); ++it)
                stack.push_back(&(*it)->transform());
        }
    }
}

// Puts one material in every slot the renderer has: three slots get the same pointer three times.
// A renderer with no slots still gets one.
void SetAllMaterials(engine::MeshRenderer& renderer, engine::Material* material)
{
    std::vector<engine::Material*> materials(std::max<std::size_t>(renderer.sharedMaterials().size(), 1), material);
    renderer.SetSharedMaterials(materials);
}

} // namespace

void DeviceViewSkinManager::MaterialGroup::Fields(engine::FieldVisitor& visitor)
{
    visitor.Field("key", key);
    visitor.Field("renderers", renderers);
    engine::VisitAsset(visitor, "defaultMaterial", defaultMaterial);
}

void DeviceViewSkinManager::ExtraGroup::Fields(engine::FieldVisitor& visitor)
{
    visitor.Field("key", key);
    visitor.Field("gameObjects", gameObjects);
}

void DeviceViewSkinManager::Setup(const engine::Material* skinMaterial, const std::map<std::string, std::string>& materialGroups,
    const std::vector<std::string>& extraKeys, const std::vector<engine::MeshRenderer*>& bodyRenderers)
{
    _bodyRenderers.clear();
    // The copy lets this model's material be changed through SkinMaterial() without altering the
    // one passed in.
    _skinMaterial = skinMaterial ? std::make_unique<engine::Material>(*skinMaterial) : nullptr;
    for (engine::MeshRenderer* renderer : bodyRenderers) {
        if (!renderer)
            continue;
        // Recorded even when there is no skin material to put on it; only null entries are left
        // out.
        _bodyRenderers.emplace_back(renderer);
        if (_skinMaterial)
            SetAllMaterials(*renderer, _skinMaterial.get());
    }

    _materialGroupMeshRenderers.clear();
    for (const MaterialGroup& group : _materialGroups) {
        // The entry is created even if no object matches, so the key still counts as known to the
        // override step below. Two groups with the same key share one list.
        auto& renderers = _materialGroupMeshRenderers[group.key];
        ForEachNamed(transform(), group.renderers, [&](engine::GameObject& object) {
            if (auto* renderer = object.GetComponent<engine::MeshRenderer>()) {
                renderers.emplace_back(renderer);
                // The default goes on first, so a group the skin does not override shows it. It is
                // assigned as it is, not copied, and replaces the skin material on a body renderer
                // that also belongs to the group.
                if (engine::Material* material = group.defaultMaterial.Get())
                    SetAllMaterials(*renderer, material);
            }
        });
    }

    for (const auto& [key, path] : materialGroups) {
        auto found = _materialGroupMeshRenderers.find(key);
        if (found == _materialGroupMeshRenderers.end())
            continue;
        const engine::Material* source = engine::Material::Load(path);
        if (!source) {
            engine::Log::Error("[DeviceViewSkinManager] " + gameObject().Name() + ": no material at '" + path + "' for group '" + key
                    + "'; drawing " + ERROR_MATERIAL_PATH,
                this);
            source = engine::Material::Load(ERROR_MATERIAL_PATH);
        }
        // Reached with null only when the error material could not be loaded either; the group
        // then keeps the material it already has.
        if (!source)
            continue;
        for (const auto& reference : found->second) {
            if (engine::MeshRenderer* renderer = reference.Get()) {
                // Each renderer gets a copy of its own, so changing one part's material leaves the
                // rest of the group alone. The list owns the copies and the renderers receive
                // plain pointers; growing the list moves the owners, not the materials.
                _groupMaterials.push_back(std::make_unique<engine::Material>(*source));
                SetAllMaterials(*renderer, _groupMaterials.back().get());
            }
        }
    }

    _extraGroupTransforms.clear();
    for (const ExtraGroup& group : _extraGroups) {
        const bool shown = std::find(extraKeys.begin(), extraKeys.end(), group.key) != extraKeys.end();
        auto& objects = _extraGroupTransforms[group.key];
        ForEachNamed(transform(), group.gameObjects, [&](engine::GameObject& object) {
            // Hidden objects are recorded too, so ExtraGroupObjects() returns a group's parts
            // whether or not the skin shows them. If two groups name the same object, the later
            // group decides whether it is active.
            objects.emplace_back(object);
            object.SetActive(shown);
        });
    }
}

// An unknown key gives an empty list, and references that no longer resolve are left out, so the
// result holds no null pointers.
std::vector<engine::MeshRenderer*> DeviceViewSkinManager::GroupRenderers(const std::string& key) const
{
    std::vector<engine::MeshRenderer*> renderers;
    if (auto found = _materialGroupMeshRenderers.find(key); found != _materialGroupMeshRenderers.end())
        for (const auto& reference : found->second)
            if (engine::MeshRenderer* renderer = reference.Get())
                renderers.push_back(renderer);
    return renderers;
}

std::vector<engine::GameObject*> DeviceViewSkinManager::ExtraGroupObjects(const std::string& key) const
{
    std::vector<engine::GameObject*> objects;
    if (auto found = _extraGroupTransforms.find(key); found != _extraGroupTransforms.end())
        for (const auto& reference : found->second)
            if (engine::GameObject* object = reference.Get())
                objects.push_back(object);
    return objects;
}

// Only the authored groups are visited; the maps and material copies are built by Setup().
void DeviceViewSkinManager::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_materialGroups", _materialGroups);
    visitor.Field("_extraGroups", _extraGroups);
}
