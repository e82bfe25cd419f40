/*
 * Builds the list of items for one slot and keeps track of the highlighted one. Setup filters the
 * database, finds the worn item, builds the buttons and then goes through SetCurrentTab, the same
 * path that a tap takes. Listeners of OnChangedEvent read the result through CurrentItem, and
 * OnFrame later scrolls the list to it.
 */
#include "phone/apps/avatar/PhoneAvatarScreenItemSelector.h"

#include "phone/apps/avatar/PhoneAvatarScreenItemSelectorButton.h"
#include "phone/shop/PhoneRowBuilder.h"

#include "data/catalogues/AvatarDatabase.h"
#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/widgets/ScrollRect.h"

#include <algorithm>

namespace PhoneUI::Avatar {

// Only the buttons go: _avatarItems and _currentIndex stay, so CurrentItem still answers from the
// old list until Setup replaces it.
void PhoneAvatarScreenItemSelector::ClearButtons()
{
    if (PhoneAvatarScreenItemSelectorButton* buttonTemplate = _buttonTemplate.Get())
        PhoneRowBuilder::Clear(*buttonTemplate);
    _buttons.clear();
}

void PhoneAvatarScreenItemSelector::Setup(AvatarSlot slot)
{
    ClearButtons();
    _slot = slot;
    std::vector<const AvatarItemProperties*> items;
    if (const AvatarDatabase* database = AvatarDatabase::Instance()) {
        // Slots that hold an item's colour all draw on the items of type ItemColor. The worn item
        // below is still looked up by the slot itself, so each such slot keeps its own choice.
        const AvatarSlot kind = AvatarDatabase::IsSlotAnItemColor(slot) ? AvatarSlot::ItemColor : slot;
        for (int i = 0; i < database->ItemCount(); ++i) {
            const AvatarItemProperties* item = database->GetItemWithIndex(i);
            if (item && item->IsAvailableInGame() && item->Type() == kind)
                items.push_back(item);
        }
    }
    const std::string worn = PlayerData::Data().GetAvatarSlotData().Get(slot);
    // Stays -1 when nothing in the list is worn. No button is then built as selected, and
    // SetCurrentTab turns the -1 into the first item.
    int wornIndex = -1;
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        if (items[static_cast<std::size_t>(i)]->ID() == worn)
            wornIndex = i;
    if (PhoneAvatarScreenItemSelectorButton* buttonTemplate = _buttonTemplate.Get()) {
        auto fill = [this, wornIndex](PhoneAvatarScreenItemSelectorButton& button, const AvatarItemProperties* const& item, int position) {
            button.Setup(*item, position, PhoneAvatarScreenButton::ClickCallback::Bound(*this, [this](int index) { OnTabPressed(index); }),
                position == wornIndex);
        };
        for (PhoneAvatarScreenItemSelectorButton* button :
            PhoneRowBuilder::Build<PhoneAvatarScreenItemSelectorButton, const AvatarItemProperties*>(*buttonTemplate, items, fill))
            _buttons.emplace_back(button);
    }
    // The list must be in place before the events, since their listeners may call Items() or
    // CurrentItem().
    _avatarItems = std::move(items);
    OnSetupEvent.Raise();
    SetCurrentTab(wornIndex);
    _scrollFramesLeft = 1;
}

void PhoneAvatarScreenItemSelector::SetCurrentTab(int index)
{
    const int count = static_cast<int>(_avatarItems.size());
    // With five items, 9 becomes 4 and -1 becomes 0. An empty list gives 0 as well, because the
    // outer max comes last; std::clamp would be undefined there, with an upper bound of -1 below
    // the lower one.
    _currentIndex = std::max(0, std::min(index, count - 1));
    for (const auto& button : _buttons)
        if (PhoneAvatarScreenItemSelectorButton* target = button.Get())
            target->SetSelected(target->Index() == _currentIndex);
    // Raised even when the index is unchanged or the list is empty, so listeners must cope with a
    // null CurrentItem().
    OnChangedEvent.Raise();
}

const AvatarItemProperties* PhoneAvatarScreenItemSelector::CurrentItem() const
{
    if (_currentIndex < 0 || _currentIndex >= static_cast<int>(_avatarItems.size()))
        return nullptr;
    return _avatarItems[static_cast<std::size_t>(_currentIndex)];
}

std::vector<PhoneAvatarScreenItemSelectorButton*> PhoneAvatarScreenItemSelector::Buttons() const
{
    std::vector<PhoneAvatarScreenItemSelectorButton*> buttons;
    for (const auto& button : _buttons)
        if (PhoneAvatarScreenItemSelectorButton* target = button.Get())
            buttons.push_back(target);
    return buttons;
}

// Spreads the items evenly from 0 to 1: index 2 of 5 gives 2 / 4 = 0.5, and the last gives 1. The
// early return also avoids dividing by zero for a single item.
float PhoneAvatarScreenItemSelector::ScrollPositionOf(int index, int count)
{
    if (count <= 1)
        return 0;
    return static_cast<float>(index) / static_cast<float>(count - 1);
}

void PhoneAvatarScreenItemSelector::OnFrame()
{
    AbstractBehaviour::OnFrame();
    if (_scrollFramesLeft <= 0)
        return;
    // One frame after the build, once the layout has placed the new buttons.
    if (--_scrollFramesLeft > 0)
        return;
    if (engine::ui::ScrollRect* scroll = _scrollRect.Get())
        scroll->SetHorizontalNormalizedPosition(ScrollPositionOf(_currentIndex, static_cast<int>(_avatarItems.size())));
}

void PhoneAvatarScreenItemSelector::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_buttonTemplate", _buttonTemplate);
    visitor.Field("_scrollRect", _scrollRect);
    visitor.Field("_slot", _slot);
    visitor.Field("_currentIndex", _currentIndex);
}

} // namespace PhoneUI::Avatar
