/*
 * Setup rebuilds the model's hierarchy: the meshes go under a body object that receives pointer
 * events, a thin collider is fitted to them, and a copy of the meshes becomes the shadow. At run
 * time the body raises its touching event with a screen position, and Rub turns that into a ray
 * from the device's own camera, then into a spot on the collider, then into two fractions for the
 * pooper to paint at. Rub depends on the references Setup stores and gives up quietly when a link
 * in that chain is missing.
 */
#include "pet/view/DeviceViewBodyManager.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Templates.h"
#include "foundation/extensions/Layers.h"
#include "foundation/extensions/TransformExtensions.h"
#include "foundation/input/PlayerInput.h"
#include "foundation/math/MathUtils.h"
#include "pet/camera/DeviceCameraTarget.h"
#include "pet/device/Device.h"
#include "pet/poop/DevicePooper.h"
#include "pet/view/DeviceShaders.h"
#include "pet/view/DeviceView.h"
#include "pet/view/DeviceViewBodyManagerBody.h"
#include "pet/view/DeviceViewManager.h"
#include "pet/view/DeviceViewSpace.h"

namespace {

void SetLayerRecursively(engine::GameObject& object, int layer)
{
    object.SetLayer(layer);
    for (const auto& child : object.transform().Children())
        SetLayerRecursively(*child, layer);
}

} // namespace

void DeviceViewBodyManager::Setup(DeviceView& model, engine::Transform& meshContainer)
{
    _model = engine::Ref<DeviceView>(model);

    engine::GameObject& bodyObject = engine::GameObject::Create("[Body]", transform());
    TransformExtensions::ResetLocalTransforms(bodyObject.transform());
    auto& body = bodyObject.AddComponent<DeviceViewBodyManagerBody>();
    _body = engine::Ref<DeviceViewBodyManagerBody>(body);
    // The meshes move with their placement relative to the model kept, so hanging them under the
    // new body does not shift them on screen.
    DeviceViewSpace::SetParentKeepingPlacement(meshContainer, bodyObject.transform(), model.transform());
    body.OnPointerTouchingEvent.Join(engine::Handler<glm::vec2>(this, &DeviceViewBodyManager::Rub));

    engine::GameObject& colliderObject = engine::GameObject::Create("[BodyCollider]", bodyObject.transform());
    TransformExtensions::ResetLocalTransforms(colliderObject.transform());
    const engine::Bounds bounds = model.ModelBounds(bodyObject.transform());
    // The bounds are measured in the body's space and the collider object sits unrotated and
    // unscaled in it, so their centre serves directly as a local position. Bounds of 2 by 0.5 by 3
    // give a collider of 2 by 0.01 by 3.
    colliderObject.transform().SetLocalPosition(bounds.center);
    auto& collider = colliderObject.AddComponent<engine::BoxCollider>();
    collider.SetSize(glm::vec3(bounds.size().x, COLLIDER_HEIGHT, bounds.size().z));
    _collider = engine::Ref<engine::BoxCollider>(collider);

    // This runs after the collider object exists, so that it gets the layer along with the meshes.
    SetLayerRecursively(bodyObject, static_cast<int>(Layers::Device));

    engine::GameObject& shadow = engine::Instantiate(meshContainer.gameObject(), &transform());
    shadow.SetName("[Shadow]");
    shadow.transform().SetLocalScale(SHADOW_SCALE);
    shadow.transform().SetLocalPosition(shadow.transform().localPosition() + SHADOW_OFFSET);
    engine::Material* shadowMaterial = DeviceShaders::DeviceShadowMaterial();
    for (engine::MeshRenderer* renderer : shadow.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        // A renderer gets as many shadow entries as it had materials, and at least one: three
        // materials become three entries, none becomes one.
        std::vector<engine::Material*> materials(std::max<std::size_t>(renderer->sharedMaterials().size(), 1), shadowMaterial);
        renderer->SetSharedMaterials(materials);
    }
    _shadow = engine::Ref<engine::GameObject>(shadow);
}

engine::BoxCollider* DeviceViewBodyManager::Collider() const { return _collider.Get(); }

DeviceViewBodyManagerBody* DeviceViewBodyManager::Body() const { return _body.Get(); }

engine::GameObject* DeviceViewBodyManager::Shadow() const { return _shadow.Get(); }

void DeviceViewBodyManager::Rub(const glm::vec2& screenPosition)
{
    if (PlayerInput::CurrentState() != PlayerInput::State::Game)
        return;
    const engine::BoxCollider* collider = _collider.Get();
    const DeviceView* model = _model.Get();
    const DeviceViewManager* manager = model ? model->Manager() : nullptr;
    ::Device* device = manager ? manager->Device() : nullptr;
    const DeviceCameraTarget* target = device ? device->Camera() : nullptr;
    const engine::Camera* camera = target ? target->Camera() : nullptr;
    DevicePooper* pooper = device ? device->Pooper() : nullptr;
    if (!collider || !camera || !pooper)
        return;
    // Only this body's own collider: a ray that meets another device first rubs nothing here.
    engine::RaycastHit hit;
    if (!collider->Raycast(camera->ScreenPointToRay(screenPosition), RUB_RAY_LENGTH, hit))
        return;
    // Subtracting the collider's centre makes the point run from minus half the size to plus half
    // the size, the range the two calls below expect.
    const glm::vec3 local = collider->transform().InverseTransformPoint(hit.point) - collider->center();
    const glm::vec3 size = collider->size();
    // On a width of 2 the range is -1 to 1, so a local x of 0.5 lies three quarters of the way
    // across.
    const float u = MathUtils::GetPercentage(-size.x / 2, size.x / 2, local.x);
    const float v = MathUtils::GetPercentage(-size.z / 2, size.z / 2, local.z);
    pooper->PaintAt(u, v);
}
