/*
 * Keeps the loaded background scene in step with the player's chosen background, and flies the
 * device camera between the start view, the devices and the background. Every frame it first
 * settles finished loads and unloads, then compares the saved background id with the last one seen
 * and swaps scenes when it differs. Messages start the flights, one coroutine at a time, and a new
 * flight takes over from a running one. A flight moves the camera by writing into a pose owned by
 * this object, which the device camera holds by pointer, so those targets must be released before
 * the object goes.
 */
#include "world/BackgroundManager.h"

#include "data/catalogues/BackgroundDatabase.h"
#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/events/PhysicsRaycaster.h"
#include "foundation/EnumUtils.h"
#include "foundation/extensions/Layers.h"
#include "foundation/input/PlayerInput.h"
#include "foundation/messaging/Messenger.h"
#include "foundation/scenes/SceneUtility.h"
#include "foundation/tween/Easing.h"
#include "pet/camera/DeviceCamera.h"
#include "pet/device/DeviceManager.h"
#include "world/BackgroundScene.h"

#include <algorithm>
#include <utility>

namespace {

// Holds the instance that registered first; it is empty before that and after that instance is
// destroyed.
engine::Ref<BackgroundManager>& Registered()
{
    static engine::RunLocal<engine::Ref<BackgroundManager>> instance;
    return *instance;
}

// Asks the device manager anew on each call, so a flight can follow a devices pose that changes
// under way.
DeviceCameraProperties DevicesPose(const DeviceCameraProperties& fallback)
{
    const DeviceManager* manager = DeviceManager::Instance();
    return manager ? manager->CameraProperties() : fallback;
}

// The root may stand anywhere in the name, so every loaded scene containing it is open to being
// unloaded.
bool IsBackgroundSceneName(const std::string& name) { return name.find(BackgroundManager::SCENE_NAME_ROOT) != std::string::npos; }

} // namespace

BackgroundManager* BackgroundManager::Instance() { return Registered().Get(); }

// Prefers the camera of the loaded background scene, then the default from the fields. The result
// can still be null, and callers check for that.
engine::Camera* BackgroundManager::StartCamera() const
{
    const BackgroundScene* scene = BackgroundScene::Instance();
    engine::Camera* camera = scene ? scene->StartCamera() : nullptr;
    return camera ? camera : _defaultStartCamera.Get();
}

engine::Camera* BackgroundManager::BackgroundCamera() const
{
    const BackgroundScene* scene = BackgroundScene::Instance();
    engine::Camera* camera = scene ? scene->BackgroundCamera() : nullptr;
    return camera ? camera : _defaultBackgroundCamera.Get();
}

void BackgroundManager::OnCreated()
{
    AbstractBehaviour::OnCreated();
    // A second manager does not replace the first, though it still joins the messages below.
    if (!Registered())
        Registered() = engine::Ref(this);
    // Each Join here needs its matching Leave in OnDestroyed, or a message could reach a destroyed
    // object.
    Messenger::GameStart.Join(engine::Handler<>(this, &BackgroundManager::StartCameraGameStart));
    Messenger::TransitionToBackgroundFromDevices.Join(engine::Handler<>(this, &BackgroundManager::TransitionToBackgroundFromDevices));
    Messenger::TransitionToDevicesFromBackground.Join(engine::Handler<>(this, &BackgroundManager::TransitionToDevicesFromBackground));
    _cameraState = CameraState::Start;
}

void BackgroundManager::OnFirstFrame()
{
    AbstractBehaviour::OnFirstFrame();
    if (const engine::Camera* camera = StartCamera())
        _startCameraProperties.Set(*camera);
    // The camera is given the address of the member, so later writes to the pose need no new call.
    if (DeviceCamera* deviceCamera = _deviceCamera.Get())
        deviceCamera->SetStartCameraTarget(&_startCameraProperties);
    if (const engine::Camera* camera = BackgroundCamera())
        _backgroundCameraProperties.Set(*camera);
}

void BackgroundManager::OnFrame()
{
    AbstractBehaviour::OnFrame();
    // The start pose follows its camera only in this state. Once a flight has begun, the flight
    // writes the same pose, and copying the camera here would undo its work.
    if (_cameraState == CameraState::Start) {
        if (const engine::Camera* camera = StartCamera())
            _startCameraProperties.Set(*camera);
    }
    // Settling uses the choice as of the previous frame, because _currentSceneID changes only in
    // the update that follows. A load arriving just as it becomes the choice is therefore unloaded
    // here and then requested again.
    SettleLoads();
    UpdateBackgroundScene();
}

