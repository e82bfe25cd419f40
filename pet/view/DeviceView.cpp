/*
 * Turns an authored device model into a working one. Setup hangs it under its container, makes
 * sure each part manager exists, wires up buttons, skin, body and tab, then lays the poop mask
 * over the meshes and gives the renderers material copies of their own. From then on the pooper's
 * change event runs ApplyPoopValues, which writes into those copies until OnDestroyed leaves the
 * event. The bounds and the material copies both start from ModelRenderers, so the drop shadow
 * takes part in neither.
 */
#include "pet/view/DeviceView.h"

#include "data/catalogues/DeviceDatabase.h"
#include "data/catalogues/DeviceSkinProperties.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/extensions/TransformExtensions.h"
#include "foundation/math/MathUtils.h"
#include "pet/device/Device.h"
#include "pet/poop/DevicePooper.h"
#include "pet/view/DeviceShaders.h"
#include "pet/view/DeviceViewBatteryTabManager.h"
#include "pet/view/DeviceViewBodyManager.h"
#include "pet/view/DeviceViewButtonManager.h"
#include "pet/view/DeviceViewCameraRegions.h"
#include "pet/view/DeviceViewManager.h"
#include "pet/view/DeviceViewShakeManager.h"
#include "pet/view/DeviceViewSkinManager.h"
#include "pet/view/DeviceViewSpace.h"

#include <map>

namespace {

// The bounds box as a record of its centre and size.
struct BoundsFields {
    // A reference, so a read lands in the view's own box; the record must not outlive that box.
    engine::Bounds& bounds;

    void Fields(engine::FieldVisitor& visitor)
    {
        glm::vec3 center = bounds.center;
        glm::vec3 size = bounds.size();
        visitor.Field("center", center);
        visitor.Field("size", size);
        // The visitor fills the two locals, so only a reading visit has to rebuild the box from
        // them.
        if (visitor.IsReading())
            bounds = engine::Bounds(center, size);
    }
};

// Active, counting only the objects from `object` up to `root`: whether the model shows it, whatever
// holds the model.
bool IsActiveWithin(const engine::GameObject& object, const engine::Transform& root)
{
    for (const engine::Transform* at = &object.transform(); at; at = at->parent()) {
        if (!at->gameObject().activeSelf())
            return false;
        if (at == &root)
            return true;
    }
    // Reached when `root` is not above `object`: the walk then ran to the top of the hierarchy and
    // found every object active.
    return true;
}

// A null ancestor gives false, so without a shadow nothing is filtered out.
bool IsUnder(const engine::Transform& node, const engine::GameObject* ancestor)
{
    return ancestor && node.IsChildOf(ancestor->transform());
}

engine::Transform* TransformOf(const engine::Renderer* renderer) { return renderer ? &renderer->transform() : nullptr; }

} // namespace

void DeviceView::OnCreated()
{
    AbstractBehaviour::OnCreated();
    if (engine::MeshRenderer* screen = _screen.Get())
        screen->gameObject().SetActive(true);
}

void DeviceView::OnDestroyed()
{
    AbstractBehaviour::OnDestroyed();
    // Leaves with the same object and method that Setup joined with, so the pooper no longer calls
    // a destroyed view. The reference is empty if Setup found no pooper.
    if (DevicePooper* pooper = _pooper.Get())
        pooper->OnValuesChangedEvent.Leave(engine::Handler<>(this, &DeviceView::ApplyPoopValues));
}

// Looks in three places in order: the authored reference, a component already on the root, then a
// newly added one. The result is stored back in the field, so the accessors and later calls get
// the same part.
template<typename T> T& DeviceView::FindOrAdd(engine::Ref<T>& authored)
{
    if (T* found = authored.Get())
        return *found;
    T* part = GetComponent<T>();
    if (!part)
        part = &gameObject().AddComponent<T>();
    authored = engine::Ref<T>(part);
    return *part;
}

