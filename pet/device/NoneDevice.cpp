/*
 * Runs the empty slot's model: enabling takes the outline's material and joins the button, the
 * first frame looks up the device and makes the slot selectable, and the frame hook scrolls the
 * outline. Clicks are answered by state: Selectable asks DeviceServices for the phone, Selecting
 * waits, the other states ignore them.
 */
#include "pet/device/NoneDevice.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/widgets/Button.h"
#include "pet/device/Device.h"
#include "pet/device/DeviceServices.h"
#include "pet/view/DeviceView.h"
#include "pet/view/DeviceViewManager.h"

#include <cmath>

namespace {

float GameTime() { return static_cast<float>(engine::Time::TimeSinceStart()); }

} // namespace

::Device* NoneDevice::Device() const { return _device.Get(); }

void NoneDevice::OnEnabled()
{
    AbstractBehaviour::OnEnabled();
    if (engine::Renderer* outline = _outlineRenderer.Get())
        _outlineMaterial = engine::Ref<engine::Material>(outline->material());
    if (engine::ui::Button* button = _button.Get()) {
        _clickHandler = engine::Handler<>(this, &NoneDevice::OnClick);
        button->onClick.Join(_clickHandler);
    }
}

void NoneDevice::OnDisabled()
{
    AbstractBehaviour::OnDisabled();
    // Joined again when enabled again; two joins would answer one tap twice.
    if (engine::ui::Button* button = _button.Get())
        button->onClick.Leave(_clickHandler);
}

void NoneDevice::OnFirstFrame()
{
    AbstractBehaviour::OnFirstFrame();
    _deviceView = engine::Ref<DeviceView>(GetComponent<DeviceView>());
    const DeviceViewManager* manager = _deviceView ? _deviceView->Manager() : nullptr;
    _device = engine::Ref<::Device>(manager ? manager->Device() : nullptr);
    if (engine::GameObject* buy = _buyPanel.Get())
        buy->SetActive(false);
    if (engine::GameObject* select = _selectPanel.Get())
        select->SetActive(true);
    // Overrides whatever state the fields held; from Buyable or Buying a click would do nothing.
    _state = State::Selectable;
}

void NoneDevice::OnFrame()
{
    AbstractBehaviour::OnFrame();
    engine::Material* material = _outlineMaterial.Get();
    if (!material)
        return;
    // The fmod keeps the sign, so the offset runs downwards between 0 and -1: -0.9 after a 0.1 s
    // frame gives -1.05, stored as -0.05.
    glm::vec2 offset = material->GetTextureOffset("_MainTex");
    // The texture repeats, so the offset is kept within one turn where a float stays precise.
    offset.y = std::fmod(offset.y + OUTLINE_SCROLL_SPEED * LocalDeltaTime(), 1.f);
    material->SetTextureOffset("_MainTex", offset);
}

void NoneDevice::OnClick()
{
    switch (_state) {
    case State::Selecting:
        // This click only makes the slot selectable again. With the phone opened at 10 s, a click
        // at 11 s is ignored, one at 13 s resets the state and the next opens the phone.
        if (GameTime() - _selectedTime > RESELECT_TIME)
            _state = State::Selectable;
        break;
    case State::Selectable:
        // Without a phone the state stays Selectable, so the next click tries again.
        if (DeviceServices::TryShowPhoneDevices()) {
            _state = State::Selecting;
            _selectedTime = GameTime();
        }
        break;
    default: break;
    }
}

void NoneDevice::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_outlineRenderer", _outlineRenderer);
    visitor.Field("_button", _button);
    visitor.Field("_buyPanel", _buyPanel);
    visitor.Field("_selectPanel", _selectPanel);
    visitor.Field("_state", _state);
}
