/*
 * Ties the parts of the player's save together: a change goes to the part that owns the data, and
 * Save() follows so that it is written. Where a change also moves goals that write for themselves,
 * a SaveBatch spans the whole method. OnDeserialize puts the parts in order after a read, first
 * rebuilding what they derive and then repairing bad values. UpdateSystemData stamps the running
 * version and build without saving.
 */
#include "data/save/PlayerData.h"

#include "data/save/ApplicationVersion.h"
#include "data/save/SaveText.h"
#include "engine/core/Log.h"
#include "foundation/JsonSerialize.h"

PlayerData::PlayerData() = default;

// Compare versions before calling this: once the stamp is overwritten, both checks below answer
// true and the earlier version is lost. The caller has to save.
void PlayerData::UpdateSystemData()
{
    _version = std::string(ApplicationVersion::Version());
    _buildGUID = std::string(ApplicationVersion::BuildGuid());
}

bool PlayerData::DoesCurrentVersionMatchPreviousVersion() const { return _version == ApplicationVersion::Version(); }
bool PlayerData::DoesCurrentBuildMatchPreviousBuild() const { return _buildGUID == ApplicationVersion::BuildGuid(); }

// Call once the fields have been read. The steps before the checks come first for a reason: the
// slots, for one, must be numbered before _currentDevicesData.Validate() names them in its
// warnings.
void PlayerData::OnDeserialize()
{
    _avatarData.CacheValidIDs();
    _avatarData.UnlockDefaults();
    _currentDevicesData.UpdateDeviceIndices();
    _backgroundData.UpdateUnlocked();
    _twitterData.MoveCredentialsToProtectedStorage();

    // A hand-edited or downloaded text may hold what no game writes; repaired here with a warning each.
    _playData.Validate();
    _playerProgressData.Validate();
    _currentDevicesData.Validate();
    _eggData.Validate();
    _creatureProgressData.Validate();
    _creatureHistoryData.Validate();
    _itemData.Validate();
    _giftData.Validate();
    // The balance belongs to this class and not to a part, so it is repaired here.
    if (_currency < 0) {
        JsonSerialize::NoteRepair("[PlayerData] Repaired a negative star balance");
        _currency = 0;
    }
}

void PlayerData::SetPlayerName(std::string name)
{
    // The text kept is what SaveText::Held returns for this field, which need not equal the name
    // passed in.
    _playerName = SaveText::Held("_playerName", std::move(name));
    Save();
}

void PlayerData::SetSetupSceneCompleted()
{
    _hasSetupSceneBeenCompleted = true;
    Save();
}

void PlayerData::IncrementSessionCount()
{
    _playData.IncrementSessionCount();
    Save();
}

void PlayerData::UpdateOptionalAdSkipCount()
{
    _adData.UpdateOptionalAdSkipCount();
    Save();
}

void PlayerData::UpdatePreviousOptionalAdViewDate()
{
    _adData.UpdatePreviousOptionalAdViewDate();
    Save();
}

void PlayerData::RegisterTextMessageViewed(TextMessageID id)
{
    _playerProgressData.RegisterTextMessageViewed(id);
    Save();
}

void PlayerData::RegisterDialogueNodeGranted(std::string_view key)
{
    _playerProgressData.RegisterDialogueNodeGranted(key);
    Save();
}

void PlayerData::RegisterMapScreenVisited(MapNodeID node)
{
    _playerProgressData.RegisterMapScreenVisited(node);
    Save();
}

void PlayerData::RegisterHomeScreenVisited(Screens screen)
{
    _playerProgressData.RegisterHomeScreenVisited(screen);
    Save();
}

void PlayerData::SetProgressFlag(ProgressFlag flag)
{
    _playerProgressData.SetProgressFlag(flag);
    Save();
}

void PlayerData::AddGoalValue(GoalType type, std::int32_t value)
{
    _playerProgressData.AddGoalValue(type, value);
    Save();
}

// The index is stored as given, so pass 0 to SLOT_COUNT - 1; one outside that range is reset to 0
// when the save is next read.
void PlayerData::SetFocusedDeviceIndex(int index)
{
    _currentDevicesData.SetCurrentDeviceIndex(index);
    Save();
}

void PlayerData::RegisterShareRewarded()
{
    // Uses the wall clock at the moment of the call, so call it when the reward is given.
    _socialData.SetPreviousRewardShareDate(DateTime::Now());
    Save();
}

void PlayerData::SetTwitterUserData(std::string userID, std::string screenName, std::string_view token, std::string_view tokenSecret)
{
    _twitterData.SetUserData(std::move(userID), std::move(screenName), token, tokenSecret);
    Save();
}

