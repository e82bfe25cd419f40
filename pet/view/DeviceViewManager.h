#pragma once

#include "pet/device/AbstractDeviceElement.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class DeviceSkinProperties;
class DeviceView;

// Keeps its device's 3D model in step with the skin id saved in the device's slot.
class DeviceViewManager : public AbstractDeviceElement {
public:
    // The current model, or null while none is loaded.
    ::DeviceView* DeviceView() const;
    // The current skin, or the placeholder skin when the catalogue does not know the slot's id.
    const DeviceSkinProperties& Properties() const;

    // Raised after a new model is set up.
    engine::Event<> OnViewChangeEvent;

protected:
    engine::Ref<::DeviceView> _device;
    const DeviceSkinProperties* _skinProperties = nullptr;
};
