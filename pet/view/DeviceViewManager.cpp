/*
 * The frame step compares the device's skin with the one last requested, and a difference destroys
 * the shown model and starts loading the next. The load ends in OnModelLoaded, which sets the view
 * up under the container, starts the scale-in and tells listeners. At most one load is listened to
 * at a time, held in _currentLoadingProcess, and between request and arrival there is no model at
 * all.
 */
#include "pet/view/DeviceViewManager.h"

#include "data/catalogues/DeviceDatabase.h"
#include "data/catalogues/DeviceSkinProperties.h"
#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/extensions/TransformExtensions.h"
#include "foundation/scenes/SceneUtility.h"
#include "pet/device/AbstractScreenManager.h"
#include "pet/device/Device.h"
#include "pet/view/DeviceView.h"

::DeviceView* DeviceViewManager::DeviceView() const { return _device.Get(); }

const DeviceSkinProperties& DeviceViewManager::Properties() const
{
    // Callers get a usable reference even before the first request or for an unknown skin.
    return _skinProperties ? *_skinProperties : DeviceSkinProperties::None();
}

std::optional<std::string> DeviceViewManager::CurrentSkin() const
{
    const ::Device* device = Device();
    const DeviceDataContainer* data = device ? device->Data() : nullptr;
    if (!data)
        return std::nullopt;
    return data->DeviceSkin();
}

engine::GameObject* DeviceViewManager::Container() const { return _container.Get(); }

void DeviceViewManager::OnSetup()
{
    AbstractDeviceElement::OnSetup();
    if (!_container) {
        engine::GameObject& container = engine::GameObject::Create(CONTAINER_NAME, transform());
        TransformExtensions::ResetLocalTransforms(container.transform());
        _container = engine::Ref<engine::GameObject>(container);
    }
    RequestModel(CurrentSkin());
}

void DeviceViewManager::OnFrame()
{
    AbstractDeviceElement::OnFrame();
    const ::Device* device = Device();
    if (!device)
        return;
    // Compared in place: a copy of the id every frame for every device is work for nothing.
    const DeviceDataContainer* data = device->Data();
    // Having no data matches having no previous skin, so an empty slot is requested once and then
    // left alone. Going from no data to a skin, from one skin to another, or back to no data
    // counts as a change.
    const bool same
        = _hasRequested && (data ? _previousSkin.has_value() && *_previousSkin == data->DeviceSkin() : !_previousSkin.has_value());
    if (!same)
        RequestModel(CurrentSkin());
}

void DeviceViewManager::RequestModel(const std::optional<std::string>& skin)
{
    if (::DeviceView* old = _device.Get())
        engine::Destroy(old->gameObject());
    _device.Reset();

    const DeviceDatabase* database = DeviceDatabase::Instance();
    const std::string id = skin.value_or("");
    _skinProperties = database ? database->GetSkinFromID(id) : nullptr;
    if (!_skinProperties && !PlayerData::IsDeviceSkinNone(id))
        engine::Log::Warning("[DeviceViewManager] Device skin '" + id + "' is not in the catalogue; showing the empty-slot model", this);

    // A load under way is not cancelled, just no longer listened to. If the skin changes from one
    // device's to another's midway, the first scene still arrives and is unloaded, but its model
    // does not appear here.
    LeaveLoad();
    // The scene comes from the catalogue's device id, never from the saved text itself.
    const DeviceProperties* deviceProperties = Properties().ParentDeviceProperties();
    const std::string deviceID = deviceProperties ? deviceProperties->ID() : "none";
    const Scenes scene = SceneUtility::GetSceneID(DeviceProperties::GetScenePath(deviceID));
    // With no scene or a refused load the process stays null and the slot stays without a model.
    _currentLoadingProcess = scene == Scenes::None ? nullptr : DeviceViewLoader::GetDeviceLoadingProcess(scene);
    if (_currentLoadingProcess)
        _currentLoadingProcess->OnDeviceLoadedEvent.Join(engine::Handler<::DeviceView&>(this, &DeviceViewManager::OnModelLoaded));
    // The skin is recorded even when no load could be started; otherwise OnFrame would ask for it
    // again on every frame.
    _previousSkin = skin;
    _hasRequested = true;
}

void DeviceViewManager::LeaveLoad()
{
    if (_currentLoadingProcess)
        _currentLoadingProcess->OnDeviceLoadedEvent.Leave(engine::Handler<::DeviceView&>(this, &DeviceViewManager::OnModelLoaded));
    _currentLoadingProcess.reset();
}

void DeviceViewManager::OnModelLoaded(::DeviceView& view)
{
    // This drops the process while its own event is being raised; the loader's copy of the pointer
    // keeps it alive until the call returns.
    LeaveLoad();
    _device = engine::Ref<::DeviceView>(view);
    engine::GameObject* container = _container.Get();
    const ::Device* device = Device();
    const AbstractScreenManager* screen = device ? device->Screen() : nullptr;
    // The view has to leave its scene during this call, since the loader unloads that scene as
    // soon as the handlers return.
    view.Setup(*this, container ? container->transform() : transform(), screen ? screen->Material() : nullptr);
    StartScaleIn();
    // Raised last, so that a listener asking for the view finds it already set up.
    OnViewChangeEvent.Raise();
}

void DeviceViewManager::StartScaleIn()
{
    // A model arriving during the previous scale-in restarts it; two routines would both write the
    // container's scale.
    if (_scaleIn)
        StopRoutine(_scaleIn);
    if (engine::GameObject* container = _container.Get())
        container->transform().SetLocalScale(glm::vec3(1));
    _scaleIn = StartRoutine(ScaleIn());
}

engine::Routine DeviceViewManager::ScaleIn()
{
    float time = 0;
    while (time < SCALE_IN_TIME) {
        // The container is looked up again each frame, because it may be destroyed while the
        // routine waits.
        if (engine::GameObject* container = _container.Get())
            container->transform().SetLocalScale(
                Easing::Vector3Ease(Easing::Type::ElasticOut, glm::vec3(0), glm::vec3(1), time / SCALE_IN_TIME));
        time += TimeManager::Delta;
        co_await engine::WaitFrame {};
    }
    // The loop can stop short of the final value, so full size is set explicitly.
    if (engine::GameObject* container = _container.Get())
        container->transform().SetLocalScale(glm::vec3(1));
}

void DeviceViewManager::Fields(engine::FieldVisitor& visitor)
{
    AbstractDeviceElement::Fields(visitor);
    visitor.Field("_container", _container);
}
