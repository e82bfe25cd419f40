/*
 * Enters the component classes of the devices, with their cameras, views, battery tabs and
 * bubbles, in the engine's type registry, each under a string name. The shaders follow, and the
 * creature types are left to RegisterCreatureTypes, which is called last. It runs straight through
 * without a guard or a result, so a second call would repeat every registration.
 */
#include "pet/RegisterPetTypes.h"

#include "engine/core/TypeRegistry.h"
#include "pet/camera/CameraRegion.h"
#include "pet/camera/DeviceCamera.h"
#include "pet/camera/DeviceCameraTarget.h"
#include "pet/camera/DeviceHistoryCamera.h"
#include "pet/creature/RegisterCreatureTypes.h"
#include "pet/device/Device.h"
#include "pet/device/DeviceManager.h"
#include "pet/device/NoneDevice.h"
#include "pet/navigation/DeviceBackgroundSwipeDetector.h"
#include "pet/poop/DeviceBubbler.h"
#include "pet/poop/DeviceBubblerBubble.h"
#include "pet/poop/DevicePooper.h"
#include "pet/poop/PoopShaders.h"
#include "pet/view/DeviceBatteryTab.h"
#include "pet/view/DeviceBatteryTabHint.h"
#include "pet/view/DeviceShaders.h"
#include "pet/view/DeviceView.h"
#include "pet/view/DeviceViewBatteryTabManager.h"
#include "pet/view/DeviceViewBodyManager.h"
#include "pet/view/DeviceViewBodyManagerBody.h"
#include "pet/view/DeviceViewButton.h"
#include "pet/view/DeviceViewButtonManager.h"
#include "pet/view/DeviceViewCameraRegions.h"
#include "pet/view/DeviceViewManager.h"
#include "pet/view/DeviceViewShakeManager.h"
#include "pet/view/DeviceViewSkinManager.h"

void RegisterPetTypes()
{
    using engine::TypeRegistry;
    // The class and its string are given separately, and the compiler does not check that they
    // agree. Each string here repeats its class name exactly, so renaming a class means deciding
    // about the string too: a changed string is a different name to the registry.
    TypeRegistry::Register<CameraRegion>("CameraRegion");
    TypeRegistry::Register<DeviceCamera>("DeviceCamera");
    TypeRegistry::Register<DeviceCameraTarget>("DeviceCameraTarget");
    TypeRegistry::Register<DeviceHistoryCamera>("DeviceHistoryCamera");
    TypeRegistry::Register<Device>("Device");
    TypeRegistry::Register<DeviceManager>("DeviceManager");
    TypeRegistry::Register<NoneDevice>("NoneDevice");
    TypeRegistry::Register<DeviceBackgroundSwipeDetector>("DeviceBackgroundSwipeDetector");
    TypeRegistry::Register<DeviceBubbler>("DeviceBubbler");
    TypeRegistry::Register<DeviceBubblerBubble>("DeviceBubblerBubble");
    TypeRegistry::Register<DevicePooper>("DevicePooper");
    TypeRegistry::Register<DeviceView>("DeviceView");
    TypeRegistry::Register<DeviceViewCameraRegions>("DeviceViewCameraRegions");
    TypeRegistry::Register<DeviceViewManager>("DeviceViewManager");
    TypeRegistry::Register<DeviceViewShakeManager>("DeviceViewShakeManager");
    TypeRegistry::Register<DeviceViewSkinManager>("DeviceViewSkinManager");
    TypeRegistry::Register<DeviceViewButtonManager>("DeviceViewButtonManager");
    // Each call names one class, so the button has an entry of its own beside its manager's; the
    // body and the battery tab below follow the same pattern.
    TypeRegistry::Register<DeviceViewButton>("DeviceViewButton");
    TypeRegistry::Register<DeviceViewBodyManager>("DeviceViewBodyManager");
    TypeRegistry::Register<DeviceViewBodyManagerBody>("DeviceViewBodyManagerBody");
    TypeRegistry::Register<DeviceViewBatteryTabManager>("DeviceViewBatteryTabManager");
    TypeRegistry::Register<DeviceBatteryTab>("DeviceBatteryTab");
    TypeRegistry::Register<DeviceBatteryTabHint>("DeviceBatteryTabHint");
    // The device model's materials and the bubble material name these shaders, so they are known
    // before the first material file is read.
    DeviceShaders::Register();
    PoopShaders::Register();
    // A new creature component belongs in this function's own list, a new device component in the
    // one above.
    RegisterCreatureTypes();
}
