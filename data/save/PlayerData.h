#pragma once

#include "data/progression/PlayerGiftData.h"
#include "data/progression/PlayerItemData.h"
#include "data/progression/PlayerProgressData.h"
#include "data/progression/PlayerReminderData.h"
#include "data/rewardcodes/PlayerCodeRedemptionData.h"
#include "data/save/DateTime.h"
#include "data/save/PlayerAdData.h"
#include "data/save/PlayerAvatarData.h"
#include "data/save/PlayerBackgroundData.h"
#include "data/save/PlayerCreatureHistoryData.h"
#include "data/save/PlayerCreatureProgressData.h"
#include "data/save/PlayerCurrentDevicesData.h"
#include "data/save/PlayerDeviceViewData.h"
#include "data/save/PlayerEggData.h"
#include "data/save/PlayerMapData.h"
#include "data/save/PlayerPlayData.h"
#include "data/save/PlayerSocialData.h"
#include "data/save/PlayerTwitteData.h"
#include "foundation/JsonSerialize.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The player's one save record. Every part of the game reads and changes player state through the
// loaded record, PlayerData::Data(). It is kept as compact JSON in the preferences store under
// "zofzof_playerdata" and as Base64 of the same text in the cloud variable "GAMEDATA"; on load the
// local copy is used unless it is unreadable or the cloud copy has strictly more play time.
// Operations that change the record write it before they return (Save); one that is made of several
// such writes opens a SaveBatch, so that it is written once.
class PlayerData {
public:
    static constexpr const char* KEY = "zofzof_playerdata";
    static constexpr const char* CLOUD_KEY = "GAMEDATA";
    // An unreadable local save is kept here (and under numbered keys after it) before anything
    // overwrites it; an unreadable cloud copy under the cloud key.
    static constexpr const char* UNREADABLE_BACKUP_KEY = "zofzof_playerdata_unreadable";
    static constexpr const char* UNREADABLE_CLOUD_BACKUP_KEY = "zofzof_playerdata_cloud_unreadable";
    // Play time between two pushes of the cloud copy.
    static constexpr double CLOUD_SAVE_INTERVAL = 60.0;

    // A new record with every default; reads the content catalogues.
    PlayerData();

    // Storage (see PlayerDataStorage.cpp)

    // The loaded record; the first call loads it (always ending with a record).
    static PlayerData& Data();
    static bool IsLoaded();
    // Writes the loaded record locally (flushed) and to the cloud variable; pushes the cloud copy at
    // most once per minute of play. Does nothing before the first load has finished.
    static void Save();
    // One player action is one saved step: what it spends, grants and counts reaches the store whole
    // or not at all. While a batch is alive, Save() only notes that the record changed; when the
    // outermost one ends the record is written once. When the outermost one ends by an exception
    // nothing is written and the record is taken back to the one last written (an exception caught
    // inside the batch is the catcher's to mend).
    class SaveBatch {
    public:
        SaveBatch();
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;

        static bool IsOpen();
        // Inside a batch: notes the write for the batch's end and answers true.
        static bool Defer();

    private:
        int _exceptionsAtStart;
    };
    // Pushes the cloud copy now if a push is pending (on application pause and quit).
    void ForceCloudSave();
    // Replaces the loaded record with a new one, writes it, empties the cloud copy and pushes that.
    static void Reset();
    // Forgets the loaded record; the next Data() loads again.
    static void Reload();
    // Forgets the record and every storage state, as before the first load (a replaced store).
    static void Unload();
    static bool IsCloudSavePending();
    // For a repair made after the load (one that needs what only the running game knows): logs it and
    // keeps the stored save as it was before it as a backup, as the repairs of the load do.
    static void KeepBackupBeforeRepair(std::string_view repair);
    void UpdateSystemData();
    bool DoesCurrentVersionMatchPreviousVersion() const;
    bool DoesCurrentBuildMatchPreviousBuild() const;
    const std::string& Version() const { return _version; }
    const std::string& BuildGuid() const { return _buildGUID; }

