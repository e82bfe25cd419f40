/*
 * Draws one skin slot, eases its size with the selection and reports a click with the slot's
 * index. The selector sets IsSelected, and each frame moves _selectedValue towards it and rescales
 * the content. Colour and lock follow the save and are refreshed at Setup and on each purchase
 * message. The slot also lends its loaded icon to the rest of the app through IconSprite.
 */
#include "phone/apps/devices/PhoneDevicesScreenSkinSelectorButton.h"

#include "phone/buttons/PhoneButtonSoundEffects.h"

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

void PhoneDevicesScreenSkinSelectorButton::Setup(
    const DeviceProperties::SkinProperties& skin, int index, std::function<void(int)> onClick, bool selected)
{
    _index = index;
    _skin = &skin;
    _onClickCallback = std::move(onClick);
    if (engine::ui::Image* image = _image.Get())
        image->SetSprite(engine::Sprite::Load(skin.IconPath()));
    SetLocked();
    // Both values are set before UpdateSelected, which reads them: a selected slot starts at full
    // size, another at 0.6, with no easing on the first frame.
    IsSelected = selected;
    _selectedValue = selected ? 1.f : 0.f;
    UpdateSelected();
    // Joins the purchase message once, however often the slot is set up.
    if (!_listening) {
        Messenger::Phone_Purchase_Success.Join({ this, &PhoneDevicesScreenSkinSelectorButton::OnPurchaseSuccess });
        _listening = true;
    }
}

void PhoneDevicesScreenSkinSelectorButton::OnFrame()
{
    AbstractBehaviour::OnFrame();
    _selectedValue = MathUtils::FrameLerp(_selectedValue, SELECT_TIME, IsSelected);
    UpdateSelected();
}

void PhoneDevicesScreenSkinSelectorButton::UpdateSelected()
{
    engine::ui::RectTransform* content = _contentPanel.Get();
    if (!content)
        return;
    // The curve depends on the direction, so growing and shrinking each ease in their own way. The
    // z scale is left as it was.
    const Easing::Type curve = IsSelected ? Easing::Type::SineOut : Easing::Type::SineIn;
    const float scale = Easing::Ease(curve, UNSELECTED_SCALE, 1, _selectedValue);
    content->transform().SetLocalScale({ scale, scale, content->transform().localScale().z });
}

void PhoneDevicesScreenSkinSelectorButton::SetLocked()
{
    if (!_skin)
        return;
    engine::ui::Image* image = _image.Get();
    engine::GameObject* lock = _lockIcon.Get();
    // Owning the skin outweighs level and price: the icon is opaque and unlocked even if the
    // player's level is below the requirement.
    if (PlayerData::Data().IsDeviceSkinUnlocked(_skin->ID())) {
        if (lock)
            lock->SetActive(false);
        if (image)
            image->SetColor(glm::vec4(1));
        return;
    }
    if (image)
        image->SetColor(LOCKED_COLOR);
    // The lock means out of reach. A skin that needs level 4 is locked at level 3; at level 4, if
    // buyable, it is only translucent.
    if (lock)
        lock->SetActive(PlayerData::Data().PlayerLevel() < _skin->LevelRequirement() || !_skin->IsBuyable());
}

void PhoneDevicesScreenSkinSelectorButton::OnPurchaseSuccess()
{
    // Each slot hears of every purchase, whichever skin was bought, so it reads its own state
    // again. The selected slot also shrinks to its small size and grows back.
    SetLocked();
    if (IsSelected)
        _selectedValue = 0;
}

engine::Sprite* PhoneDevicesScreenSkinSelectorButton::IconSprite() const
{
    // Null without an image, so callers must expect no sprite.
    const engine::ui::Image* image = _image.Get();
    return image ? image->sprite() : nullptr;
}

bool PhoneDevicesScreenSkinSelectorButton::LockShown() const
{
    const engine::GameObject* lock = _lockIcon.Get();
    return lock && lock->activeSelf();
}

void PhoneDevicesScreenSkinSelectorButton::OnPointerClick(engine::ui::PointerEventData&)
{
    PhoneButtonSoundEffects::PlaySound(ButtonSound::Default);
    if (_onClickCallback)
        _onClickCallback(_index);
}

void PhoneDevicesScreenSkinSelectorButton::OnDestroyed()
{
    // Undoes the join made in Setup; a slot that was never set up has nothing to leave.
    if (_listening)
        Messenger::Phone_Purchase_Success.Leave({ this, &PhoneDevicesScreenSkinSelectorButton::OnPurchaseSuccess });
    _listening = false;
    AbstractBehaviour::OnDestroyed();
}

void PhoneDevicesScreenSkinSelectorButton::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_image", _image);
    visitor.Field("_contentPanel", _contentPanel);
    visitor.Field("_lockIcon", _lockIcon);
}

} // namespace PhoneUI::Devices