void BackgroundManager::OnDestroyed()
{
    AbstractBehaviour::OnDestroyed();
    Messenger::GameStart.Leave(engine::Handler<>(this, &BackgroundManager::StartCameraGameStart));
    Messenger::TransitionToBackgroundFromDevices.Leave(engine::Handler<>(this, &BackgroundManager::TransitionToBackgroundFromDevices));
    Messenger::TransitionToDevicesFromBackground.Leave(engine::Handler<>(this, &BackgroundManager::TransitionToDevicesFromBackground));
    // Only the registered manager clears the entry, so destroying a second one leaves the first in
    // place.
    if (Registered().Get() == this)
        Registered().Reset();
    // Gives the raycaster back the devices' event mask if the background view had replaced it.
    PointAtProps(false);
    // The camera may outlive this manager: it must not keep reading poses that go with it.
    if (DeviceCamera* deviceCamera = _deviceCamera.Get()) {
        // Comparing the pointers leaves alone a target that someone else has set since.
        if (deviceCamera->TargetOf(DeviceCamera::State::Start) == &_startCameraProperties)
            deviceCamera->SetStartCameraTarget(nullptr);
        if (deviceCamera->TargetOf(DeviceCamera::State::Background) == &_backgroundCameraProperties)
            deviceCamera->SetBackgroundCameraTarget(nullptr);
    }
}

// -- the scene ----------------------------------------------------------------------------------

Scenes BackgroundManager::WantedScene() const
{
    // Before the first update there is no choice. That case, a missing database and an unknown id
    // all give None, which no pending load matches.
    if (!_currentSceneID)
        return Scenes::None;
    const BackgroundDatabase* database = BackgroundDatabase::Instance();
    const BackgroundProperties* background = database ? database->GetBackgroundFromID(*_currentSceneID) : nullptr;
    return background ? background->Scene() : Scenes::None;
}

void BackgroundManager::UpdateBackgroundScene()
{
    const std::string& id = PlayerData::Data().CurrentBackgroundID();
    // The optional tells "nothing seen yet" from an empty id, so the first frame gets past this
    // check whatever the id is.
    if (_currentSceneID && *_currentSceneID == id)
        return;
    engine::Log::Info("[BackgroundSceneManager] Background has changed!\r\nFrom '" + _currentSceneID.value_or("") + "' to '" + id + "' ");
    // Stored before the lookup, so an id without a database entry is handled once and not again
    // every frame.
    _currentSceneID = id;
    UnloadBackgroundScenes();
    const BackgroundDatabase* database = BackgroundDatabase::Instance();
    const BackgroundProperties* background = database ? database->GetBackgroundFromID(id) : nullptr;
    if (!background)
        return;
    LoadBackgroundScene(background->Scene());
}

void BackgroundManager::UnloadBackgroundScenes()
{
    engine::SceneManager& scenes = engine::SceneManager::Instance();
    // The scenes are gathered first, so that unloading cannot shift the indexes while they are
    // being counted through.
    std::vector<engine::Scene*> loaded;
    for (int i = 0; i < scenes.sceneCount(); ++i)
        loaded.push_back(scenes.GetSceneAt(i));
    for (engine::Scene* scene : loaded)
        if (scene && IsBackgroundSceneName(scene->name()) && !IsUnloading(*scene))
            Unload(*scene);
    // Scenes still on their way are unloaded when they arrive, unless they are the choice again by then.
}

// Requests a scene at most once: it returns early when the scene is loaded and staying, or already
// on its way.
void BackgroundManager::LoadBackgroundScene(Scenes scene)
{
    if (!DoesSceneExist(scene)) {
        engine::Log::Error("Scene '" + EnumName(scene) + "' does not exist!", this);
        return;
    }
    if (IsSceneLoaded(scene))
        return;
    // Covers a quick change from A to B and back to A: the first load of A is still pending, is
    // kept, and matches the choice when it arrives.
    if (std::any_of(_pendingLoads.begin(), _pendingLoads.end(), [&](const PendingLoad& load) { return load.scene == scene; }))
        return;
    // Read, parsed and its models decoded off the frame loop: the devices keep their frame rate.
    auto operation = engine::SceneManager::Instance().LoadSceneAsync(
        SceneUtility::GetIndex(scene), engine::LoadSceneMode::Additive, engine::SceneManager::ReadAhead::OffFrameLoop);
    if (operation)
        _pendingLoads.push_back({ scene, std::move(operation) });
}

// None is refused by itself, as it means that there is no background to load.
bool BackgroundManager::DoesSceneExist(Scenes scene) { return scene != Scenes::None && EnumUtils<Scenes>::IsDefined(scene); }

bool BackgroundManager::IsSceneLoaded(Scenes scene) const
{
    const engine::Scene* loaded = engine::SceneManager::Instance().GetSceneByName(EnumName(scene));
    if (!loaded)
        return false;
    // A scene on its way out no longer counts: choosing it again loads it anew.
    engine::SceneManager& scenes = engine::SceneManager::Instance();
    // Two scenes can share a name while the old one is still unloading, and the lookup by name
    // gives just one of them. Going through all of them finds a copy that is staying.
    for (int i = 0; i < scenes.sceneCount(); ++i) {
        const engine::Scene* each = scenes.GetSceneAt(i);
        if (each && each->name() == loaded->name() && !IsUnloading(*each))
            return true;
    }
    return false;
}