    // The after-read steps and repairs of values no game could have written.
    void OnDeserialize();
    // What the loaded text held that no field reads (a later version's fields): written back with
    // every save, so that saving here loses none of it.
    const std::vector<JsonSerialize::UnknownField>& UnknownFields() const { return _unknownFields; }
    void KeepUnknownFields(std::vector<JsonSerialize::UnknownField> fields) { _unknownFields = std::move(fields); }

    // Player name, intro, play time and sessions.

    const std::string& PlayerName() const { return _playerName; }
    void SetPlayerName(std::string name);
    bool HasSetupSceneBeenCompleted() const { return _hasSetupSceneBeenCompleted; }
    void SetSetupSceneCompleted();
    std::int32_t SessionCount() const { return _playData.SessionCount(); }
    double TotalPlayTime() const { return _playData.TotalPlayTime(); }
    // Adds a frame's unscaled real time; called every frame, so it does not write.
    void IncrementTotalPlayTime(double unscaledDeltaSeconds) { _playData.IncrementTotalPlayTime(unscaledDeltaSeconds); }
    void IncrementSessionCount();
    std::vector<DateTime> GetSessionDates() const { return _playData.GetSessionDates(); }

    std::int32_t OptionalAdSkipCount() const { return _adData.OptionalAdSkipCount(); }
    void UpdateOptionalAdSkipCount();
    DateTime PreviousOptionalAdViewDate() const { return _adData.PreviousOptionalAdViewDate(); }
    void UpdatePreviousOptionalAdViewDate();

    // Progress lists, flags and goal counters.

    bool HasTextMessageBeenViewed(TextMessageID id) const { return _playerProgressData.HasTextMessageBeenViewed(id); }
    void RegisterTextMessageViewed(TextMessageID id);
    bool HasDialogueNodeBeenGranted(std::string_view key) const { return _playerProgressData.HasDialogueNodeBeenGranted(key); }
    // Records that a dialogue line's grants were handed out, so that they are never handed out again.
    void RegisterDialogueNodeGranted(std::string_view key);
    bool HasMapScreenBeenVisited(MapNodeID node) const { return _playerProgressData.HasMapScreenBeenVisited(node); }
    void RegisterMapScreenVisited(MapNodeID node);
    bool HasHomeScreenBeenVisited(Screens screen) const { return _playerProgressData.HasHomeScreenBeenVisited(screen); }
    void RegisterHomeScreenVisited(Screens screen);
    bool HasProgressFlag(ProgressFlag flag) const { return _playerProgressData.HasProgressFlag(flag); }
    void SetProgressFlag(ProgressFlag flag);
    std::int32_t GetGoalValue(GoalType type) const { return _playerProgressData.GetGoalValue(type); }
    void AddGoalValue(GoalType type, std::int32_t value);
    // How many targets of the goal's ladder are collected (creates the counter in memory if missing).
    std::int32_t GetGoalRewardIndex(GoalType type) { return _playerProgressData.GetGoalRewardIndex(type); }
    void IncrementGoalRewardIndex(GoalType type);

    // Levels and experience (see PlayerDataProgression.cpp)

    std::int32_t PlayerLevel() const { return _playerProgressData.Level(); }
    std::int32_t PlayerLevelExperience() const { return _playerProgressData.Experience(); }
    std::int32_t PlayerLevelNext() const { return _playerProgressData.PlayerLevelNext(); }
    float PlayerLevelProgress() const { return _playerProgressData.PlayerLevelProgress(); }
    // At most one level-up per call, with that level's rewards; one write.
    void AddExperience(std::int32_t amount);

    std::int32_t Currency() const { return _currency; }
    bool CanPurchaseBeMade(std::int32_t cost) const { return _currency >= cost; }
    // Pays the cost and writes; false, and nothing changes, when the balance is short (or the cost negative).
    bool TryPurchase(std::int32_t cost);
    // Adds stars (the balance stops at the top of its range) and counts Player_Stars_Obtained, as one
    // write. An amount of nothing or less is ignored.
    void AddCurrency(std::int32_t amount);

    // Consumables and receipts (see PlayerDataItems.cpp)

