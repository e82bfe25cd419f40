/*
 * Builds the skin slots of one device and holds which skin is chosen. Setup lists the available
 * skins, looks for the one the focused device wears and selects it at once, with no frame of
 * delay. Each selection marks the slots and raises OnChangedEvent, after which listeners read
 * CurrentSkin and IconSprite.
 */
#include "phone/apps/devices/PhoneDevicesScreenSkinSelector.h"

#include "phone/apps/devices/FocusedDevice.h"
#include "phone/apps/devices/PhoneDevicesScreenSkinSelectorButton.h"
#include "phone/shop/PhoneRowBuilder.h"

#include "data/catalogues/DeviceSkinProperties.h"
#include "engine/core/FieldVisitor.h"

#include <algorithm>

namespace PhoneUI::Devices {

void PhoneDevicesScreenSkinSelector::ClearButtons()
{
    _buttons.clear();
    if (PhoneDevicesScreenSkinSelectorButton* rowTemplate = _buttonTemplate.Get())
        PhoneRowBuilder::Clear(*rowTemplate);
}

PhoneDevicesScreenSkinSelectorButton* PhoneDevicesScreenSkinSelector::CreateNewButton()
{
    PhoneDevicesScreenSkinSelectorButton* rowTemplate = _buttonTemplate.Get();
    if (!rowTemplate)
        return nullptr;
    PhoneDevicesScreenSkinSelectorButton& button = PhoneRowBuilder::Copy(*rowTemplate);
    rowTemplate->gameObject().SetActive(false);
    return &button;
}

void PhoneDevicesScreenSkinSelector::Setup(const DeviceProperties& device)
{
    ClearButtons();
    _skins.clear();
    const std::string focusedSkin = FocusedDeviceSkin();
    int start = -1;
    for (int i = 0; i < device.SkinCount(); ++i) {
        const DeviceProperties::SkinProperties* skin = device.GetSkin(i);
        if (!skin || !skin->IsAvailableInGame())
            continue;
        // The place among the listed skins, which falls behind i as soon as an unavailable skin is
        // skipped.
        const int position = static_cast<int>(_skins.size());
        _skins.push_back(skin);
        PhoneDevicesScreenSkinSelectorButton* button = CreateNewButton();
        // Decided before the button is set up, so the worn skin's slot starts out selected.
        if (skin->ID() == focusedSkin)
            start = position;
        if (button) {
            button->Setup(*skin, position, [this](int index) { OnSlotButtonClicked(index); }, position == start);
            _buttons.push_back(button);
        }
    }
    OnSetupEvent.Raise();
    SetCurrentSlot(start);
}

void PhoneDevicesScreenSkinSelector::SetCurrentSlot(int index)
{
    // The inner max keeps the upper bound at 0 when no skin is listed, so the clamp stays valid.
    // The index is then 0, CurrentSkin returns null, and the event is still raised.
    _currentIndex = std::clamp(index, 0, std::max(0, static_cast<int>(_skins.size()) - 1));
    for (std::size_t i = 0; i < _buttons.size(); ++i)
        _buttons[i]->IsSelected = static_cast<int>(i) == _currentIndex;
    OnChangedEvent.Raise();
}

const DeviceProperties::SkinProperties* PhoneDevicesScreenSkinSelector::CurrentSkin() const
{
    // Covers the empty list, where index 0 has no skin behind it.
    if (_currentIndex < 0 || _currentIndex >= static_cast<int>(_skins.size()))
        return nullptr;
    return _skins[static_cast<std::size_t>(_currentIndex)];
}

engine::Sprite* PhoneDevicesScreenSkinSelector::IconSprite() const
{
    // Checked against the buttons, not the skins: without a template there are skins but no slots
    // to take a sprite from.
    if (_currentIndex < 0 || _currentIndex >= static_cast<int>(_buttons.size()))
        return nullptr;
    return _buttons[static_cast<std::size_t>(_currentIndex)]->IconSprite();
}

void PhoneDevicesScreenSkinSelector::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_buttonTemplate", _buttonTemplate);
}

} // namespace PhoneUI::Devices