// Compares handles, not names, to tell apart an outgoing scene and a newly loaded one of the same
// name.
bool BackgroundManager::IsUnloading(const engine::Scene& scene) const
{
    return std::any_of(_pendingUnloads.begin(), _pendingUnloads.end(),
        [&](const PendingUnload& unload) { return unload.sceneHandle == scene.handle() && !unload.operation->isDone(); });
}

void BackgroundManager::Unload(engine::Scene& scene)
{
    // The handle is read before the unload begins, so the scene need not be touched afterwards.
    const int handle = scene.handle();
    if (auto operation = engine::SceneManager::Instance().UnloadSceneAsync(scene))
        _pendingUnloads.push_back({ handle, std::move(operation) });
}

void BackgroundManager::SettleLoads()
{
    // Finished unloads go first; IsUnloading already ignores them, so this only keeps the list
    // short.
    std::erase_if(_pendingUnloads, [](const PendingUnload& unload) { return unload.operation->isDone(); });
    const Scenes wanted = WantedScene();
    engine::SceneManager& scenes = engine::SceneManager::Instance();
    for (auto it = _pendingLoads.begin(); it != _pendingLoads.end();) {
        if (!it->operation->isDone()) {
            ++it;
            continue;
        }
        // A scene that arrives after the choice moved on goes again at once.
        if (it->scene != wanted) {
            // Finds the arrived scene by the handle its operation reports. Unload adds to
            // _pendingUnloads alone, so the iterator over _pendingLoads stays valid.
            for (int i = 0; i < scenes.sceneCount(); ++i)
                if (engine::Scene* scene = scenes.GetSceneAt(i); scene && scene->handle() == it->operation->sceneHandle())
                    Unload(*scene);
        }
        // erase returns the next entry, which is why the loop header does not advance.
        it = _pendingLoads.erase(it);
    }
}

// -- the flights --------------------------------------------------------------------------------

void BackgroundManager::StartCameraGameStart() { StartFlight(Leg::StartToDevices); }

void BackgroundManager::TransitionToBackgroundFromDevices() { StartFlight(Leg::DevicesToBackground); }

void BackgroundManager::TransitionToDevicesFromBackground() { StartFlight(Leg::BackgroundToDevices); }

// A stored devices mask doubles as the flag for "now pointing at props". Repeated calls with the
// same value therefore do nothing, and the props mask can never be saved as the devices' own.
void BackgroundManager::PointAtProps(bool props)
{
    DeviceCamera* deviceCamera = _deviceCamera.Get();
    engine::ui::PhysicsRaycaster* raycaster = deviceCamera ? deviceCamera->Raycaster() : nullptr;
    if (!raycaster || props == _devicesEventMask.has_value())
        return;
    // In the background view the pointer ray looks for the props alone: the devices' drag surface,
    // which lies between the camera and the place, would take every tap.
    if (props) {
        _devicesEventMask = raycaster->eventMask();
        // Turns the layer number into a mask with one bit; a layer numbered 9 would give 512.
        raycaster->SetEventMask(1u << static_cast<unsigned>(Layers::BackgroundInteractable));
    } else {
        raycaster->SetEventMask(*_devicesEventMask);
        _devicesEventMask.reset();
    }
}

void BackgroundManager::StartFlight(Leg leg)
{
    // Any new flight ends the background view's pointer mode; only arriving in the background
    // turns it on again.
    PointAtProps(false);
    std::optional<DeviceCameraProperties> from;
    DeviceCamera* deviceCamera = _deviceCamera.Get();
    if (_flight.IsRunning()) {
        // Two flights writing the camera at once would leave it, and the input state, to whichever
        // ends last: the new one takes over from where the camera stands now.
        StopRoutine(_flight);
        if (deviceCamera) {
            if (const engine::Camera* camera = deviceCamera->Camera())
                from = DeviceCameraProperties(*camera);
            // The start leg drives the camera's Start target, the other two legs share the
            // Background target. A stopped coroutine never reaches its own cleanup, so when the
            // new leg uses the other target, the old one is released here.
            const bool wasStart = _flightLeg == Leg::StartToDevices;
            if (wasStart && leg != Leg::StartToDevices && deviceCamera->TargetOf(DeviceCamera::State::Start) == &_startCameraProperties)
                deviceCamera->SetStartCameraTarget(nullptr);
            if (!wasStart && leg == Leg::StartToDevices
                && deviceCamera->TargetOf(DeviceCamera::State::Background) == &_backgroundCameraProperties)
                deviceCamera->SetBackgroundCameraTarget(nullptr);
        }
        // Whoever asked for the background took the input away; the flight that replaces the way back
        // must give it back.
        if (_flightLeg != Leg::StartToDevices && leg == Leg::StartToDevices)
            _inputOwed = true;
    }
    // Set only now, because the checks above need the leg of the flight being replaced.
    _flightLeg = leg;
    _flight = StartRoutine(Flight(leg, from));
}

