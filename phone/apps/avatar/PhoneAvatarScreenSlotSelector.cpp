/*
 * Builds one tab for each authored group and keeps the slot row in step with the chosen tab. The
 * first frame builds the tabs and opens the first group; later taps come back through
 * SetCurrentTab.
 */
#include "phone/apps/avatar/PhoneAvatarScreenSlotSelector.h"

#include "phone/apps/avatar/PhoneAvatarScreenSlotSelectorButton.h"
#include "phone/apps/avatar/PhoneAvatarScreenSubSlotSelector.h"
#include "phone/shop/PhoneRowBuilder.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Sprite.h"

#include <algorithm>

namespace PhoneUI::Avatar {

void PhoneAvatarScreenSlotSelector::OnFirstFrame()
{
    AbstractBehaviour::OnFirstFrame();
    if (PhoneAvatarScreenSlotSelectorButton* buttonTemplate = _buttonTemplate.Get()) {
        auto fill = [this](PhoneAvatarScreenSlotSelectorButton& button, const SlotPropeties& group, int position) {
            // A group without an icon path gets a null sprite and nothing is loaded. The first tab
            // is built as selected, which matches the SetCurrentTab(0) below, so it does not
            // animate in.
            button.Setup(group.iconSprite.empty() ? nullptr : engine::Sprite::Load(group.iconSprite), position,
                PhoneAvatarScreenButton::ClickCallback::Bound(*this, [this](int index) { OnTabPressed(index); }), position == 0);
        };
        for (PhoneAvatarScreenSlotSelectorButton* button :
            PhoneRowBuilder::Build<PhoneAvatarScreenSlotSelectorButton, SlotPropeties>(*buttonTemplate, _slots, fill))
            _buttons.emplace_back(button);
    }
    OnSetupEvent.Raise();
    SetCurrentTab(0);
}

void PhoneAvatarScreenSlotSelector::SetCurrentTab(int index)
{
    // Needed before the clamp, which is undefined when its upper bound, here -1, is below 0.
    // Without groups no change event is raised either.
    if (_slots.empty())
        return;
    // With three groups, 5 becomes 2 and -1 becomes 0.
    _currentIndex = std::clamp(index, 0, static_cast<int>(_slots.size()) - 1);
    for (const auto& button : _buttons)
        if (PhoneAvatarScreenSlotSelectorButton* target = button.Get())
            target->SetSelected(target->Index() == _currentIndex);
    const SlotPropeties& group = _slots[static_cast<std::size_t>(_currentIndex)];
    // The row is filled before OnChangedEvent, so listeners already find the new group's slots.
    // Tapping the current tab again sets the row up again from the group's start slot.
    if (PhoneAvatarScreenSubSlotSelector* row = _subslotSelector.Get())
        row->Setup(group.slots, group.startSlot);
    OnChangedEvent.Raise();
}

std::vector<PhoneAvatarScreenSlotSelectorButton*> PhoneAvatarScreenSlotSelector::Buttons() const
{
    std::vector<PhoneAvatarScreenSlotSelectorButton*> buttons;
    for (const auto& button : _buttons)
        if (PhoneAvatarScreenSlotSelectorButton* target = button.Get())
            buttons.push_back(target);
    return buttons;
}

void PhoneAvatarScreenSlotSelector::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_subslotSelector", _subslotSelector);
    visitor.Field("_buttonTemplate", _buttonTemplate);
    visitor.Field("_slots", _slots);
    visitor.Field("_currentIndex", _currentIndex);
}

} // namespace PhoneUI::Avatar
