/*
 * Wires one device of the row together and passes requests on to its parts. Setup comes first: it
 * places the screen and the container, sets up the elements, joins the model's change event and
 * resumes the slot's life cycle. From then on OnFrame advances a layout move for as long as
 * _transformData holds one. Button reads and sounds depend on IsActive, which asks the manager, so
 * focus is decided outside this class. Queries tolerate a missing element or model and answer
 * null, false or a default.
 */
#include "pet/device/Device.h"

#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/extensions/TransformExtensions.h"
#include "pet/camera/DeviceCamera.h"
#include "pet/camera/DeviceCameraTarget.h"
#include "pet/camera/DeviceHistoryCamera.h"
#include "pet/creature/CreatureManager.h"
#include "pet/device/AbstractScreenManager.h"
#include "pet/device/DeviceManager.h"
#include "pet/poop/DeviceBubbler.h"
#include "pet/poop/DevicePooper.h"
#include "pet/view/DeviceView.h"
#include "pet/view/DeviceViewCameraRegions.h"
#include "pet/view/DeviceViewManager.h"
#include "pet/view/DeviceViewShakeManager.h"

#include <fmt/format.h>

namespace {

// Each device's screen interface stands far from the scene and from the other devices' screens.
constexpr float SCREEN_SPACING = 200.f;
// Lifts the whole diagonal of screens, so that even the first one stands off the origin: index 0
// lands at (0, 200, 0) and index 3 at (600, 800, 0).
constexpr float SCREEN_OFFSET_Y = 200.f;
// All ten screens render during the first second; afterwards only the focused one.
constexpr float INITIAL_RENDER_TIME = 1.f;

} // namespace

void Device::Setup(
    DeviceManager& deviceManager, int index, const glm::vec3& devicePosition, const glm::quat& deviceRotation, const glm::vec3& deviceScale)
{
    _deviceManager = engine::Ref<DeviceManager>(deviceManager);
    _index = index;
    // The name counts from one with two digits, while the index counts from zero: index 0 is
    // "Device [01]" and index 9 is "Device [10]".
    gameObject().SetName(fmt::format("Device [{:02}]", index + 1));
    TransformExtensions::ResetLocalTransforms(transform());
    DeviceDataContainer::InitDevice(*this);

    // Colours and camera regions are built ahead of the element set-ups below, since Colors() and
    // CameraRegions() answer null until then and an element may ask for them in its OnSetup.
    _colors = std::make_unique<ColorData>(_deviceViewManager.Get());
    _cameraRegionData = std::make_unique<CameraRegionData>(*this, _defaultCameraRegions.Get(), _deviceViewManager.Get());

    if (AbstractScreenManager* screen = Screen())
        screen->transform().SetPosition(glm::vec3(SCREEN_SPACING * index, SCREEN_SPACING * index + SCREEN_OFFSET_Y, 0));

    if (engine::GameObject* container = DeviceContainer()) {
        container->transform().SetPosition(devicePosition);
        container->transform().SetLocalRotation(deviceRotation);
        container->transform().SetLocalScale(deviceScale);
    }

    if (AbstractScreenManager* screen = Screen())
        screen->Setup(*this);
    if (DeviceViewManager* view = ViewManager())
        view->Setup(*this);
    if (CreatureManager* creature = CreatureDisplay())
        creature->Setup(*this);
    if (DeviceCameraTarget* target = Camera())
        target->Setup(*this);
    if (DevicePooper* pooper = Pooper())
        pooper->Setup(*this);
    if (DeviceBubbler* bubbler = Bubbler())
        bubbler->Setup(*this);
    if (DeviceHistoryCamera* history = HistoryCamera())
        history->Setup(*this);

    // Joined after the set-ups above, so only model changes raised from here on reach
    // OnViewChanged.
    if (DeviceViewManager* view = ViewManager())
        view->OnViewChangeEvent.Join(engine::Handler<>(this, &Device::OnViewChanged));

    SetActive(true);
    // Focus is checked when the delay ends, not when it starts, so a device that gained focus
    // within that second keeps rendering and one that lost it stops.
    TimeDelayedCallback(INITIAL_RENDER_TIME, [this] {
        if (!IsActive())
            SetActive(false);
    });

    // The slot wrapper comes in through SetDataContainer; without one there is no record whose
    // life cycle could be resumed.
    if (_data)
        ResumeLifeCycle();
}