void PlayerData::RegisterTwitterUserFollowed(Twitter::User user)
{
    _twitterData.SetUserFollowed(user);
    Save();
}

void PlayerData::UnlockAvatarItem(std::string_view id)
{
    // Its goal writes as it counts: one write for the lot.
    SaveBatch unlock;
    _avatarData.UnlockSkin(id);
    Save();
}

void PlayerData::SetAvatarSkinAsUsed(std::string_view id)
{
    _avatarData.SetItemAsUsed(id);
    Save();
}

// Gives no answer and saves whatever came of the attempt, unlike TrySetBackground.
void PlayerData::TrySetAvatarItemToSlot(AvatarSlot slot, std::string_view itemID)
{
    _avatarData.TrySetItemToSlot(slot, itemID);
    Save();
}

bool PlayerData::TrySetBackground(std::string_view id)
{
    // A refused background returns before Save(), so a failed attempt costs no write.
    if (!_backgroundData.TrySetBackground(id))
        return false;
    Save();
    return true;
}

void PlayerData::UnlockBackground(std::string_view id)
{
    // Its goal writes as it counts: one write for the lot.
    SaveBatch unlock;
    _backgroundData.UnlockBackground(id);
    Save();
}

void PlayerData::SetBackgroundAsUsed(std::string_view id)
{
    _backgroundData.SetBackgroundAsUsed(id);
    Save();
}

void PlayerData::SetPreviouslyHatchedEggID(EggID id)
{
    _eggData.SetPreviouslyHatchedEgg(id);
    Save();
}

void PlayerData::UnlockEgg(EggID id)
{
    // Its goal writes as it counts: one write for the lot.
    SaveBatch unlock;
    _eggData.UnlockEgg(id);
    Save();
}

// Touches the egg records alone; the hatched species is counted by RecordCreatureHatched and the
// last egg set by SetPreviouslyHatchedEggID, each through its own call.
void PlayerData::RegisterEggHatched(EggID id)
{
    _eggData.RegisterEggHatched(id);
    Save();
}

void PlayerData::UnlockNextEggHint(EggID id)
{
    _eggData.UnlockNextHint(id);
    Save();
}

void PlayerData::SetPreviouslyUsedDeviceViewID(std::string id)
{
    _deviceData.SetPreviouslyUsedDevice(std::move(id));
    Save();
}

void PlayerData::UnlockDeviceSkin(std::string_view id)
{
    // Its goal writes as it counts: one write for the lot.
    SaveBatch unlock;
    _deviceData.UnlockDevice(id);
    Save();
}

void PlayerData::SetDeviceSkinAsUsed(std::string_view id)
{
    _deviceData.SetDeviceAsUsed(id);
    Save();
}

void PlayerData::RecordCreatureHatched(CreatureID id)
{
    // Its goals write as they count: one write for the lot.
    SaveBatch record;
    _creatureProgressData.RecordCreatureHatched(id);
    Save();
}

void PlayerData::RecordCreatureTradedIn(CreatureID id)
{
    // Its goals write as they count: one write for the lot.
    SaveBatch record;
    _creatureProgressData.RecordCreatureTradedIn(id);
    Save();
}

// A repeated game leaves the list as it is, yet the save is still written; food and care actions
// below behave alike.
void PlayerData::RecordCreatureGamePlayed(CreatureID id, CreatureGame game)
{
    _creatureProgressData.RecordCreatureGamePlayed(id, game);
    Save();
}

void PlayerData::RecordCreatureFoodEaten(CreatureID id, CreatureFood food)
{
    _creatureProgressData.RecordCreatureFoodEaten(id, food);
    Save();
}

void PlayerData::RecordCreatureCareAction(CreatureID id, CreatureCareAction action)
{
    _creatureProgressData.RecordCreatureCareAction(id, action);
    Save();
}

// Call this while the creature's record still holds the finished creature: the entry copies its
// experience, pixels and dates, and for a failure its fail date and cause. A creature that
// Register ignores adds no entry, though the save is still written.
void PlayerData::RegisterCreatureHistory(
    const PlayerCreatureData& creature, PlayerCreatureHistoryData::HistoryState state, const std::string& photoPath)
{
    _creatureHistoryData.Register(creature, state, photoPath);
    Save();
}

// Pass a pointer from the history list itself, not to a copy, and do not use it afterwards. The
// photo file is left in place.
void PlayerData::DeleteCreatureHistory(const PlayerCreatureHistoryData::CreatureHistory* entry)
{
    _creatureHistoryData.Delete(entry);
    Save();
}
