#pragma once

#include "data/Forward.h"
#include "data/catalogues/AvatarSlot.h"
#include "engine/core/Ref.h"
#include "foundation/time/AbstractBehaviour.h"
#include "localisation/Forward.h"

#include <vector>

class SetupSceneFormGroupButton;
class SetupSceneFormGroupName;

// One row of the intro form: the player's unlocked items of one avatar slot, stepped through with two
// arrows. Each step saves the slot and rebuilds the avatar beside the form with a nudge.
class SetupSceneFormGroup : public AbstractBehaviour {
public:
    // The chosen entry; null while the slot has no items.
    const AvatarItemProperties* CurrentItem() const;
    int Index() const { return _index; }
    const std::vector<const AvatarItemProperties*>& Items() const { return _items; }
    AvatarSlot Slot() const { return _avatarSlot; }
    SetupSceneFormGroupName* CurrentName() const { return _currentName.Get(); }

    // One step back (negative) or on, wrapping at both ends.
    void Next(int direction);
    void OnLeftClick() { Next(-1); }
    void OnRightClick() { Next(1); }
    void SetupName(int direction, const AvatarItemProperties* item);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;

private:
    AvatarSlot _avatarSlot = AvatarSlot::Hair;
    engine::Ref<SetupSceneFormGroupName> _itemNameTemplate;
    engine::Ref<Localizer> _groupNameLocalizer;
    engine::Ref<SetupSceneFormGroupButton> _buttonLeft;
    engine::Ref<SetupSceneFormGroupButton> _buttonRight;
    engine::Ref<SetupSceneFormGroupName> _currentName;
    std::vector<const AvatarItemProperties*> _items;
    int _index = 0;
};