void Device::SetDataContainer(std::unique_ptr<DeviceDataContainer> dataContainer) { _data = std::move(dataContainer); }

AbstractScreenManager* Device::Screen() const { return _screenManager.Get(); }

CreatureManager* Device::CreatureDisplay() const { return _creatureManager.Get(); }

DevicePooper* Device::Pooper() const { return _pooper.Get(); }

DeviceBubbler* Device::Bubbler() const { return _bubbler.Get(); }

DeviceCameraTarget* Device::Camera() const { return _deviceCameraTarget.Get(); }

DeviceHistoryCamera* Device::HistoryCamera() const { return _historyCamera.Get(); }

DeviceViewManager* Device::ViewManager() const { return _deviceViewManager.Get(); }

engine::GameObject* Device::DeviceContainer() const { return _deviceContainer.Get(); }

DeviceCamera* Device::GlobalDeviceCamera() const
{
    const DeviceManager* manager = _deviceManager.Get();
    return manager ? manager->DeviceCamera() : nullptr;
}

float Device::CameraZoom() const
{
    const DeviceManager* manager = _deviceManager.Get();
    return manager ? manager->CameraZoom() : 1.f;
}

bool Device::IsActive() const
{
    // The answer is fetched from the manager at each call and never stored here. A device without
    // a manager counts as unfocused, so it reads no buttons and plays no sounds.
    const DeviceManager* manager = _deviceManager.Get();
    return manager && manager->IsDeviceActive(*this);
}

bool Device::IsPlayingGame() const
{
    const AbstractScreenManager* screen = Screen();
    return screen && screen->IsGame();
}

bool Device::IsViewLoaded() const
{
    const DeviceViewManager* view = ViewManager();
    return view && view->DeviceView();
}

engine::Material* Device::SkinMaterial() const
{
    const DeviceViewManager* manager = ViewManager();
    const DeviceView* view = manager ? manager->DeviceView() : nullptr;
    return view ? view->SkinMaterial() : nullptr;
}

engine::Bounds Device::Bounds() const
{
    const DeviceViewManager* manager = ViewManager();
    const DeviceView* view = manager ? manager->DeviceView() : nullptr;
    return view ? view->Bounds() : engine::Bounds();
}

glm::vec3 Device::FocalPointPosition() const
{
    const DeviceViewManager* manager = ViewManager();
    if (!manager)
        return transform().position();
    const DeviceView* view = manager->DeviceView();
    if (!view)
        return manager->transform().position();
    // The centre of the renderer's bounds is used rather than its transform, whose origin need not
    // lie in the middle of the mesh.
    if (const engine::MeshRenderer* screen = view->ScreenRenderer())
        return screen->bounds().center;
    return view->transform().position();
}

void Device::SetActive(bool active)
{
    // This switches only the rendering of the screen; it does not move the focus, and IsActive
    // answers the same before and after.
    if (AbstractScreenManager* screen = Screen())
        screen->SetActive(active);
}

void Device::UpdateDeviceTransform(const glm::vec3& position, const glm::quat& localRotation, const glm::vec3& localScale)
{
    engine::GameObject* container = DeviceContainer();
    if (!container)
        return;
    // Replacing an unfinished move does not put the container back first: the new move is given
    // the transform as the last frame left it.
    _transformData.emplace(container->transform(), position, localRotation, localScale);
}

void Device::OnFirstFrame()
{
    AbstractBehaviour::OnFirstFrame();
    ResumeTradeIn();
}

void Device::OnFrame()
{
    AbstractBehaviour::OnFrame();
    if (!_transformData)
        return;
    engine::GameObject* container = DeviceContainer();
    if (!container) {
        // Drops the move when its container is gone; otherwise IsMoving would stay true for good.
        _transformData.reset();
        return;
    }
    _transformData->Step();
    container->transform().SetPosition(_transformData->Position());
    container->transform().SetLocalRotation(_transformData->LocalRotation());
    container->transform().SetLocalScale(_transformData->LocalScale());
    // Checked after the three writes, so the last step's placement is applied before the move is
    // dropped.
    if (_transformData->IsComplete())
        _transformData.reset();
}