void DeviceView::Setup(DeviceViewManager& manager, engine::Transform& container, engine::Material* screenMaterial)
{
    transform().SetParent(&container, false);
    TransformExtensions::ResetLocalTransforms(transform());
    _manager = engine::Ref<DeviceViewManager>(manager);

    // All part managers are made before the catalogue check, so the placeholder has them too,
    // though they are not set up there.
    DeviceViewButtonManager& buttons = FindOrAdd(_buttonManager);
    FindOrAdd(_cameraRegions);
    DeviceViewSkinManager& skin = FindOrAdd(_skinManager);
    DeviceViewBatteryTabManager& tab = FindOrAdd(_batteryTabManager);
    DeviceViewBodyManager& body = FindOrAdd(_bodyManager);
    FindOrAdd(_shakeManager);

    const DeviceSkinProperties& skinProperties = manager.Properties();
    const DeviceDatabase* database = DeviceDatabase::Instance();
    // Without a database every skin counts as unknown, and the model stays a placeholder.
    if (!database || !database->DoesSkinExist(skinProperties.ID()))
        return;

    ::Device* device = manager.Device();
    // Must come before SetupMaterialInstances, which knows the screen material by its pointer and
    // leaves it shared.
    if (engine::MeshRenderer* screen = _screen.Get(); screen && screenMaterial)
        screen->SetSharedMaterial(screenMaterial);

    buttons.Setup(*this, device, TransformOf(_buttonLeft.Get()), TransformOf(_buttonCenter.Get()), TransformOf(_buttonRight.Get()));

    // The skin material's shader has to be known to the registry before the material is loaded.
    DeviceShaders::Register();
    const engine::Material* skinMaterial = engine::Material::Load(skinProperties.SkinMaterialPath());
    if (!skinMaterial) {
        engine::Log::Error("[DeviceView] " + gameObject().Name() + ": no skin material at '" + skinProperties.SkinMaterialPath()
                + "'; drawing " + DeviceViewSkinManager::ERROR_MATERIAL_PATH,
            this);
        skinMaterial = engine::Material::Load(DeviceViewSkinManager::ERROR_MATERIAL_PATH);
    }
    // Empty references are dropped here, so the skin manager receives no null renderers.
    std::vector<engine::MeshRenderer*> bodyRenderers;
    for (const auto& renderer : _bodyRenderers)
        if (renderer)
            bodyRenderers.push_back(renderer.Get());
    skin.Setup(skinMaterial, skinProperties.CustomizerData().MaterialGroups(), skinProperties.CustomizerData().ExtraKeys(), bodyRenderers);

    if (engine::GameObject* modelRoot = _modelRoot.Get())
        body.Setup(*this, modelRoot->transform());
    else
        engine::Log::Error("[DeviceView] " + gameObject().Name() + " names no model root; its body cannot be touched", this);

    tab.Setup(device, _tabRoot ? &_tabRoot->transform() : nullptr);

    // Both steps read the model as it stands now, so they follow the part setups: the body
    // manager's shadow must be known to be left out, and the copies are made from the materials
    // the renderers wear at this moment. A material put on a renderer later is not among the
    // copies and gets no poop values.
    SetPoopUVs();
    SetupMaterialInstances(screenMaterial);

    _pooper = engine::Ref<DevicePooper>(device ? device->Pooper() : nullptr);
    if (DevicePooper* pooper = _pooper.Get()) {
        pooper->OnValuesChangedEvent.Join(engine::Handler<>(this, &DeviceView::ApplyPoopValues));
        // The event only reports later changes, so the present values are applied once by hand.
        ApplyPoopValues();
    }
}

