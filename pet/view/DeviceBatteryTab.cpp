/*
 * Lets a finger pull a battery tab out of a device, with stretching, sound and a final snap. The
 * drag handlers turn pointer events into _value, and OnFrame runs ReadyStep, which poses the tab
 * from that value and starts SnapOff once it reaches VALUE_MAX. SnapOff moves the state from Ready
 * to Pulled, announces the pull, and lets the tab fly off and be destroyed. Until then OnFrame
 * also counts the time in which the device accepts input and plays a hint when the tab is left
 * alone. Setup must supply the device before a drag can begin.
 */
#include "pet/view/DeviceBatteryTab.h"

#include "data/catalogues/DeviceDatabase.h"
#include "data/catalogues/DeviceSkinProperties.h"
#include "data/catalogues/DeviceSkinUtils.h"
#include "data/catalogues/SkinTexture.h"
#include "data/save/PlayerData.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Templates.h"
#include "engine/ui/events/BaseRaycaster.h"
#include "engine/ui/events/PointerEventData.h"
#include "foundation/extensions/TransformExtensions.h"
#include "foundation/math/Line.h"
#include "foundation/math/MathUtils.h"
#include "foundation/messaging/Messenger.h"
#include "pet/device/Device.h"
#include "pet/view/DeviceBatteryTabHint.h"
#include "pet/view/DeviceShaders.h"
#include "pet/view/DeviceView.h"
#include "pet/view/DeviceViewSpace.h"

#include <algorithm>
#include <cmath>

namespace {

// Fills each material slot the renderer has, and at least one if it has none, so a model with
// three slots gets the same material three times.
void SetAllMaterials(engine::Renderer& renderer, engine::Material* material)
{
    std::vector<engine::Material*> materials(std::max<std::size_t>(renderer.sharedMaterials().size(), 1), material);
    renderer.SetSharedMaterials(materials);
}

} // namespace

void DeviceBatteryTab::OnCreated()
{
    AbstractBehaviour::OnCreated();
    // The hint in the scene serves as a template: it is hidden here and PlayHint makes copies of
    // it.
    if (DeviceBatteryTabHint* hint = _hint.Get())
        hint->gameObject().SetActive(false);
    _state = State::Ready;
    _nextHintTime = FIRST_HINT_TIME;
}

void DeviceBatteryTab::Setup(::Device& device, const std::string& deviceSkinID, engine::Material* material)
{
    _isPullComplete = false;
    _device = engine::Ref<::Device>(device);
    const DeviceDatabase* database = DeviceDatabase::Instance();
    _skinProperties = database ? database->GetSkinFromID(deviceSkinID) : nullptr;
    _deviceSkinMaterial = engine::Ref<engine::Material>(material);

    engine::GameObject* tab = _tab.Get();
    if (!tab)
        return;
    // Done before the tab is cloned below; the clone then gets the shadow material in its own
    // slots and the tab keeps the skin.
    if (material)
        for (engine::Renderer* renderer : tab->GetComponentsInChildren<engine::Renderer>(true))
            SetAllMaterials(*renderer, material);

    // The shadow lies just above the ground under the tab, offset like the body's shadow: within the
    // model, so that a device still scaling in gets the same shadow as one at full size.
    engine::GameObject& shadow = engine::Instantiate(*tab, &tab->transform());
    shadow.SetName("[Shadow]");
    TransformExtensions::ResetLocalTransforms(shadow.transform());
    const engine::Transform* root = transform().parent();
    // Subtracting the parent's height cancels it out: a parent raised by 0.5 lowers the shadow by
    // 0.5 within it, which keeps the shadow near the ground.
    shadow.transform().SetLocalPosition(glm::vec3(0, SHADOW_HEIGHT - (root ? root->localPosition().y : 0.f), 0));
    shadow.transform().SetLocalScale(SHADOW_SCALE);
    const DeviceView* model = gameObject().GetComponentInParent<DeviceView>(true);
    const engine::Transform& space = model ? model->transform() : transform().root();
    // The offset is given in the model's space and the inverse matrix brings it into the tab's.
    // The fourth component is 0 because this is a direction, which the matrix's translation must
    // not move.
    const glm::vec3 offset = glm::vec3(glm::inverse(DeviceViewSpace::MatrixTo(tab->transform(), space)) * glm::vec4(SHADOW_OFFSET, 0));
    shadow.transform().SetLocalPosition(shadow.transform().localPosition() + offset);
    // The clone brought the tab's colliders along; left on, they could catch pointer rays meant
    // for the tab.
    for (engine::Collider* collider : shadow.GetComponentsInChildren<engine::Collider>(true))
        collider->SetEnabled(false);
    engine::Material* shadowMaterial = DeviceShaders::DeviceShadowMaterial();
    for (engine::Renderer* renderer : shadow.GetComponentsInChildren<engine::Renderer>(true))
        SetAllMaterials(*renderer, shadowMaterial);
    _shadow = engine::Ref<engine::GameObject>(shadow);
}

