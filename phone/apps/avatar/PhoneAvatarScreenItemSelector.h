#pragma once

#include "data/Forward.h"
#include "data/catalogues/AvatarSlot.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"
#include "foundation/time/AbstractBehaviour.h"

#include <vector>

namespace PhoneUI::Avatar {

class PhoneAvatarScreenItemSelectorButton;

// The horizontal list of the items that fit one slot, the worn one selected.
class PhoneAvatarScreenItemSelector : public AbstractBehaviour {
public:
    engine::Event<> OnChangedEvent;
    engine::Event<> OnSetupEvent;

    void Setup(AvatarSlot slot);
    void SetCurrentTab(int index);
    void ClearButtons();

    // The item at the current index, or null when the index is past the list.
    const AvatarItemProperties* CurrentItem() const;
    int CurrentIndex() const { return _currentIndex; }
    AvatarSlot Slot() const { return _slot; }
    const std::vector<const AvatarItemProperties*>& Items() const { return _avatarItems; }
    std::vector<PhoneAvatarScreenItemSelectorButton*> Buttons() const;
    // Where the list scrolls to show the current item: 0 for a list of one item or none.
    static float ScrollPositionOf(int index, int count);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFrame() override;

private:
    void OnTabPressed(int index) { SetCurrentTab(index); }

    engine::Ref<PhoneAvatarScreenItemSelectorButton> _buttonTemplate;
    engine::Ref<engine::ui::ScrollRect> _scrollRect;
    std::vector<const AvatarItemProperties*> _avatarItems;
    AvatarSlot _slot = AvatarSlot::None;
    int _currentIndex = 0;
    std::vector<engine::Ref<PhoneAvatarScreenItemSelectorButton>> _buttons;
    // The frame counter of the build; the list scrolls on the frame after it.
    int _scrollFramesLeft = 0;
};

} // namespace PhoneUI::Avatar
