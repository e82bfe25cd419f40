/*
 * Feeds slot assignments to the scene's PlayerAvatar and has it rebuild. The first frame shows the
 * save; BeginPreview sets a flag that lets UpdatePreview show a changed copy, and EndPreview
 * clears it and shows the save again. Each preview step raises AvatarData_PreviewChanged after the
 * avatar has been given the new assignment, so a listener that calls GetPreviewSkinColor reads the
 * new look.
 */
#include "world/avatar/AvatarSystem.h"

#include "data/catalogues/AvatarDatabase.h"
#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/RunLocal.h"
#include "foundation/messaging/Messenger.h"
#include "world/avatar/PlayerAvatar.h"

namespace {

engine::Ref<AvatarSystem>& Registered()
{
    static engine::RunLocal<engine::Ref<AvatarSystem>> instance;
    return *instance;
}

} // namespace

AvatarSystem* AvatarSystem::Instance() { return Registered().Get(); }

void AvatarSystem::OnCreated()
{
    AbstractBehaviour::OnCreated();
    if (!Registered())
        Registered() = engine::Ref<AvatarSystem>(this);
    // A reference that is already set wins; otherwise the avatar is searched for from this object
    // down.
    if (!_playerAvatar)
        _playerAvatar = engine::Ref<PlayerAvatar>(gameObject().GetComponentInChildren<PlayerAvatar>(true));
}

void AvatarSystem::OnFirstFrame()
{
    AbstractBehaviour::OnFirstFrame();
    UpdateWithPlayerData();
}

void AvatarSystem::OnDestroyed()
{
    // Only the registered system empties the slot; a duplicate's end leaves Instance alone.
    if (Registered().Get() == this)
        Registered() = nullptr;
    AbstractBehaviour::OnDestroyed();
}

void AvatarSystem::UpdateWithPlayerData()
{
    PlayerAvatar* avatar = _playerAvatar.Get();
    if (!avatar)
        return;
    avatar->SetData(PlayerData::Data().GetAvatarSlotData());
    avatar->Build();
}

void AvatarSystem::NudgePlayer()
{
    if (PlayerAvatar* avatar = _playerAvatar.Get())
        avatar->Nudge();
}

void AvatarSystem::BeginPreview()
{
    _isPreviewing = true;
    UpdateWithPlayerData();
    Messenger::AvatarData_PreviewChanged.Raise();
}

void AvatarSystem::UpdatePreview(const AvatarItemProperties* item, AvatarSlot slot)
{
    if (!_isPreviewing)
        return;
    // Starts from the save each time, so tried items do not add up: an accessory tried first is
    // gone once a shirt is tried.
    PlayerAvatarData::SlotData shown = PlayerData::Data().GetAvatarSlotData();
    if (item)
        shown.Set(slot, item->ID());
    if (PlayerAvatar* avatar = _playerAvatar.Get()) {
        avatar->SetData(shown);
        avatar->Build();
    }
    Messenger::AvatarData_PreviewChanged.Raise();
}

void AvatarSystem::EndPreview()
{
    _isPreviewing = false;
    UpdateWithPlayerData();
    Messenger::AvatarData_PreviewChanged.Raise();
}

glm::vec4 AvatarSystem::GetPreviewSkinColor() const
{
    const AvatarDatabase& database = *AvatarDatabase::Instance();
    const PlayerAvatar* avatar = _playerAvatar.Get();
    const std::string shownID = avatar ? avatar->Data().Get(AvatarSlot::SkinColor) : std::string();
    const AvatarItemProperties* item = database.GetItemWithID(shownID);
    if (!item)
        item = database.GetValidItemWithID(PlayerData::Data().GetAvatarItemInSlot(AvatarSlot::SkinColor), AvatarSlot::SkinColor);
    // White, which tints nothing, when the saved skin colour gives no item either.
    return item ? item->SkinColor() : glm::vec4(1);
}

void AvatarSystem::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_playerAvatar", _playerAvatar);
}