std::vector<engine::Renderer*> DeviceView::ModelRenderers() const
{
    const DeviceViewBodyManager* body = _bodyManager.Get();
    const engine::GameObject* shadow = body ? body->Shadow() : nullptr;
    std::vector<engine::Renderer*> renderers;
    // Inactive objects are asked for as well, because IsActiveWithin decides by the model alone; a
    // model inside a switched-off container still lists its renderers.
    for (engine::Renderer* renderer : gameObject().GetComponentsInChildren<engine::Renderer>(true)) {
        if (!renderer->enabled() || !IsActiveWithin(renderer->gameObject(), transform()) || IsUnder(renderer->transform(), shadow))
            continue;
        renderers.push_back(renderer);
    }
    return renderers;
}

engine::Bounds DeviceView::ModelBounds(const engine::Transform& space) const
{
    const std::vector<engine::Renderer*> renderers = ModelRenderers();
    const engine::Bounds inRoot = DeviceViewSpace::RenderersBounds(renderers, transform()).value_or(engine::Bounds());
    if (&space == &transform())
        return inRoot;
    // MatrixTo leads from `space` to the model, the same direction as in SetPoopUVs, so its
    // inverse carries the box from the model into `space`. That matrix must be invertible.
    return inRoot.Transformed(glm::inverse(DeviceViewSpace::MatrixTo(space, transform())));
}

// The poop mask lies over the model from above, covering its footprint. The mapping goes into the
// shared mesh data; measured in the model's space it is the same for every copy of the model.
void DeviceView::SetPoopUVs()
{
    const engine::Bounds bounds = ModelBounds(transform());
    const glm::vec3 min = bounds.min();
    const glm::vec3 max = bounds.max();
    // Written as "not greater", so a zero width, a zero depth and NaN all stop here, before a
    // vertex is divided over an empty range. A model without renderers ends here too.
    if (!(max.x > min.x) || !(max.z > min.z)) {
        engine::Log::Warning("[DeviceView] " + gameObject().Name() + " has no footprint; its poop mapping is left as it was", this);
        return;
    }
    const DeviceViewBodyManager* body = _bodyManager.Get();
    const engine::GameObject* shadow = body ? body->Shadow() : nullptr;
    // Goes by mesh filters, not renderers: a mesh whose renderer is disabled is still mapped,
    // although it did not count towards the bounds.
    for (engine::MeshFilter* filter : gameObject().GetComponentsInChildren<engine::MeshFilter>(true)) {
        engine::Mesh* mesh = filter->sharedMesh();
        if (!mesh || !IsActiveWithin(filter->gameObject(), transform()) || IsUnder(filter->transform(), shadow))
            continue;
        const glm::mat4 toModel = DeviceViewSpace::MatrixTo(filter->transform(), transform());
        std::vector<glm::vec2> uvs;
        uvs.reserve(mesh->vertices().size());
        for (const glm::vec3& vertex : mesh->vertices()) {
            // Height is dropped, so vertices above one another read the same spot of the mask. In
            // a footprint from x = -2 to 2, a vertex at x = 1 gets u = 0.75.
            const glm::vec3 point = glm::vec3(toModel * glm::vec4(vertex, 1));
            uvs.emplace_back(MathUtils::GetPercentage(min.x, max.x, point.x), MathUtils::GetPercentage(min.z, max.z, point.z));
        }
        // Channel 2 is the a_uv2 that the skin shader's vertex stage passes on for reading the
        // mask; the mesh's other UV sets stay as they are.
        mesh->SetUVs(2, std::move(uvs));
    }
}

