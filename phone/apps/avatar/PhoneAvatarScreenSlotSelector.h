/*
 * Declares the group tabs, the top level of the avatar app's choice, and the authored data behind
 * them. The position of a group in the list is also the index of its tab, which ties taps,
 * selection and the current index together.
 */
#pragma once

#include "data/catalogues/AvatarSlot.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "foundation/time/AbstractBehaviour.h"
#include "phone/Forward.h"

#include <string>
#include <vector>

namespace PhoneUI::Avatar {

class PhoneAvatarScreenSlotSelectorButton;

// The tabs of the avatar's groups (authored); choosing one fills the slot row with its slots.
class PhoneAvatarScreenSlotSelector : public AbstractBehaviour {
public:
    // One authored group: its label, tab icon (sprite path), first slot and slots.
    struct SlotPropeties {
        std::string slotName;
        std::string iconSprite;
        // Handed to the slot row together with the slots, as the one to open with.
        AvatarSlot startSlot = AvatarSlot::None;
        std::vector<AvatarSlot> slots;

        // A template, so a group needs no base class: whatever visitor walks _slots only has to
        // offer Field(name, value).
        template<typename Visitor> void Fields(Visitor& visitor)
        {
            visitor.Field("slotName", slotName);
            visitor.Field("iconSprite", iconSprite);
            visitor.Field("startSlot", startSlot);
            visitor.Field("slots", slots);
        }
    };

    engine::Event<> OnChangedEvent;
    // Raised once the tabs are built, before the first group is opened.
    engine::Event<> OnSetupEvent;

    void SetCurrentTab(int index);
    int CurrentIndex() const { return _currentIndex; }
    const std::vector<SlotPropeties>& Groups() const { return _slots; }
    std::vector<PhoneAvatarScreenSlotSelectorButton*> Buttons() const;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;

private:
    void OnTabPressed(int index) { SetCurrentTab(index); }

    engine::Ref<PhoneAvatarScreenSubSlotSelector> _subslotSelector;
    engine::Ref<PhoneAvatarScreenSlotSelectorButton> _buttonTemplate;
    std::vector<SlotPropeties> _slots;
    int _currentIndex = 0;
    // References that may have gone null, so each use checks Get() first.
    std::vector<engine::Ref<PhoneAvatarScreenSlotSelectorButton>> _buttons;
};

} // namespace PhoneUI::Avatar
