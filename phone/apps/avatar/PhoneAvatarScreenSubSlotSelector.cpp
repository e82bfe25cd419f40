/*
 * Turns a list of avatar slots into a row of buttons and keeps one index as the current choice.
 * Setup stores the list, rebuilds the buttons from the template and ends in SetCurrentSlot, which
 * a button click also reaches. SetCurrentSlot then updates the highlights, hands the slot to the
 * item selector and raises OnChangedEvent. A button's position in the row equals its slot's
 * position in _slots, so the two must be rebuilt together.
 */
#include "phone/apps/avatar/PhoneAvatarScreenSubSlotSelector.h"

#include "phone/apps/avatar/PhoneAvatarScreenItemSelector.h"
#include "phone/apps/avatar/PhoneAvatarScreenSubSlotSelectorButton.h"
#include "phone/shop/PhoneRowBuilder.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "foundation/EnumUtils.h"

#include <algorithm>

namespace PhoneUI::Avatar {

std::string PhoneAvatarScreenSubSlotSelector::SlotIcons::Get(AvatarSlot slot) const
{
    // The six colour slots share one icon. A slot without a case logs an error and yields an empty
    // path, which Setup turns into a null sprite, so its button is still built.
    switch (slot) {
    case AvatarSlot::FrameBackground: return _frame;
    case AvatarSlot::Hair: return _hair;
    case AvatarSlot::HairColor:
    case AvatarSlot::SkinColor:
    case AvatarSlot::ShirtColor:
    case AvatarSlot::AccessoryColor:
    case AvatarSlot::EyeColor:
    case AvatarSlot::ItemColor: return _color;
    case AvatarSlot::FaceEyes: return _faceEyes;
    case AvatarSlot::FaceEyebrows: return _faceEyebrows;
    case AvatarSlot::FaceEars: return _faceEars;
    case AvatarSlot::FaceNose: return _faceNose;
    case AvatarSlot::FaceMouth: return _faceMouth;
    case AvatarSlot::FaceHair: return _faceHair;
    case AvatarSlot::Shirt: return _shirt;
    case AvatarSlot::Accessory: return _sunglasses;
    default: engine::Log::Error("[SlotIcons] AvatarSlot." + EnumUtils<AvatarSlot>::ToString(slot) + " has not been configured!"); return {};
    }
}

void PhoneAvatarScreenSubSlotSelector::ClearButtons()
{
    if (PhoneAvatarScreenSubSlotSelectorButton* buttonTemplate = _buttonTemplate.Get())
        PhoneRowBuilder::Clear(*buttonTemplate);
    _buttons.clear();
}

// An empty list gives a row without buttons, and the item selector is then set up with
// AvatarSlot::None.
void PhoneAvatarScreenSubSlotSelector::Setup(const std::vector<AvatarSlot>& slots, AvatarSlot startSlot)
{
    _slots = slots;
    ClearButtons();
    if (PhoneAvatarScreenSubSlotSelectorButton* buttonTemplate = _buttonTemplate.Get()) {
        auto fill = [this, startSlot](PhoneAvatarScreenSubSlotSelectorButton& button, const AvatarSlot& slot, int position) {
            const std::string icon = _slotIcons.Get(slot);
            button.Setup(icon.empty() ? nullptr : engine::Sprite::Load(icon), position,
                PhoneAvatarScreenButton::ClickCallback::Bound(*this, [this](int index) { OnSlotButtonClicked(index); }), slot == startSlot);
        };
        for (PhoneAvatarScreenSubSlotSelectorButton* button :
            PhoneRowBuilder::Build<PhoneAvatarScreenSubSlotSelectorButton, AvatarSlot>(*buttonTemplate, _slots, fill))
            _buttons.emplace_back(button);
    }
    // Raised once the new buttons exist but before the index is updated, so a listener that reads
    // CurrentIndex here still gets the previous row's value.
    OnSetupEvent.Raise();
    const auto start = std::find(_slots.begin(), _slots.end(), startSlot);
    // A start slot that is not in the list becomes -1, which SetCurrentSlot clamps to 0, so the
    // first slot is chosen.
    SetCurrentSlot(start == _slots.end() ? -1 : static_cast<int>(start - _slots.begin()));
}

void PhoneAvatarScreenSubSlotSelector::SetCurrentSlot(int index)
{
    // The inner min must come before the max: with three slots, 5 becomes 2 and -1 becomes 0,
    // while an empty row gives -1 and then 0. The index is therefore never negative, and
    // CurrentSlot's range check catches the empty row.
    _currentIndex = std::max(0, std::min(index, static_cast<int>(_slots.size()) - 1));
    for (const auto& button : _buttons)
        if (PhoneAvatarScreenSubSlotSelectorButton* target = button.Get())
            target->SetSelected(target->Index() == _currentIndex);
    if (PhoneAvatarScreenItemSelector* items = _viewSelector.Get())
        items->Setup(CurrentSlot());
    // Comes after the item selector has been set up, so listeners find the items already switched
    // to the new slot.
    OnChangedEvent.Raise();
}

AvatarSlot PhoneAvatarScreenSubSlotSelector::CurrentSlot() const
{
    if (_currentIndex < 0 || _currentIndex >= static_cast<int>(_slots.size()))
        return AvatarSlot::None;
    return _slots[static_cast<std::size_t>(_currentIndex)];
}

std::vector<PhoneAvatarScreenSubSlotSelectorButton*> PhoneAvatarScreenSubSlotSelector::Buttons() const
{
    std::vector<PhoneAvatarScreenSubSlotSelectorButton*> buttons;
    for (const auto& button : _buttons)
        if (PhoneAvatarScreenSubSlotSelectorButton* target = button.Get())
            buttons.push_back(target);
    return buttons;
}

void PhoneAvatarScreenSubSlotSelector::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_buttonTemplate", _buttonTemplate);
    visitor.Field("_viewSelector", _viewSelector);
    visitor.Field("_slotIcons", _slotIcons);
    visitor.Field("_slots", _slots);
    visitor.Field("_currentIndex", _currentIndex);
}

} // namespace PhoneUI::Avatar
