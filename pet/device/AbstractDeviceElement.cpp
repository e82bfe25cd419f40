/*
 * Holds an element's device and stores it before OnSetup, so overriders can already use Device().
 */
#include "pet/device/AbstractDeviceElement.h"

#include "pet/device/Device.h"

::Device* AbstractDeviceElement::Device() const { return _device.Get(); }

void AbstractDeviceElement::Setup(::Device& device)
{
    _device = engine::Ref<::Device>(device);
    OnSetup();
}
