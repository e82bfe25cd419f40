/*
 * Draws one device tab, eases it between its lowered and raised look, and reports a click with the
 * tab's index. The selector changes only IsSelected; each frame then moves _selectedValue towards
 * the matching end, and UpdateSelected turns it into position and scale. Colour and lock icon come
 * from the save, at Setup and again after each purchase message.
 */
#include "phone/apps/devices/PhoneDevicesScreenDeviceSelectorButton.h"

#include "phone/buttons/PhoneButtonSoundEffects.h"

#include "data/catalogues/DeviceProperties.h"
#include "data/catalogues/DeviceSkinProperties.h"
#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "foundation/math/MathUtils.h"
#include "foundation/messaging/Messenger.h"
#include "foundation/tween/Easing.h"

namespace PhoneUI::Devices {

namespace {

constexpr glm::vec4 LOCKED_COLOR { 1, 1, 1, 0.25f };

} // namespace

void PhoneDevicesScreenDeviceSelectorButton::OnCreated()
{
    AbstractBehaviour::OnCreated();
    // The raised position is read once, before any drop is applied. Every later position is worked
    // out from it, so the drops never add up.
    if (const engine::ui::RectTransform* background = _tabBackground.Get())
        _startPosition = background->anchoredPosition();
}

void PhoneDevicesScreenDeviceSelectorButton::Setup(
    const DeviceProperties& device, int index, std::function<void(int)> onClick, bool selected)
{
    _deviceProperties = &device;
    if (engine::ui::Image* image = _image.Get())
        image->SetSprite(engine::Sprite::Load(device.IconPath()));
    _index = index;
    _onClickCallback = std::move(onClick);
    IsSelected = selected;
    // The value starts at its end point, so a new tab appears in its final look instead of sliding
    // there.
    _selectedValue = selected ? 1.f : 0.f;
    UpdateSelected();
    SetLocked();
    // Setup may run again on the same tab; the flag keeps it from joining the message twice.
    if (!_listening) {
        Messenger::Phone_Purchase_Success.Join({ this, &PhoneDevicesScreenDeviceSelectorButton::OnPurchaseSuccess });
        _listening = true;
    }
}

void PhoneDevicesScreenDeviceSelectorButton::OnFrame()
{
    AbstractBehaviour::OnFrame();
    _selectedValue = MathUtils::FrameLerp(_selectedValue, SELECT_TIME, IsSelected);
    UpdateSelected();
}

void PhoneDevicesScreenDeviceSelectorButton::UpdateSelected()
{
    const Easing::Type curve = IsSelected ? Easing::Type::SineOut : Easing::Type::SineIn;
    if (engine::ui::RectTransform* background = _tabBackground.Get()) {
        // With a height of 100 and a raised y of 0, the lowered y is -30. Value 0 puts the tab
        // there and value 1 brings it back to 0, while the content grows from 0.6 to 1.
        const float lowered = _startPosition.y - UNSELECTED_DROP * background->rect().height;
        background->SetAnchoredPosition({ _startPosition.x, Easing::Ease(curve, lowered, _startPosition.y, _selectedValue) });
    }
    if (engine::ui::RectTransform* content = _contentPanel.Get()) {
        const float scale = Easing::Ease(curve, UNSELECTED_SCALE, 1, _selectedValue);
        content->transform().SetLocalScale({ scale, scale, content->transform().localScale().z });
    }
}

void PhoneDevicesScreenDeviceSelectorButton::SetLocked()
{
    if (!_deviceProperties)
        return;
    PlayerData& player = PlayerData::Data();
    bool anyUnlocked = false;
    // One unlocked skin is enough to open the tab, so the loop stops at the first.
    for (int i = 0; i < _deviceProperties->SkinCount() && !anyUnlocked; ++i)
        if (const DeviceProperties::SkinProperties* skin = _deviceProperties->GetSkin(i))
            anyUnlocked = player.IsDeviceSkinUnlocked(skin->ID());
    engine::ui::Image* image = _image.Get();
    engine::GameObject* lock = _lockIcon.Get();
    if (image)
        image->SetColor(anyUnlocked ? glm::vec4(1) : LOCKED_COLOR);
    // At player level 3, a device that needs level 5 shows the lock if none of its skins is
    // unlocked. At level 5 a buyable one loses the lock but stays translucent, which marks it as
    // within reach but not yet owned.
    if (lock)
        lock->SetActive(!anyUnlocked && (player.PlayerLevel() < _deviceProperties->LevelRequirement() || !_deviceProperties->IsBuyable()));
}

void PhoneDevicesScreenDeviceSelectorButton::OnPurchaseSuccess()
{
    SetLocked();
    // Dropping the value to 0 while the tab stays selected makes it rise again over the next
    // frames, as a reaction to the purchase.
    if (IsSelected)
        _selectedValue = 0;
}

bool PhoneDevicesScreenDeviceSelectorButton::LockShown() const
{
    const engine::GameObject* lock = _lockIcon.Get();
    return lock && lock->activeSelf();
}

void PhoneDevicesScreenDeviceSelectorButton::OnPointerClick(engine::ui::PointerEventData&)
{
    PhoneButtonSoundEffects::PlaySound(ButtonSound::Default);
    if (_onClickCallback)
        _onClickCallback(_index);
}

void PhoneDevicesScreenDeviceSelectorButton::OnDestroyed()
{
    // Leaves the message before the tab is gone, so a later purchase can't call a destroyed
    // object.
    if (_listening)
        Messenger::Phone_Purchase_Success.Leave({ this, &PhoneDevicesScreenDeviceSelectorButton::OnPurchaseSuccess });
    _listening = false;
    AbstractBehaviour::OnDestroyed();
}

void PhoneDevicesScreenDeviceSelectorButton::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_image", _image);
    visitor.Field("_tabBackground", _tabBackground);
    visitor.Field("_contentPanel", _contentPanel);
    visitor.Field("_lockIcon", _lockIcon);
}

} // namespace PhoneUI::Devices
