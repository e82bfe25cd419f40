#include "pet/view/DeviceViewManager.h"

#include "data/catalogues/DeviceSkinProperties.h"
#include "pet/view/DeviceView.h"

::DeviceView* DeviceViewManager::DeviceView() const { return _device.Get(); }

const DeviceSkinProperties& DeviceViewManager::Properties() const
{
    return _skinProperties ? *_skinProperties : DeviceSkinProperties::None();
}