// The device's reads take the press they answer, so that a screen opened in a press's own frame gets
// that press only when the screen before it never read it.
bool Device::GetButton(PlayerInput::Button button) const
{
    // Focus and input are tested before the press is marked, so a device that may not read buttons
    // leaves the press for another reader.
    if (!IsActive() || !_isInputEnabled || !PlayerInput::GetButton(button))
        return false;
    PlayerInput::MarkPressTaken(button);
    return true;
}

bool Device::GetButtonDown(PlayerInput::Button button) const
{
    // The taking call stands last for the same reason: short-circuiting skips it when the device
    // is unfocused or its input is off.
    return IsActive() && _isInputEnabled && PlayerInput::TakeButtonDown(button);
}

// Unlike the two reads above, this one marks no press as taken.
bool Device::GetButtonUp(PlayerInput::Button button) const { return IsActive() && _isInputEnabled && PlayerInput::GetButtonUp(button); }

bool Device::GetAnyButton() const
{
    bool any = false;
    // The read stands left of the || so that it runs for all three buttons. With Left and Right
    // both held, the reverse order would stop at Left and leave Right's press untaken.
    for (PlayerInput::Button button : { PlayerInput::Button::Left, PlayerInput::Button::Center, PlayerInput::Button::Right })
        any = GetButton(button) || any;
    return any;
}

bool Device::GetAnyButtonDown() const
{
    bool any = false;
    // Here too the order makes each button's press get taken, not just the first one found.
    for (PlayerInput::Button button : { PlayerInput::Button::Left, PlayerInput::Button::Center, PlayerInput::Button::Right })
        any = GetButtonDown(button) || any;
    return any;
}

bool Device::GetAnyButtonUp() const { return IsActive() && _isInputEnabled && PlayerInput::GetAnyButtonUp(); }

void Device::PlaySFX(std::string_view key) const
{
    // Only focus matters here; sounds still play while input is switched off for a scripted
    // sequence.
    if (IsActive())
        AudioManager::PlaySFX(key);
}

void Device::Shake(ShakeType type)
{
    const DeviceViewManager* manager = ViewManager();
    const DeviceView* view = manager ? manager->DeviceView() : nullptr;
    if (DeviceViewShakeManager* shake = view ? view->ShakeManager() : nullptr)
        shake->Shake(type);
}

void Device::Clear()
{
    // The screen is left first, while the model is still in place, and the model's objects are
    // destroyed afterwards.
    if (AbstractScreenManager* screen = Screen())
        screen->Clear();
    if (DeviceViewManager* view = ViewManager())
        TransformExtensions::DestroyChildren(view->transform(), true);
}

void Device::OnViewChanged()
{
    // The screen manager takes the new skin's colours before the event is raised, so listeners
    // find the screen already matching the model.
    if (AbstractScreenManager* screen = Screen()) {
        if (DeviceViewManager* view = ViewManager())
            screen->OnDeviceViewSetup(*view);
    }
    OnDeviceChangedEvent.Raise();
}

void Device::Fields(engine::FieldVisitor& visitor)
{
    // The visited fields are the authored references and two switches. The index, the manager, the
    // microphone flag, a running move and the slot wrapper are left out, as they are set at run
    // time.
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_deviceCameraTarget", _deviceCameraTarget);
    visitor.Field("_defaultCameraRegions", _defaultCameraRegions);
    visitor.Field("_screenManager", _screenManager);
    visitor.Field("_creatureManager", _creatureManager);
    visitor.Field("_deviceContainer", _deviceContainer);
    visitor.Field("_deviceViewManager", _deviceViewManager);
    visitor.Field("_pooper", _pooper);
    visitor.Field("_bubbler", _bubbler);
    visitor.Field("_historyCamera", _historyCamera);
    visitor.Field("_isInputEnabled", _isInputEnabled);
    visitor.Field("_canChangeDevice", _canChangeDevice);
}
