#include "pet/RegisterPetTypes.h"

#include "engine/core/TypeRegistry.h"
#include "pet/camera/CameraRegion.h"
#include "pet/camera/DeviceCamera.h"
#include "pet/camera/DeviceCameraTarget.h"
#include "pet/camera/DeviceHistoryCamera.h"
#include "pet/creature/CreatureManager.h"
#include "pet/device/Device.h"
#include "pet/device/DeviceManager.h"
#include "pet/device/NoneDevice.h"
#include "pet/navigation/DeviceBackgroundSwipeDetector.h"
#include "pet/poop/DeviceBubbler.h"
#include "pet/poop/DevicePooper.h"
#include "pet/view/DeviceView.h"
#include "pet/view/DeviceViewCameraRegions.h"
#include "pet/view/DeviceViewManager.h"
#include "pet/view/DeviceViewShakeManager.h"

void RegisterPetTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::Register<CameraRegion>("CameraRegion");
    TypeRegistry::Register<DeviceCamera>("DeviceCamera");
    TypeRegistry::Register<DeviceCameraTarget>("DeviceCameraTarget");
    TypeRegistry::Register<DeviceHistoryCamera>("DeviceHistoryCamera");
    TypeRegistry::Register<CreatureManager>("CreatureManager");
    TypeRegistry::Register<Device>("Device");
    TypeRegistry::Register<DeviceManager>("DeviceManager");
    TypeRegistry::Register<NoneDevice>("NoneDevice");
    TypeRegistry::Register<DeviceBackgroundSwipeDetector>("DeviceBackgroundSwipeDetector");
    TypeRegistry::Register<DeviceBubbler>("DeviceBubbler");
    TypeRegistry::Register<DevicePooper>("DevicePooper");
    TypeRegistry::Register<DeviceView>("DeviceView");
    TypeRegistry::Register<DeviceViewCameraRegions>("DeviceViewCameraRegions");
    TypeRegistry::Register<DeviceViewManager>("DeviceViewManager");
    TypeRegistry::Register<DeviceViewShakeManager>("DeviceViewShakeManager");
}