engine::GameObject* DeviceBatteryTab::Tab() const { return _tab.Get(); }

engine::GameObject* DeviceBatteryTab::Shadow() const { return _shadow.Get(); }

engine::audio::AudioSource* DeviceBatteryTab::StretchingSound() const { return _sfxStretching.Get(); }

engine::audio::AudioSource* DeviceBatteryTab::SnapSound() const { return _sfxSnap.Get(); }

engine::ParticleSystem* DeviceBatteryTab::SnapParticles() const { return _particlesSnap.Get(); }

// Projects the point on the tab's local z axis, so sideways movement does not count: a point
// halfway to DISTANCE_MAX gives 0.5. ReadyStep clamps the value before it poses the tab.
float DeviceBatteryTab::CalculateDragValue(const glm::vec3& worldPoint) const
{
    const glm::vec3 local = transform().InverseTransformPoint(worldPoint);
    const glm::vec3 onAxis = Line::NearestPointUnclamped(glm::vec3(0), glm::vec3(0, 0, DISTANCE_MAX), local);
    return MathUtils::GetPercentage(0, DISTANCE_MAX, onAxis.z);
}

// Gives the pull at the pointer, or nothing if it cannot be worked out; TakeDragValue then keeps
// the last value.
std::optional<float> DeviceBatteryTab::DragValueOf(const engine::ui::PointerEventData& eventData) const
{
    if (eventData.pointerCurrentRaycast.isValid())
        return CalculateDragValue(eventData.pointerCurrentRaycast.worldPosition);
    // Off every collider the finger still pulls: its ray is met with the plane the tab lies in.
    const engine::ui::BaseRaycaster* raycaster = eventData.pointerPressRaycast.module.Get();
    const engine::Camera* camera = raycaster ? raycaster->eventCamera() : nullptr;
    if (!camera)
        return std::nullopt;
    const engine::Ray ray = camera->ScreenPointToRay(eventData.position);
    const glm::vec3 normal = transform().up();
    const float facing = glm::dot(ray.direction, normal);
    // A ray almost parallel to the plane would divide by a number near zero and give a wildly
    // distant point.
    if (std::abs(facing) < 1e-6f)
        return std::nullopt;
    const float distance = glm::dot(transform().position() - ray.origin, normal) / facing;
    // The plane lies behind the start of the ray, so there is no point under the finger.
    if (distance < 0)
        return std::nullopt;
    return CalculateDragValue(ray.GetPoint(distance));
}

// A second measure of the pull, in pixels: how far the finger has moved since the press along the
// tab's axis as seen on the screen. It lets a long swipe complete the pull even where the world
// point gives a small value.
bool DeviceBatteryTab::IsPulledOnScreen(const engine::ui::PointerEventData& eventData) const
{
    const engine::ui::BaseRaycaster* raycaster = eventData.pointerPressRaycast.module.Get();
    const engine::Camera* camera = raycaster ? raycaster->eventCamera() : nullptr;
    if (!camera)
        return false;
    const float shorterSide = static_cast<float>(std::min(camera->pixelWidth(), camera->pixelHeight()));
    if (shorterSide <= 0)
        return false;
    const glm::vec3 root = camera->WorldToScreenPoint(transform().position());
    const glm::vec3 out = camera->WorldToScreenPoint(transform().TransformPoint(glm::vec3(0, 0, DISTANCE_MAX)));
    // Behind the camera the projected axis means nothing.
    if (root.z <= 0 || out.z <= 0)
        return false;
    const glm::vec2 axis = glm::vec2(out) - glm::vec2(root);
    const float axisLength = glm::length(axis);
    // An axis pointing almost straight at the camera shrinks to a dot and has no usable direction
    // to divide by.
    if (axisLength < 1e-3f)
        return false;
    // Only movement along the axis counts: with the axis pointing right on the screen, a move of
    // (30, 40) pixels gives a travel of 30.
    const float travel = glm::dot(eventData.position - eventData.pressPosition, axis / axisLength);
    return travel >= PULL_SCREEN_SHARE * shorterSide;
}

