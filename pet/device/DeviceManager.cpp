/*
 * Builds the row of devices and keeps its layout, its focus and its outside hooks in step with the
 * save. OnCreated registers the manager, installs the hooks and clones the template; OnFirstFrame
 * then gives the camera a pose to follow. After that OnFrame redoes the layout when the visible
 * count changes, and OnLateFrame runs the navigation. The first manager created holds the
 * registration, and only that one installs and removes the microphone and sleep hooks.
 */
#include "pet/device/DeviceManager.h"

#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/core/Services.h"
#include "engine/scene/Templates.h"
#include "foundation/audio/AudioQueries.h"
#include "foundation/color/MoreColors.h"
#include "foundation/core/MainScene.h"
#include "foundation/extensions/SceneObjectExtensions.h"
#include "foundation/input/PlayerInput.h"
#include "foundation/messaging/Messenger.h"
#include "foundation/utils/StringExtensions.h"
#include "pet/camera/DeviceCamera.h"
#include "pet/device/Device.h"
#include "pet/navigation/DeviceBackgroundSwipeDetector.h"

#include <glm/gtc/quaternion.hpp>

namespace {

engine::Ref<DeviceManager>& Registered()
{
    static engine::RunLocal<engine::Ref<DeviceManager>> instance;
    return *instance;
}

// Any missing link in the chain from manager to creature record counts as not sleeping.
bool IsFocusedCreatureSleeping()
{
    const DeviceManager* manager = DeviceManager::Instance();
    const Device* device = manager ? manager->CurrentDevice() : nullptr;
    const DeviceDataContainer* data = device ? device->Data() : nullptr;
    return data && data->CreatureRecord().IsSleeping();
}

// Gives three answers: no value without a manager or before the introduction flag is set,
// otherwise true or false. A missing focused device gives false, not an empty value.
std::optional<bool> MicrophoneDemand()
{
    const DeviceManager* manager = DeviceManager::Instance();
    if (!manager || !PlayerData::Data().HasProgressFlag(ProgressFlag::Mic_Introduction))
        return std::nullopt;
    const Device* device = manager->CurrentDevice();
    return device && device->IsUsingMicrophone();
}

} // namespace

const std::string& DeviceManager::LOG_HEADER()
{
    static const std::string header = StringExtensions::Colored("[DeviceManager] ", MoreColors::OrangeRed);
    return header;
}

DeviceManager* DeviceManager::Instance() { return Registered().Get(); }

int DeviceManager::CurrentIndex() const { return PlayerData::Data().GetFocusedDeviceIndex(); }

void DeviceManager::SetCurrentIndex(int index)
{
    int previous = CurrentIndex();
    PlayerData::Data().SetFocusedDeviceIndex(index);
    // The focus is read back rather than compared with `index`, because the save may limit the
    // request; one that ends on the same slot raises nothing.
    if (CurrentIndex() != previous)
        OnDeviceChangeEvent.Raise();
}

Device* DeviceManager::CurrentDevice() const { return GetDevice(CurrentIndex()); }

bool DeviceManager::IsDeviceActive(const Device& device) const { return CurrentDevice() == &device; }

Device* DeviceManager::GetDevice(int index) const
{
    // Also covers the time before and during SetupDevices, when the list is still empty or only
    // partly filled.
    if (index < 0 || index >= static_cast<int>(_devices.size()))
        return nullptr;
    return _devices[static_cast<std::size_t>(index)].Get();
}

::DeviceCamera* DeviceManager::DeviceCamera() const { return _deviceCamera.Get(); }

void DeviceManager::GetDeviceTransform(int deviceIndex, glm::vec3& position, glm::quat& rotation, glm::vec3& scale) const
{
    const int visible = PlayerData::Data().GetDeviceSlotsVisibleCount();
    engine::Random& random = engine::Services::Rng();
    const float depth = random.Range(-DEVICE_SPACING_Z, DEVICE_SPACING_Z);
    // Centres the visible slots on x = 0. With three visible the offset is 1.375 - 4.125 = -2.75,
    // so slots 0, 1 and 2 stand at -2.75, 0 and 2.75. Halving the depth keeps z within -1 to 1.
    position = glm::vec3(static_cast<float>(deviceIndex) * DEVICE_SPACING_X
            + (DEVICE_SPACING_X * 0.5f - static_cast<float>(visible) * DEVICE_SPACING_X * 0.5f),
        0.f, depth * 0.5f);
    // Odd slots turn by a positive angle and even ones by a negative angle, so neighbours lean
    // opposite ways.
    const float side = deviceIndex % 2 == 1 ? 1.f : -1.f;
    const float angle = side * random.Range(DEVICE_MIN_ROTATION, DEVICE_MAX_ROTATION);
    rotation = glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0));
    scale = deviceIndex < visible ? glm::vec3(1) : glm::vec3(0);
}

