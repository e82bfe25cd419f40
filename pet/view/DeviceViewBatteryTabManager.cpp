/*
 * Setup stores the device and the root object, and the per-frame step then waits for the device's
 * screen manager to report the start screen before it instantiates the tab. Once a tab exists,
 * frames go to FrameTab instead, which decides a single time whether the camera has to zoom out.
 * If it does, this object listens for the tab-pulled message, and _zoomedOutForTab doubles as the
 * record that the subscription is in place. Before Setup has succeeded there is no root, so the
 * frame step does nothing.
 */
#include "pet/view/DeviceViewBatteryTabManager.h"

#include "data/catalogues/DeviceDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Templates.h"
#include "foundation/extensions/TransformExtensions.h"
#include "foundation/messaging/Messenger.h"
#include "pet/device/AbstractScreenManager.h"
#include "pet/device/Device.h"
#include "pet/device/DeviceManager.h"
#include "pet/view/DeviceBatteryTab.h"

void DeviceViewBatteryTabManager::Setup(::Device* device, engine::Transform* tabRoot)
{
    const DeviceDataContainer* data = device ? device->Data() : nullptr;
    const DeviceDatabase* database = DeviceDatabase::Instance();
    // Leaving here on a first Setup keeps _device and _tabRoot empty, which is what stops OnFrame
    // from making a tab.
    if (!data || !database || !database->GetSkinFromID(data->DeviceSkin()))
        return;
    _device = engine::Ref<::Device>(device);
    if (!tabRoot) {
        engine::Log::Error(
            "[DeviceViewBatteryTabManager] " + gameObject().Name() + ": no battery tab root found; the tab defaults to -1, 0, 0", this);
        engine::GameObject& made = engine::GameObject::Create(TAB_ROOT_NAME, transform());
        TransformExtensions::ResetLocalTransforms(made.transform());
        made.transform().SetLocalPosition(glm::vec3(-1, 0, 0));
        tabRoot = &made.transform();
    }
    _tabRoot = engine::Ref<engine::GameObject>(tabRoot->gameObject());
}

bool DeviceViewBatteryTabManager::IsReady() const { return _batteryTab.Get() != nullptr; }

DeviceBatteryTab* DeviceViewBatteryTabManager::BatteryTab() const { return _batteryTab.Get(); }

engine::GameObject* DeviceViewBatteryTabManager::TabRoot() const { return _tabRoot.Get(); }

void DeviceViewBatteryTabManager::OnFrame()
{
    AbstractBehaviour::OnFrame();
    if (_batteryTab) {
        FrameTab();
        return;
    }
    ::Device* device = _device.Get();
    engine::GameObject* root = _tabRoot.Get();
    const AbstractScreenManager* screen = device ? device->Screen() : nullptr;
    if (!root || !screen || screen->CurrentScreenID() != Screens::Start)
        return;
    const engine::GameObject* prototype = engine::Templates::Load(DeviceBatteryTab::RESOURCES_PATH);
    auto* tab = prototype ? prototype->GetComponent<DeviceBatteryTab>() : nullptr;
    if (!tab)
        return;
    DeviceBatteryTab& made = engine::Instantiate(*tab, &root->transform());
    TransformExtensions::ResetLocalTransforms(made.transform());
    // The reference is stored before the tab's own Setup, so IsReady is already true while that
    // call runs.
    _batteryTab = engine::Ref<DeviceBatteryTab>(made);
    // The device is not null here: without one, screen would have been null and the frame would
    // have ended above.
    made.Setup(*device, device->Data()->DeviceSkin(), device->SkinMaterial());
    FrameTab();
}

void DeviceViewBatteryTabManager::OnDestroyed()
{
    // The flag is set together with Join and cleared together with Leave, so it tells whether
    // there is a handler to remove.
    if (_zoomedOutForTab)
        Messenger::DeviceView_BatteryTabPulled.Leave({ this, &DeviceViewBatteryTabManager::OnBatteryTabPulled });
    _zoomedOutForTab = false;
    AbstractBehaviour::OnDestroyed();
}

void DeviceViewBatteryTabManager::FrameTab()
{
    const ::Device* device = _device.Get();
    const DeviceBatteryTab* tab = _batteryTab.Get();
    if (_hasFramedTab || !device || !tab || !device->IsActive())
        return;
    // A burial sends the screen to its start screen just before the slot loses its device: the model
    // that is going may still offer a tab for a frame, which is no new device to frame.
    const DeviceDatabase* database = DeviceDatabase::Instance();
    if (!device->Data() || !database || !database->GetSkinFromID(device->Data()->DeviceSkin()))
        return;
    // The returns above leave the decision open for a later frame; from here it is spent, even if
    // the view turns out to be zoomed out already. Someone who zooms in afterwards is therefore
    // not zoomed back out.
    _hasFramedTab = true;
    DeviceManager* manager = DeviceManager::Instance();
    if (tab->CurrentState() != DeviceBatteryTab::State::Ready || !manager || manager->CameraZoom() <= 0)
        return;
    manager->SetCameraZoom(0);
    _zoomedOutForTab = true;
    Messenger::DeviceView_BatteryTabPulled.Join({ this, &DeviceViewBatteryTabManager::OnBatteryTabPulled });
}

void DeviceViewBatteryTabManager::OnBatteryTabPulled(int deviceIndex)
{
    const ::Device* device = _device.Get();
    // The message carries a device index, so a tab pulled on another device leaves this one's
    // camera request pending.
    if (!_zoomedOutForTab || !device || deviceIndex != device->Index())
        return;
    _zoomedOutForTab = false;
    Messenger::DeviceView_BatteryTabPulled.Leave({ this, &DeviceViewBatteryTabManager::OnBatteryTabPulled });
    if (DeviceManager* manager = DeviceManager::Instance())
        manager->SetCameraZoom(1);
}
