#pragma once

#include "foundation/time/AbstractBehaviour.h"
#include "pet/Forward.h"

#include "engine/core/Forward.h"
#include "engine/core/Ref.h"

class DeviceViewButton;

// Turns a model's three authored buttons into pressable ones under a "[Buttons]" container.
class DeviceViewButtonManager : public AbstractBehaviour {
public:
    // Makes "Button: Center", "Button: Left" and "Button: Right", in that order, for each button
    // transform given.
    void Setup(DeviceView& model, ::Device* device, engine::Transform* left, engine::Transform* center, engine::Transform* right);

    ::Device* Device() const;
    DeviceView* Model() const;
    engine::GameObject* Container() const;
    DeviceViewButton* Left() const;
    DeviceViewButton* Center() const;
    DeviceViewButton* Right() const;

    void Fields(engine::FieldVisitor& visitor) override;

private:
    engine::Ref<engine::GameObject> _left;
    engine::Ref<engine::GameObject> _center;
    engine::Ref<engine::GameObject> _right;
    engine::Ref<engine::GameObject> _container;
    engine::Ref<DeviceView> _model;
    engine::Ref<::Device> _device;
    engine::Ref<DeviceViewButton> _deviceButtonLeft;
    engine::Ref<DeviceViewButton> _deviceButtonCenter;
    engine::Ref<DeviceViewButton> _deviceButtonRight;
};