// The arguments are taken by value because the coroutine goes on running after StartFlight has
// returned.
engine::Routine BackgroundManager::Flight(Leg leg, std::optional<DeviceCameraProperties> startPose)
{
    DeviceCamera* deviceCamera = _deviceCamera.Get();
    const bool toDevices = leg != Leg::DevicesToBackground;
    // A reference to the member the device camera reads, so each write below moves the camera.
    DeviceCameraProperties& written = leg == Leg::StartToDevices ? _startCameraProperties : _backgroundCameraProperties;
    const float duration = leg == Leg::StartToDevices ? START_FLIGHT_TIME : BACKGROUND_FLIGHT_TIME;

    // Refreshes the pose from the live camera; without one, the last known pose serves.
    if (const engine::Camera* camera = leg == Leg::StartToDevices ? StartCamera() : BackgroundCamera())
        written.Set(*camera);
    // The copy must be made before a takeover overwrites `written`, or the flight would aim at its
    // own starting point.
    const DeviceCameraProperties fixedTarget = written; // the background pose when the flight starts
    DeviceCameraProperties from = leg == Leg::DevicesToBackground ? DevicesPose(written) : written;
    if (startPose) {
        // Taking over from a flight cut short: the field of view stays as the camera has it until
        // the final copy, like the position and rotation it starts from.
        from = *startPose;
        written.Set(*startPose);
    }
    if (deviceCamera) {
        if (leg == Leg::StartToDevices)
            deviceCamera->SetStartCameraTarget(&written);
        else
            deviceCamera->SetBackgroundCameraTarget(&written);
    }
    // Leaving the Start state also stops OnFrame from writing the start pose during the flight.
    _cameraState = leg == Leg::StartToDevices ? CameraState::Start_Transitioning : CameraState::Background_Transitioning;

    // On the way to the devices the target is read anew each time, so the camera lands where they
    // are by then. The background target stays fixed.
    auto target = [&] { return toDevices ? DevicesPose(written) : fixedTarget; };

    float elapsed = 0;
    while (elapsed < duration) {
        // With progress 0.25 the turn works out at -0.5 and is clamped to 0; at 0.75 it is 0.5.
        // The first pass has progress 0 and writes the starting pose before any wait.
        const float progress = elapsed / duration;
        // Towards the devices the camera first travels, then turns.
        const float turn = toDevices ? std::clamp((progress - 0.5f) * 2.f, 0.f, 1.f) : progress;
        const DeviceCameraProperties to = target();
        written.SetPosition(Easing::Vector3Ease(Easing::Type::CubicInOut, from.Position(), to.Position(), progress));
        written.SetRotation(Easing::QuaternionEase(Easing::Type::SineInOut, from.Rotation(), to.Rotation(), turn));
        co_await engine::WaitFrame {};
        // Added after the wait, so it counts the time of the frame in which the coroutine resumes.
        elapsed += LocalDeltaTime();
    }
    // The loop ends with progress still below 1 in its last write, so this copy makes the landing
    // exact and brings in the field of view as well.
    written.Set(target());
    // Leaves a frame with the final pose in place before the target is released.
    co_await engine::WaitFrame {};

    // In the background the target stays set, so the camera remains on this pose until another
    // flight takes over.
    if (!toDevices) {
        _cameraState = CameraState::Background;
        PointAtProps(true);
        co_return;
    }
    if (deviceCamera) {
        if (leg == Leg::StartToDevices)
            deviceCamera->SetStartCameraTarget(nullptr);
        else
            deviceCamera->SetBackgroundCameraTarget(nullptr);
    }
    _cameraState = CameraState::None;
    // Reads and clears the debt in one step. If this flight had been cut short, the flag would
    // have stayed set for the next one that reaches the devices.
    const bool owed = std::exchange(_inputOwed, false);
    // A plain start flight leaves the input state alone, as it took nothing away.
    if (leg == Leg::BackgroundToDevices || owed)
        PlayerInput::SetState(PlayerInput::State::Game, "Returning from Background");
}

// Only the camera references are offered to the visitor; poses, pending operations and the flight
// belong to the running game.
void BackgroundManager::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_deviceCamera", _deviceCamera);
    visitor.Field("_defaultStartCamera", _defaultStartCamera);
    visitor.Field("_defaultBackgroundCamera", _defaultBackgroundCamera);
}
