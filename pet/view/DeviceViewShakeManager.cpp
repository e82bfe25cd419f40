#include "pet/view/DeviceViewShakeManager.h"

#include "engine/core/Log.h"

void DeviceViewShakeManager::Shake(DeviceShakeType type)
{
    switch (type) {
    case DeviceShakeType::Light:
        _amount += 0.35f;
        break;
    case DeviceShakeType::Medium:
        _amount += 0.5f;
        break;
    case DeviceShakeType::Heavy:
        _amount = 0.8f;
        break;
    case DeviceShakeType::Full:
        _amount = 1.f;
        break;
    default:
        engine::Log::Warning("DeviceShakeType." + EnumUtils<DeviceShakeType>::ToString(type) + " has not been configured");
        break;
    }
}
