/*
 * Setup records the model, the device and the authored transforms, makes the container, and builds
 * a wrapper for each transform it was given. The wrappers keep a reference back to this manager:
 * they read the model and container from it while being initialised, and the device from it on
 * later frames.
 */
#include "pet/view/DeviceViewButtonManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "foundation/extensions/TransformExtensions.h"
#include "pet/device/Device.h"
#include "pet/view/DeviceView.h"
#include "pet/view/DeviceViewButton.h"

namespace {

DeviceViewButton* MakeButton(DeviceViewButtonManager& manager, engine::Transform* button, const char* name, PlayerInput::Button id)
{
    // A model may lack a button; the null returned here ends up as an empty reference that its
    // getter reports.
    if (!button)
        return nullptr;
    // The object starts directly under the manager, and Init moves it into the container once the
    // button has been measured.
    engine::GameObject& object = engine::GameObject::Create(name, manager.transform());
    auto& made = object.AddComponent<DeviceViewButton>();
    made.Init(manager, *button, id);
    return &made;
}

} // namespace

void DeviceViewButtonManager::Setup(
    DeviceView& model, ::Device* device, engine::Transform* left, engine::Transform* center, engine::Transform* right)
{
    _left = engine::Ref<engine::GameObject>(left ? &left->gameObject() : nullptr);
    _center = engine::Ref<engine::GameObject>(center ? &center->gameObject() : nullptr);
    _right = engine::Ref<engine::GameObject>(right ? &right->gameObject() : nullptr);
    _model = engine::Ref<DeviceView>(model);
    _device = engine::Ref<::Device>(device);
    // An existing container is kept, so repeating Setup does not add a second one.
    if (!_container) {
        engine::GameObject& container = engine::GameObject::Create("[Buttons]", transform());
        TransformExtensions::ResetLocalTransforms(container.transform());
        _container = engine::Ref<engine::GameObject>(container);
    }
    // The model and container must be set by now, since Init asks the manager for both.
    _deviceButtonCenter = engine::Ref<DeviceViewButton>(MakeButton(*this, center, "Button: Center", PlayerInput::Button::Center));
    _deviceButtonLeft = engine::Ref<DeviceViewButton>(MakeButton(*this, left, "Button: Left", PlayerInput::Button::Left));
    _deviceButtonRight = engine::Ref<DeviceViewButton>(MakeButton(*this, right, "Button: Right", PlayerInput::Button::Right));
}

::Device* DeviceViewButtonManager::Device() const { return _device.Get(); }

DeviceView* DeviceViewButtonManager::Model() const { return _model.Get(); }

engine::GameObject* DeviceViewButtonManager::Container() const { return _container.Get(); }

DeviceViewButton* DeviceViewButtonManager::Left() const { return _deviceButtonLeft.Get(); }

DeviceViewButton* DeviceViewButtonManager::Center() const { return _deviceButtonCenter.Get(); }

DeviceViewButton* DeviceViewButtonManager::Right() const { return _deviceButtonRight.Get(); }

void DeviceViewButtonManager::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    // Just the object references are offered to the visitor; the model, the device and the
    // wrappers come from Setup.
    visitor.Field("_left", _left);
    visitor.Field("_center", _center);
    visitor.Field("_right", _right);
    visitor.Field("_container", _container);
}