// Makes one copy per distinct material, not per renderer: if three renderers wear A and one wears
// B, two copies are made and the three go on sharing theirs. Poop values written to the copies
// therefore never reach the source materials.
void DeviceView::SetupMaterialInstances(const engine::Material* screenMaterial)
{
    std::map<const engine::Material*, engine::Material*> copies;
    for (engine::Renderer* renderer : ModelRenderers()) {
        std::vector<engine::Material*> materials = renderer->sharedMaterials();
        bool changed = false;
        for (engine::Material*& material : materials) {
            // With a null `screenMaterial` only empty slots are skipped, so an authored screen
            // material is copied like the others.
            if (!material || material == screenMaterial)
                continue;
            auto [found, inserted] = copies.try_emplace(material, nullptr);
            if (inserted) {
                // Each copy is held by its own pointer, so the addresses given to the map and the
                // renderers stay valid when the vector grows. The view owns the copies.
                _instancedMaterials.push_back(std::make_unique<engine::Material>(*material));
                found->second = _instancedMaterials.back().get();
            }
            material = found->second;
            changed = true;
        }
        // The loop edited a local list; the renderer takes it over only through this call, which
        // is spared when no slot changed.
        if (changed)
            renderer->SetSharedMaterials(materials);
    }
}

// Runs from Setup and on each change event. It hands every copy to the pooper, whichever part of
// the model wears it.
void DeviceView::ApplyPoopValues()
{
    DevicePooper* pooper = _pooper.Get();
    if (!pooper)
        return;
    for (const auto& material : _instancedMaterials)
        pooper->SetMaterialProperties(*material);
}

DeviceViewManager* DeviceView::Manager() const { return _manager.Get(); }

engine::MeshRenderer* DeviceView::ScreenRenderer() const { return _screen.Get(); }

engine::Material* DeviceView::SkinMaterial() const
{
    const DeviceViewSkinManager* skin = _skinManager.Get();
    return skin ? skin->SkinMaterial() : nullptr;
}

engine::GameObject* DeviceView::ModelRoot() const { return _modelRoot.Get(); }

engine::GameObject* DeviceView::TabRoot() const { return _tabRoot.Get(); }

// Until the model is set up its part managers are those on its root.
DeviceViewCameraRegions* DeviceView::CameraRegions() const
{
    return _cameraRegions ? _cameraRegions.Get() : GetComponent<DeviceViewCameraRegions>();
}

DeviceViewShakeManager* DeviceView::ShakeManager() const
{
    return _shakeManager ? _shakeManager.Get() : GetComponent<DeviceViewShakeManager>();
}

// Unlike CameraRegions and ShakeManager, this and the next three accessors do not search the root,
// so before Setup they give null unless the reference was authored.
DeviceViewButtonManager* DeviceView::ButtonManager() const { return _buttonManager.Get(); }

DeviceViewSkinManager* DeviceView::SkinManager() const { return _skinManager.Get(); }

DeviceViewBatteryTabManager* DeviceView::BatteryTabManager() const { return _batteryTabManager.Get(); }

DeviceViewBodyManager* DeviceView::BodyManager() const { return _bodyManager.Get(); }

// The pointers are borrowed from the view and must not be kept beyond its life. The list is empty
// before Setup and for the placeholder.
std::vector<engine::Material*> DeviceView::InstancedMaterials() const
{
    std::vector<engine::Material*> materials;
    for (const auto& material : _instancedMaterials)
        materials.push_back(material.get());
    return materials;
}

// Covers the authored references and the box. The manager, the pooper and the material copies are
// left out, since Setup fills them at run time.
void DeviceView::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_screen", _screen);
    visitor.Field("_buttonLeft", _buttonLeft);
    visitor.Field("_buttonCenter", _buttonCenter);
    visitor.Field("_buttonRight", _buttonRight);
    visitor.Field("_bodyRenderers", _bodyRenderers);
    visitor.Field("_modelRoot", _modelRoot);
    visitor.Field("_tabRoot", _tabRoot);
    BoundsFields bounds { _bounds };
    visitor.Field("_bounds", bounds);
    visitor.Field("_buttonManager", _buttonManager);
    visitor.Field("_cameraRegions", _cameraRegions);
    visitor.Field("_skinManager", _skinManager);
    visitor.Field("_batteryTabManager", _batteryTabManager);
    visitor.Field("_bodyManager", _bodyManager);
    visitor.Field("_shakeManager", _shakeManager);
}