    std::int32_t GetConsumableItemCount(ConsumableItemID id) { return _itemData.GetCount(id); }
    bool CanUseItem(ConsumableItemID id) { return _itemData.CanItemBeUsed(id); }
    // Uses one item (its effect on a creature is the caller's); writes whether or not one was used.
    bool TryUseItem(ConsumableItemID id);
    // Grants the receipt with the goals it counts, as one write; a caller granting several in one step
    // opens a SaveBatch around them.
    void ProcessItemReceipt(const ItemReceipt& receipt);

    // Gifts (see PlayerDataGifts.cpp)

    std::int32_t GiftsOwned() const { return _giftData.GiftsOwned(); }
    std::int32_t GiftsOpened() const { return _giftData.GiftsOpened(); }
    bool IsGiftOnCooldown() const { return _giftData.IsGiftOnCooldown(); }
    // Adds gifts and counts Gifts_Received, as one write.
    void AddGifts(std::int32_t count);
    // Opens one gift and grants what it held, counted and granted as one write; unsuccessful with no
    // receipts when none is owned.
    PlayerGiftData::GiftResult OpenGift();

    // Reward codes (see PlayerDataCodes.cpp)

    // Whether this save has redeemed the code (compared in its cleaned form).
    bool HasCodeBeenRedeemed(std::string_view code) const;
    // Keeps the cleaned code once among the redeemed ones; writes.
    void RegisterCodeRedeemed(std::string_view code);

    // The slots shown: those unlocked at the player's level, at most 10.
    int GetDeviceSlotsVisibleCount() const { return PlayerCurrentDevicesData::SlotsVisible(PlayerLevel()); }
    // The stored focused slot, limited to the last visible one.
    int GetFocusedDeviceIndex() const;
    // Stores the focused slot as given (the device manager keeps it within the visible slots).
    void SetFocusedDeviceIndex(int index);

    bool IsRewardShareReady() const { return _socialData.IsRewardReady(); }
    void RegisterShareRewarded();

    // Reminders (see PlayerDataReminders.cpp)

    bool AreRemindersEnabled() const { return _reminderData.IsEnabled(); }
    // Stores the master switch and writes, without rescheduling.
    void SetAreRemindersEnabled(bool enabled);
    int ReminderCount() { return _reminderData.Count(); }
    // False and midnight outside the list.
    bool GetReminderEnabled(int index);
    TimeSpan GetReminderTime(int index);
    // Stores the reminder (an index outside the list changes nothing), writes and reschedules.
    void SetReminder(int index, bool enabled, int hour, int minute);
    // Cancels and schedules the notifications anew; the main scene calls it on creation and on every
    // focus change, pause, resume and quit.
    void UpdateReminders() { _reminderData.Update(); }
    // Does not write.
    void ResetRemindersToDefaults() { _reminderData.ResetToDefaults(); }

    const std::string& TwitterUserID() const { return _twitterData.UserID(); }
    const std::string& TwitterScreenName() const { return _twitterData.ScreenName(); }
    std::string TwitterUserToken() const { return _twitterData.UserToken(); }
    std::string TwitterUserTokenSecret() const { return _twitterData.UserTokenSecret(); }
    bool TwitterIsUserLoggedIn() const { return _twitterData.IsUserLoggedIn(); }
    bool TwitterHasUserAuthorized() const { return _twitterData.HasUserAuthorized(); }
    void SetTwitterUserData(std::string userID, std::string screenName, std::string_view token, std::string_view tokenSecret);
    void RegisterTwitterUserFollowed(Twitter::User user);
    bool HasTwitterUserBeenFollowed(Twitter::User user) const { return _twitterData.HasUserBeenFollowed(user); }

    bool IsAvatarItemUnlocked(std::string_view id) { return _avatarData.IsUnlocked(id); }
    bool HasAvatarItemBeenUsed(std::string_view id) { return _avatarData.HasBeenUsed(id); }
    void UnlockAvatarItem(std::string_view id);
    void SetAvatarSkinAsUsed(std::string_view id);
    // Writes whether or not the item went into the slot.
    void TrySetAvatarItemToSlot(AvatarSlot slot, std::string_view itemID);
    bool IsAvatarItemInSlot(std::string_view id, AvatarSlot slot) const { return _avatarData.Slots().Get(slot) == id; }
    std::string GetAvatarItemInSlot(AvatarSlot slot) const { return _avatarData.Slots().Get(slot); }
    // A copy: changing it changes nothing in the save.
    PlayerAvatarSlotData GetAvatarSlotData() const { return _avatarData.GetSlotData(); }

