/*
 * Tracks which avatar items are unlocked or used and which item fills each slot. Item lookups go
 * through GetSkin, which checks the cached catalogue ids and then finds or adds the entry.
 * Unlocking a new item also informs the goals and analytics, and a slot change informs listeners
 * through the messenger.
 */
#include "data/save/PlayerAvatarData.h"

#include "data/analytics/AnalyticsManager.h"
#include "data/catalogues/AvatarDatabase.h"
#include "data/progression/GoalManager.h"
#include "engine/core/Log.h"
#include "foundation/messaging/Messenger.h"

#include <algorithm>

PlayerAvatarData::PlayerAvatarData()
{
    // The ids must be cached first: GetSkin refuses an id that is not in the list, so
    // UnlockDefaults would otherwise unlock nothing.
    CacheValidIDs();
    for (const auto& id : _validIDs)
        _avatarItems.emplace_back(id);
    UnlockDefaults();
    if (const AvatarDatabase* database = AvatarDatabase::Instance())
        _slotData = database->GetDefaults();
}

void PlayerAvatarData::CacheValidIDs()
{
    const AvatarDatabase* database = AvatarDatabase::Instance();
    _validIDs = database ? database->GetAllValidIDs() : std::vector<std::string>();
}

void PlayerAvatarData::UnlockDefaults()
{
    const AvatarDatabase* database = AvatarDatabase::Instance();
    if (!database)
        return;
    for (const auto& id : database->GetDefaultUnlockedIDs()) {
        // Unlocks the entry directly and not through UnlockSkin, so default items neither count
        // towards the goal nor reach analytics.
        if (AvatarItemData* item = GetSkin(id))
            item->Unlock();
    }
}

PlayerAvatarData::AvatarItemData* PlayerAvatarData::GetSkin(std::string_view id)
{
    // An entry whose id has left the catalogue stays in _avatarItems but cannot be reached from
    // here.
    if (std::find(_validIDs.begin(), _validIDs.end(), id) == _validIDs.end())
        return nullptr;
    for (auto& item : _avatarItems) {
        if (item.id == id)
            return &item;
    }
    // Growing the vector can move its entries, so a pointer from an earlier GetSkin call must not
    // be kept across another one.
    _avatarItems.emplace_back(std::string(id));
    return &_avatarItems.back();
}

bool PlayerAvatarData::IsUnlocked(std::string_view id)
{
    // Even this query can add an entry, which is why the method is not const.
    const AvatarItemData* item = GetSkin(id);
    return item && item->isUnlocked;
}

bool PlayerAvatarData::HasBeenUsed(std::string_view id)
{
    const AvatarItemData* item = GetSkin(id);
    return item && item->hasBeenUsed;
}

void PlayerAvatarData::UnlockSkin(std::string_view id)
{
    engine::Log::Info("[PlayerAvatarData] Unlocking Skin: " + std::string(id));
    AvatarItemData* item = GetSkin(id);
    if (!item)
        return;
    if (!item->isUnlocked) {
        item->Unlock();
        GoalManager::IncrementGoal(GoalType::Avatar_Items_Unlocked);
        if (AnalyticsManager* analytics = AnalyticsManager::Instance())
            analytics->AvatarItemUnlocked(id);
    }
}

void PlayerAvatarData::SetItemAsUsed(std::string_view id)
{
    engine::Log::Info("[PlayerAvatarData] Setting Skin to Used: " + std::string(id));
    if (AvatarItemData* item = GetSkin(id))
        item->SetAsUsed();
}

bool PlayerAvatarData::TrySetItemToSlot(AvatarSlot slot, std::string_view itemID)
{
    const AvatarItemData* item = GetSkin(itemID);
    if (!item || !item->isUnlocked) {
        engine::Log::Warning("[PlayerAvatarData] Trying to set slot to skin FAILED\r\nSkin has not been unlocked!");
        return false;
    }
    // Stored before the event is raised, so listeners that read the slots see the new item.
    _slotData.Set(slot, std::string(itemID));
    Messenger::AvatarData_Changed.Raise();
    return true;
}