void DeviceBatteryTab::TakeDragValue(const engine::ui::PointerEventData& eventData)
{
    if (auto value = DragValueOf(eventData))
        _value = *value;
    // Raises the value to the snapping point but does not lower one that is already beyond it. The
    // snap itself follows in ReadyStep.
    if (IsPulledOnScreen(eventData))
        _value = std::max(_value, VALUE_MAX);
}

bool DeviceBatteryTab::IsDeviceAcceptingInput() const
{
    const ::Device* device = _device.Get();
    return device && device->IsActive() && device->IsInputEnabled();
}

void DeviceBatteryTab::OnBeginDrag(engine::ui::PointerEventData& eventData)
{
    const ::Device* device = _device.Get();
    // The first pointer owns the drag; a second finger is ignored until the first one lets go.
    if (!device || !device->IsActive() || _dragEvent)
        return;
    _dragEvent = eventData.pointerId;
    TakeDragValue(eventData);
}

void DeviceBatteryTab::OnDrag(engine::ui::PointerEventData& eventData)
{
    // An empty _dragEvent differs from each id, so this also drops events that arrive after
    // SnapOff has cleared it.
    if (_dragEvent != eventData.pointerId)
        return;
    TakeDragValue(eventData);
}

// Keeps _value as it is. The tab springs back because ReadyStep lets _dragInfluence fall once no
// drag is going on.
void DeviceBatteryTab::OnEndDrag(engine::ui::PointerEventData& eventData)
{
    if (_dragEvent == eventData.pointerId)
        _dragEvent.reset();
}

void DeviceBatteryTab::OnPointerClick(engine::ui::PointerEventData&)
{
    // Only the first click moves the hint, so repeated clicking cannot postpone it again and
    // again.
    if (_hasBeenClicked)
        return;
    _hasBeenClicked = true;
    _nextHintTime = _tabTime + HINT_AFTER_CLICK;
}

void DeviceBatteryTab::OnFrame()
{
    AbstractBehaviour::OnFrame();
    // Runs before the input check, so a released tab still springs back while the device takes no
    // input.
    if (_state == State::Ready)
        ReadyStep();
    if (!IsDeviceAcceptingInput() || _isPullComplete)
        return;
    // Time counts only while the device accepts input, so a hint does not come due during a
    // stretch when the player could not act on it.
    _tabTime += LocalDeltaTime();
    if (!IsDragging() && _value < VALUE_MAX && _tabTime > _nextHintTime)
        PlayHint();
}

void DeviceBatteryTab::ReadyStep()
{
    const bool dragging = IsDragging();
    // Two scales are in use: c is the share of the full distance and poses the tab, while n and p
    // are shares of the snapping value and drive the sound.
    const float c = std::clamp(_value, 0.f, 1.f);
    const float n = std::clamp(_value / VALUE_MAX, 0.f, 1.f);
    const float p = std::clamp(_previousValue / VALUE_MAX, 0.f, 1.f);

    _dragInfluence = MathUtils::FrameLerp(_dragInfluence, dragging ? DRAG_INFLUENCE_RISE_TIME : DRAG_INFLUENCE_FALL_TIME, dragging);
    const Easing::Type ease = dragging ? Easing::Type::SineOut : Easing::Type::ElasticIn;
    const glm::vec3 pullOffset(0, 0, DISTANCE_MAX * c);
    // The stretch is weighted by c a second time, so it builds up slowly at first: x stays 1 at c
    // = 0 and reaches SCALE_MAX at c = 1.
    const glm::vec3 stretch(1 + (Easing::Ease(ease, 1, SCALE_MAX, c) - 1) * c, 1, 1);
    if (engine::GameObject* tab = _tab.Get()) {
        tab->transform().SetLocalPosition(Easing::Vector3Ease(ease, glm::vec3(0), pullOffset, _dragInfluence));
        tab->transform().SetLocalScale(Easing::Vector3Ease(ease, glm::vec3(1), stretch, _dragInfluence));
    }

    if (engine::audio::AudioSource* sound = _sfxStretching.Get()) {
        // Each noticeable change of the pull sets full volume again and the fade below lowers it
        // every frame, so a finger held still lets the sound die away.
        if (std::abs(p - n) > 0.001f) {
            sound->SetVolume(1);
            if (!sound->isPlaying())
                sound->Play();
        }
        sound->SetVolume(MathUtils::FrameLerp(sound->volume(), STRETCH_SOUND_FADE_TIME, false));
        // The pitch follows the pull: 0.6 at rest, 1.3 halfway to the snap and 2 at the snap.
        sound->SetPitch(std::lerp(0.6f, 2.f, n));
    }

    _previousValue = _value;
    if (_value >= VALUE_MAX)
        StartRoutine(SnapOff());
}