void DeviceManager::OnCreated()
{
    AbstractBehaviour::OnCreated();
    if (!Registered())
        Registered() = engine::Ref(this);
    SceneObjectExtensions::DestroyAllEditorOnlyChildren(gameObject());

    // Until the flag is set the view starts at the wide framing; afterwards it starts close up.
    _cameraZoom = PlayerData::Data().HasProgressFlag(ProgressFlag::Hatched_A_Zof) ? 1.f : 0.f;
    Messenger::Camera_ZoomIn.Join(engine::Handler<>(this, &DeviceManager::OnCameraZoomIn));
    if (Registered().Get() == this) {
        PlayerInput::SetMicrophoneDemand(MicrophoneDemand);
        *AudioQueries::IsFocusedCreatureSleeping = IsFocusedCreatureSleeping;
    }

    Device* prototype = _defaultDevice.Get();
    if (!prototype) {
        // Returning here leaves the device list empty, so CurrentDevice() stays null and its users
        // must test for that.
        engine::Log::Error(LOG_HEADER() + "No template device; no devices are made");
        return;
    }
    // Cleared before cloning, so the copies are made from the emptied template.
    prototype->Clear();
    SetupDevices();
    if (Device* current = CurrentDevice())
        current->SetActive(true);
    prototype->gameObject().SetActive(false);
}

void DeviceManager::SetupDevices()
{
    engine::Log::Info(LOG_HEADER() + "SetupDevices");
    const int visible = PlayerData::Data().GetDeviceSlotsVisibleCount();
    Device& prototype = *_defaultDevice;
    // Makes every slot's device, even for slots not yet visible, so a newly unlocked slot needs
    // only a new layout in OnFrame.
    for (int i = 0; i < MAX_DEVICE_COUNT; ++i) {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
        GetDeviceTransform(i, position, rotation, scale);
        Device& device = engine::Instantiate(prototype, &transform());
        device.Setup(*this, i, position, rotation, scale);
        device.OnDeviceChangedEvent.Join(engine::Handler<>::Bound(*this, [this] { OnDeviceChangeEvent.Raise(); }));
        _devices.emplace_back(device);
    }
    _previousDeviceCount = visible;
}

void DeviceManager::OnFirstFrame()
{
    AbstractBehaviour::OnFirstFrame();
    if (MainScene* scene = MainScene::Instance())
        scene->OnStartGameEvent.Join(engine::Handler<>(this, &DeviceManager::OnStartGame));
    // The pose is filled once before the camera receives its address; later updates change the
    // same member in place.
    UpdateCameraProperties();
    if (::DeviceCamera* camera = DeviceCamera())
        camera->SetDeviceTarget(&_cameraProperties);
}

void DeviceManager::OnFrame()
{
    AbstractBehaviour::OnFrame();
    const int visible = PlayerData::Data().GetDeviceSlotsVisibleCount();
    // GetDeviceTransform draws random numbers, so without this return the devices would jump to a
    // new depth and angle each frame.
    if (visible == _previousDeviceCount)
        return;
    // Every device moves, not just the new one, since the row is centred: going from two visible
    // slots to three takes slot 0 from x = -1.375 to -2.75.
    for (int i = 0; i < static_cast<int>(_devices.size()); ++i) {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
        GetDeviceTransform(i, position, rotation, scale);
        if (Device* device = _devices[static_cast<std::size_t>(i)].Get())
            device->UpdateDeviceTransform(position, rotation, scale);
    }
    _previousDeviceCount = visible;
}

void DeviceManager::OnLateFrame()
{
    AbstractBehaviour::OnLateFrame();
    UpdateNavigation();
}

void DeviceManager::OnDestroyed()
{
    AbstractBehaviour::OnDestroyed();
    Messenger::Camera_ZoomIn.Leave(engine::Handler<>(this, &DeviceManager::OnCameraZoomIn));
    // A second manager never took the registration, so its destruction must not unhook the one
    // still in use.
    if (Registered().Get() == this) {
        Registered().Reset();
        PlayerInput::SetMicrophoneDemand({});
        *AudioQueries::IsFocusedCreatureSleeping = nullptr;
    }
}

void DeviceManager::OnCameraZoomIn() { _cameraZoom = 1.f; }

void DeviceManager::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    // OnCreated makes no devices without this template, while the camera and the swipe detector
    // are tested for null before the manager uses them.
    visitor.Field("_defaultDevice", _defaultDevice);
    visitor.Field("_deviceCamera", _deviceCamera);
    visitor.Field("_backgroundSwipeDetector", _backgroundSwipeDetector);
}
