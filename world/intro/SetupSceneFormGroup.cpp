/*
 * Keeps an index into the slot's unlocked items and shows the chosen item's name on a label copied
 * from a template. Creation starts at the saved item; each arrow click goes through Next, which
 * moves the index, swaps the label, saves the choice and updates the avatar. The item list is read
 * once, at creation.
 */
#include "world/intro/SetupSceneFormGroup.h"

#include "data/catalogues/AvatarDatabase.h"
#include "data/save/PlayerData.h"
#include "data/vocabulary/EnumText.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/audio/AudioManager.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerTextProcessor.h"
#include "world/avatar/AvatarSystem.h"
#include "world/avatar/PlayerAvatar.h"
#include "world/intro/SetupSceneFormGroupButton.h"
#include "world/intro/SetupSceneFormGroupName.h"

void SetupSceneFormGroup::OnCreated()
{
    AbstractBehaviour::OnCreated();
    if (SetupSceneFormGroupButton* left = _buttonLeft.Get())
        left->OnClickEvent.Join(engine::Handler<>(this, &SetupSceneFormGroup::OnLeftClick));
    if (SetupSceneFormGroupButton* right = _buttonRight.Get())
        right->OnClickEvent.Join(engine::Handler<>(this, &SetupSceneFormGroup::OnRightClick));
    // Stays 0 when the saved ID is not among the unlocked items: the row then shows the first
    // item, but the save is left as it is until an arrow is clicked.
    _index = 0;
    _items = AvatarDatabase::Instance()->GetAllUnlockedInSlot(_avatarSlot);
    const std::string saved = PlayerData::Data().GetAvatarItemInSlot(_avatarSlot);
    for (std::size_t i = 0; i < _items.size(); ++i)
        if (_items[i]->ID() == saved) {
            _index = static_cast<int>(i);
            break;
        }
    SetupName(0, CurrentItem());
}

void SetupSceneFormGroup::OnFirstFrame()
{
    AbstractBehaviour::OnFirstFrame();
    if (Localizer* title = _groupNameLocalizer.Get())
        title->Text().SetKey("avatar/group/" + LowerCase(EnumName(_avatarSlot)));
}

const AvatarItemProperties* SetupSceneFormGroup::CurrentItem() const
{
    if (_index < 0 || _index >= static_cast<int>(_items.size()))
        return nullptr;
    return _items[static_cast<std::size_t>(_index)];
}

void SetupSceneFormGroup::Next(int direction)
{
    const int count = static_cast<int>(_items.size());
    if (count == 0)
        return;
    const int step = direction < 0 ? -1 : 1;
    // Adding count before the second remainder keeps a step back from going negative: with 5
    // items, index 0 and step -1 give -1, then 4, while index 4 and step 1 give 0.
    _index = ((_index + step) % count + count) % count;
    const AvatarItemProperties* item = CurrentItem();
    SetupName(step, item);
    PlayerData::Data().TrySetAvatarItemToSlot(_avatarSlot, item->ID());
    if (AvatarSystem* avatars = AvatarSystem::Instance()) {
        avatars->NudgePlayer();
        avatars->UpdateWithPlayerData();
    }
    AudioManager::PlaySFX("form_avatar_changed");
}

void SetupSceneFormGroup::SetupName(int direction, const AvatarItemProperties* item)
{
    // The old label leaves on the side opposite to where the new one enters: a step of 1 sends it
    // to -120 while the next comes from 120. It destroys itself afterwards, so the row drops its
    // reference at once.
    if (SetupSceneFormGroupName* shown = _currentName.Get())
        shown->Kill(-direction);
    _currentName = nullptr;
    SetupSceneFormGroupName* prototype = _itemNameTemplate.Get();
    if (!prototype || !item)
        return;
    engine::GameObject& original = prototype->gameObject();
    // The template is active only while it is copied, so that the copy starts active and the
    // template itself stays hidden.
    original.SetActive(true);
    SetupSceneFormGroupName* copy = prototype->InstantiateCopy<SetupSceneFormGroupName>(original.transform().parent());
    original.SetActive(false);
    _currentName = engine::Ref<SetupSceneFormGroupName>(copy);
    if (copy)
        copy->Setup(direction, *item);
}

void SetupSceneFormGroup::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_avatarSlot", _avatarSlot);
    visitor.Field("_itemNameTemplate", _itemNameTemplate);
    visitor.Field("_groupNameLocalizer", _groupNameLocalizer);
    visitor.Field("_buttonLeft", _buttonLeft);
    visitor.Field("_buttonRight", _buttonRight);
}