    const std::string& CurrentBackgroundID() const { return _backgroundData.CurrentBackgroundID(); }
    // Writes only when it succeeds.
    bool TrySetBackground(std::string_view id);
    bool IsBackgroundUnlocked(std::string_view id) { return _backgroundData.IsUnlocked(id); }
    bool HasBackgroundBeenUsed(std::string_view id) { return _backgroundData.HasBeenUsed(id); }
    void UnlockBackground(std::string_view id);
    void SetBackgroundAsUsed(std::string_view id);

    EggID PreviouslyHatchedEggID() const { return _eggData.PreviouslyHatchedEgg(); }
    void SetPreviouslyHatchedEggID(EggID id);
    bool IsEggUnlocked(EggID id) { return _eggData.IsEggUnlocked(id); }
    bool HasEggBeenUsed(EggID id) { return _eggData.GetEggHatchCount(id) > 0; }
    std::int32_t GetEggHatchCount(EggID id) { return _eggData.GetEggHatchCount(id); }
    bool IsEggHintUnlocked(EggID id, std::int32_t hintIndex) { return _eggData.IsEggHintUnlocked(id, hintIndex); }
    void UnlockEgg(EggID id);
    void RegisterEggHatched(EggID id);
    void UnlockNextEggHint(EggID id);

    const std::string& PreviouslyUsedDeviceViewID() const { return _deviceData.PreviouslyUsedDevice(); }
    void SetPreviouslyUsedDeviceViewID(std::string id);
    bool IsDeviceSkinUnlocked(std::string_view id) { return _deviceData.IsUnlocked(id); }
    bool HasDeviceViewBeenUsed(std::string_view id) { return _deviceData.HasBeenUsed(id); }
    static bool IsDeviceSkinNone(std::string_view id) { return PlayerDeviceViewData::IsDeviceNone(id); }
    void UnlockDeviceSkin(std::string_view id);
    void SetDeviceSkinAsUsed(std::string_view id);

    bool HasCreatureBeenHatched(CreatureID id) { return _creatureProgressData.HasCreatureBeenHatched(id); }
    std::int32_t GetCreatureHatchCount(CreatureID id) { return _creatureProgressData.GetCreatureHatchCount(id); }
    void RecordCreatureHatched(CreatureID id);
    bool HasCreatureBeenTradedIn(CreatureID id) { return _creatureProgressData.HasCreatureBeenTradedIn(id); }
    std::int32_t GetCreatureTradedInCount(CreatureID id) { return _creatureProgressData.GetCreatureTradedInCount(id); }
    void RecordCreatureTradedIn(CreatureID id);
    std::int32_t GetTotalHatchCount() const { return _creatureProgressData.GetTotalHatchCount(); }
    std::int32_t GetTotalTradeInCount() const { return _creatureProgressData.GetTotalTradeInCount(); }
    void RecordCreatureGamePlayed(CreatureID id, CreatureGame game);
    bool HasCreaturePlayedGame(CreatureID id, CreatureGame game) { return _creatureProgressData.HasCreaturePlayedGame(id, game); }
    void RecordCreatureFoodEaten(CreatureID id, CreatureFood food);
    bool HasCreatureEatenFood(CreatureID id, CreatureFood food) { return _creatureProgressData.HasCreatureEatenFood(id, food); }
    void RecordCreatureCareAction(CreatureID id, CreatureCareAction action);
    bool HasCreatureCareActionBeenGiven(CreatureID id, CreatureCareAction action)
    {
        return _creatureProgressData.HasCreatureCareActionBeenGiven(id, action);
    }

    int CreatureHistoryCount() const { return _creatureHistoryData.Count(); }
    PlayerCreatureHistoryData::CreatureHistory* GetCreatureHistoryAtIndex(int index) { return _creatureHistoryData.GetAtIndex(index); }
    void RegisterCreatureHistory(
        const PlayerCreatureData& creature, PlayerCreatureHistoryData::HistoryState state, const std::string& photoPath);
    void DeleteCreatureHistory(const PlayerCreatureHistoryData::CreatureHistory* entry);

