/*
 * Tracks which backgrounds are unlocked or used and which one is current. The cached catalogue ids
 * gate everything: GetBackgroundData finds or adds entries only for those ids, and
 * TrySetBackground accepts no others. Choosing a background does not test whether it is unlocked;
 * Validate does that later and empties a choice that fails.
 */
#include "data/save/PlayerBackgroundData.h"

#include "data/analytics/AnalyticsManager.h"
#include "data/catalogues/BackgroundDatabase.h"
#include "data/progression/GoalManager.h"
#include "engine/core/Log.h"

#include <algorithm>

PlayerBackgroundData::PlayerBackgroundData()
{
    // UpdateUnlocked reaches entries through GetBackgroundData, which needs the cached ids, so
    // this call has to come first.
    UpdateCachedIDs();
    for (const auto& id : _validIDs)
        _backgrounds.emplace_back(id);
    UpdateUnlocked();
}

void PlayerBackgroundData::UpdateCachedIDs()
{
    const BackgroundDatabase* database = BackgroundDatabase::Instance();
    // Without a catalogue the list is empty, and then every id counts as invalid.
    _validIDs = database ? database->GetAllValidIDs() : std::vector<std::string>();
}

void PlayerBackgroundData::UpdateUnlocked()
{
    const BackgroundDatabase* database = BackgroundDatabase::Instance();
    if (!database)
        return;
    for (const auto& id : database->GetDefaultUnlockedIDs()) {
        // Goes round UnlockBackground, so defaults add nothing to the goal or analytics. Entries
        // already unlocked are simply unlocked again.
        if (BackgroundData* background = GetBackgroundData(id))
            background->Unlock();
    }
}

bool PlayerBackgroundData::IsValidID(std::string_view id) const
{
    return std::find(_validIDs.begin(), _validIDs.end(), id) != _validIDs.end();
}

PlayerBackgroundData::BackgroundData* PlayerBackgroundData::GetBackgroundData(std::string_view id)
{
    if (!IsValidID(id))
        return nullptr;
    for (auto& background : _backgrounds) {
        if (background.id == id)
            return &background;
    }
    // May move the other entries in memory, so pointers returned earlier become invalid.
    _backgrounds.emplace_back(std::string(id));
    return &_backgrounds.back();
}

bool PlayerBackgroundData::IsUnlocked(std::string_view id)
{
    // The lookup adds a missing entry for a valid id, so a query can lengthen the list.
    const BackgroundData* background = GetBackgroundData(id);
    return background && background->isUnlocked;
}

bool PlayerBackgroundData::HasBeenUsed(std::string_view id)
{
    const BackgroundData* background = GetBackgroundData(id);
    return background && background->hasBeenUsed;
}

bool PlayerBackgroundData::TrySetBackground(std::string_view id)
{
    if (!IsValidID(id))
        return false;
    _currentBackground = std::string(id);
    return true;
}

void PlayerBackgroundData::Validate()
{
    const BackgroundDatabase* database = BackgroundDatabase::Instance();
    const BackgroundProperties* properties = database ? database->GetBackgroundFromID(_currentBackground) : nullptr;
    // The id must be in the catalogue, available in the game and unlocked. With no catalogue,
    // properties is null and the current id is cleared as well.
    if (!properties || !properties->IsAvailableInGame() || !IsUnlocked(_currentBackground)) {
        // Logged before the clear, while the rejected id is still there to print.
        engine::Log::Warning("BACKGROUND '" + _currentBackground + "' IS NOT VALID, CHANGING TO DEFAULT");
        _currentBackground.clear();
    }
}

void PlayerBackgroundData::UnlockBackground(std::string_view id)
{
    engine::Log::Info("[PlayerBackgroundViewData] Unlocking Background: " + std::string(id));
    BackgroundData* background = GetBackgroundData(id);
    if (!background)
        return;
    // Without this test, repeated calls for one background would count the goal and report the
    // unlock again.
    if (!background->isUnlocked) {
        background->Unlock();
        GoalManager::IncrementGoal(GoalType::Backgrounds_Unlocked);
        if (AnalyticsManager* analytics = AnalyticsManager::Instance())
            analytics->BackgroundUnlocked(id);
    }
}

void PlayerBackgroundData::SetBackgroundAsUsed(std::string_view id)
{
    engine::Log::Info("[PlayerBackgroundViewData] Setting Background to Used: " + std::string(id));
    if (BackgroundData* background = GetBackgroundData(id))
        background->SetAsUsed();
}