engine::Routine DeviceBatteryTab::SnapOff()
{
    // Leaving Ready keeps OnFrame from calling ReadyStep again, which would start a second snap
    // and overwrite the flight's positions.
    _state = State::Pulled;
    if (!PlayerData::Data().HasProgressFlag(ProgressFlag::Hatched_A_Zof))
        Messenger::Camera_ZoomIn.Raise();
    if (Messenger::DeviceView_BatteryTabPulled.HasListeners()) {
        const ::Device* device = _device.Get();
        // Listeners get -1 when the device is gone.
        Messenger::DeviceView_BatteryTabPulled.Raise(device ? device->Index() : -1);
    }
    // With its colliders off, the tab can no longer be hit while it flies away.
    for (engine::Collider* collider : gameObject().GetComponentsInChildren<engine::Collider>(true))
        if (collider->enabled())
            collider->SetEnabled(false);
    _dragEvent.reset();
    _dragInfluence = 0;
    _value = 0;

    if (engine::audio::AudioSource* stretching = _sfxStretching.Get())
        stretching->Stop();
    if (engine::audio::AudioSource* snap = _sfxSnap.Get()) {
        snap->SetPitch(engine::Services::Rng().Range(1.3f, 2.0f));
        snap->Play();
    }
    if (engine::ParticleSystem* particles = _particlesSnap.Get()) {
        if (_skinProperties) {
            auto texture = _skinProperties->SkinTexture();
            // Halves the red, green and blue of the skin's cell (1, 1) and keeps its alpha.
            // Without skin properties the particles keep the colour they have.
            particles->material().tintColor = DeviceSkinUtils::GetColorFromCell(texture.get(), 1, 1) * glm::vec4(0.5f, 0.5f, 0.5f, 1);
        }
        particles->Play();
    }

    // Drops the stretch and puts the tab where the flight starts, so that the first tween step
    // causes no jump.
    if (engine::GameObject* tab = _tab.Get()) {
        tab->transform().SetLocalScale(glm::vec3(1));
        tab->transform().SetLocalPosition(glm::vec3(0, 0, SNAP_FLY_FROM));
    }
    // Both callbacks look the tab up again, since it may be destroyed during the flight. The
    // shadow is the tab's child and goes with it.
    TweenValue(
        0, 1, SNAP_FLY_TIME, Easing::Type::SineIn,
        [this](float value) {
            if (engine::GameObject* tab = _tab.Get())
                tab->transform().SetLocalPosition(glm::vec3(0, 0, std::lerp(SNAP_FLY_FROM, SNAP_FLY_TO, value)));
        },
        [this] {
            if (engine::GameObject* tab = _tab.Get())
                engine::Destroy(*tab);
        });
    // Set as the flight starts, not when it ends; from here on OnFrame stops counting time and
    // plays no more hints.
    _isPullComplete = true;
    // Nothing follows this wait, but a co_await is what makes this function a coroutine that can
    // return a Routine.
    co_await engine::WaitFrame {};
}

void DeviceBatteryTab::PlayHint()
{
    // Scheduled before the hint is looked up, so a missing hint is tried again after HINT_INTERVAL
    // and not in every frame.
    _nextHintTime = _tabTime + HINT_INTERVAL;
    DeviceBatteryTabHint* hint = _hint.Get();
    if (!hint)
        return;
    engine::Transform* parent = hint->transform().parent();
    auto& copy = engine::Instantiate(*hint, parent);
    copy.Play();
}

// The code above tests each of these references before using it, so one left unset only leaves out
// its own part of the effect.
void DeviceBatteryTab::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_tab", _tab);
    visitor.Field("_particlesSnap", _particlesSnap);
    visitor.Field("_sfxStretching", _sfxStretching);
    visitor.Field("_sfxSnap", _sfxSnap);
    visitor.Field("_hint", _hint);
}