    // The sub-records, for the operations built on them. Most of their changes are not written until
    // the next Save(), but those that count a goal or set a flag (unlocks, hatches, trade-ins, items
    // used, gifts, level-ups and the receipts they grant) write through GoalManager and PlayerData as
    // they count, once per count unless a SaveBatch is open: an operation built on them opens one.

    PlayerPlayData& PlayData() { return _playData; }
    PlayerAdData& AdData() { return _adData; }
    PlayerProgressData& ProgressData() { return _playerProgressData; }
    PlayerAvatarData& AvatarData() { return _avatarData; }
    PlayerCurrentDevicesData& CurrentDevicesData() { return _currentDevicesData; }
    PlayerDeviceViewData& DeviceViewData() { return _deviceData; }
    PlayerEggData& EggData() { return _eggData; }
    PlayerCreatureProgressData& CreatureProgressData() { return _creatureProgressData; }
    PlayerCreatureHistoryData& CreatureHistoryData() { return _creatureHistoryData; }
    PlayerBackgroundData& BackgroundData() { return _backgroundData; }
    PlayerItemData& ItemData() { return _itemData; }
    PlayerGiftData& GiftData() { return _giftData; }
    PlayerCodeRedemptionData& CodeRedemptionData() { return _codeRedemptionData; }
    PlayerSocialData& SocialData() { return _socialData; }
    Twitter::PlayerTwitteData& TwitterData() { return _twitterData; }
    PlayerReminderData& ReminderData() { return _reminderData; }

    template<typename Visitor> void Fields(Visitor& visitor)
    {
        visitor.Field("_version", _version);
        visitor.Field("_buildGUID", _buildGUID);
        visitor.Field("_playerName", _playerName);
        visitor.Field("_playData", _playData);
        visitor.Field("_adData", _adData);
        visitor.Field("_playerProgressData", _playerProgressData);
        visitor.Field("_currency", _currency);
        visitor.Field("_hasSetupSceneBeenCompleted", _hasSetupSceneBeenCompleted);
        visitor.Field("_avatarData", _avatarData);
        visitor.Field("_currentDevicesData", _currentDevicesData);
        visitor.Field("_deviceData", _deviceData);
        visitor.Field("_eggData", _eggData);
        visitor.Field("_creatureProgressData", _creatureProgressData);
        visitor.Field("_creatureHistoryData", _creatureHistoryData);
        visitor.Field("_backgroundData", _backgroundData);
        visitor.Field("_mapData", _mapData);
        visitor.Field("_itemData", _itemData);
        visitor.Field("_giftData", _giftData);
        visitor.Field("_codeRedemptionData", _codeRedemptionData);
        visitor.Field("_socialData", _socialData);
        visitor.Field("_twitterData", _twitterData);
        visitor.Field("_reminderData", _reminderData);
    }

private:
    // The loaded record set back to the last one written (its play time kept), in place.
    static void TakeBackToStored() noexcept;

    std::string _version;
    std::string _buildGUID;
    std::string _playerName = "PLAYER NAME";
    PlayerPlayData _playData;
    PlayerAdData _adData;
    PlayerProgressData _playerProgressData;
    std::int32_t _currency = 0;
    bool _hasSetupSceneBeenCompleted = false;
    PlayerAvatarData _avatarData;
    PlayerCurrentDevicesData _currentDevicesData;
    PlayerDeviceViewData _deviceData;
    PlayerEggData _eggData;
    PlayerCreatureProgressData _creatureProgressData;
    PlayerCreatureHistoryData _creatureHistoryData;
    PlayerBackgroundData _backgroundData;
    PlayerMapData _mapData;
    PlayerItemData _itemData;
    PlayerGiftData _giftData;
    PlayerCodeRedemptionData _codeRedemptionData;
    PlayerSocialData _socialData;
    Twitter::PlayerTwitteData _twitterData;
    PlayerReminderData _reminderData;
    // Not a field: kept from the read for the writes.
    std::vector<JsonSerialize::UnknownField> _unknownFields;
};
