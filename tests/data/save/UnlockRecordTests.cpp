/*
 * Drives the player record through its public calls and compares what comes back with the goal
 * counters, the analytics events, the number of writes and the text of the stored save. The record
 * is fetched anew for each test. Where storage matters, the saved text is parsed or searched, so
 * that a change seen just in memory does not pass. Write counts are compared with a number taken
 * earlier in the same test, which keeps setup writes out of the result. The cooldown runs on a
 * clock that the test moves by hand.
 */
#include "SaveTestEnvironment.h"

#include "foundation/JsonSerialize.h"
#include "foundation/messaging/Messenger.h"

namespace {

class UnlockRecordTest : public SaveTestEnvironment {
protected:
    void SetUp() override
    {
        // The base setup goes first, because `record` is bound to whatever `PlayerData::Data()`
        // returns at that moment.
        SaveTestEnvironment::SetUp();
        record = &PlayerData::Data();
    }
    int Writes() const { return prefs->SaveCount(); }
    PlayerData* record = nullptr;
};

TEST_F(UnlockRecordTest, ANewRecordOwnsTheDefaults)
{
    EXPECT_TRUE(record->IsAvatarItemUnlocked("frame_white"));
    EXPECT_FALSE(record->IsAvatarItemUnlocked("hair_long"));
    EXPECT_FALSE(record->IsAvatarItemUnlocked("hat_retired")) << "unavailable items are no defaults";
    EXPECT_TRUE(record->IsBackgroundUnlocked("office"));
    EXPECT_TRUE(record->IsEggUnlocked(EggID::Plain));
    EXPECT_TRUE(record->IsDeviceSkinUnlocked("zof-sunset"));
    EXPECT_TRUE(record->HasDeviceViewBeenUsed("zof-sunset"));
    EXPECT_EQ(record->PreviouslyUsedDeviceViewID(), "zof-sunset");
    EXPECT_EQ(record->CurrentDevicesData().GetSlot(0).deviceSkinID, "zof-sunset");
    // Slot 1 starts with the empty ID, which `IsDeviceSkinNone` counts as no skin.
    EXPECT_EQ(record->CurrentDevicesData().GetSlot(1).deviceSkinID, "");
    EXPECT_EQ(record->GetAvatarItemInSlot(AvatarSlot::Shirt), "shirt_tee");
}

TEST_F(UnlockRecordTest, AFirstUnlockCountsItsGoalAndIsReportedOnce)
{
    record->UnlockAvatarItem("hair_long");
    // The repeat finds the item already unlocked: the goal goes 0, 1, 1 and the event list keeps
    // one entry.
    record->UnlockAvatarItem("hair_long");
    EXPECT_TRUE(record->IsAvatarItemUnlocked("hair_long"));
    EXPECT_EQ(record->GetGoalValue(GoalType::Avatar_Items_Unlocked), 1);
    EXPECT_EQ(analytics.events, std::vector<std::string> { "AvatarItemUnlocked:hair_long" });
    // Parses the stored text into a separate `PlayerData`, so the record in memory cannot satisfy
    // this check.
    EXPECT_TRUE(JsonSerialize::Json::Deserialize<PlayerData>(StoredSave()).IsAvatarItemUnlocked("hair_long"));
}

TEST_F(UnlockRecordTest, UnknownIdsChangeNothingButStillWrite)
{
    int writes = Writes();
    record->UnlockAvatarItem("no_such_item");
    record->UnlockBackground("no_such_room");
    EXPECT_EQ(record->GetGoalValue(GoalType::Avatar_Items_Unlocked), 0);
    EXPECT_EQ(record->GetGoalValue(GoalType::Backgrounds_Unlocked), 0);
    EXPECT_FALSE(record->IsAvatarItemUnlocked("no_such_item"));
    EXPECT_TRUE(analytics.events.empty());
    // Each of the two ignored calls still saves once, hence exactly 2 more writes. Returning early
    // before the save would break this.
    EXPECT_EQ(Writes(), writes + 2);
}

TEST_F(UnlockRecordTest, AnyDeviceSkinIdGetsAnEntry)
{
    // Unlike avatar items and backgrounds, a skin ID needs no known entry: it is stored, counted
    // and reported as given.
    record->UnlockDeviceSkin("future-skin");
    EXPECT_TRUE(record->IsDeviceSkinUnlocked("future-skin"));
    EXPECT_EQ(record->GetGoalValue(GoalType::Devices_Unlocked), 1);
    EXPECT_EQ(analytics.events, std::vector<std::string> { "DeviceSkinUnlocked:future-skin" });
    // The comparison with "none" ignores case, and the empty ID means the same.
    for (const char* none : { "", "none", "NONE", "NoNe" })
        EXPECT_TRUE(PlayerData::IsDeviceSkinNone(none)) << none;
    EXPECT_FALSE(PlayerData::IsDeviceSkinNone("zof-sunset"));
}

TEST_F(UnlockRecordTest, EggsCountHatchesAndHints)
{
    record->UnlockEgg(EggID::Cool);
    EXPECT_EQ(record->GetGoalValue(GoalType::Eggs_Found_Total), 2) << "a new record already counts its first egg";
    EXPECT_FALSE(record->IsEggHintUnlocked(EggID::Cool, 0));
    // Unlocking an egg reveals no hint. Each call here opens the next index, so after one call
    // hint 0 is open and hint 1 is not.
    record->UnlockNextEggHint(EggID::Cool);
    EXPECT_TRUE(record->IsEggHintUnlocked(EggID::Cool, 0));
    EXPECT_FALSE(record->IsEggHintUnlocked(EggID::Cool, 1));
    record->RegisterEggHatched(EggID::Cool);
    EXPECT_TRUE(record->HasEggBeenUsed(EggID::Cool));
    // The hint unlocked between these two steps leaves no event of its own.
    EXPECT_EQ(analytics.events, (std::vector<std::string> { "EggUnlocked:Cool", "EggHatched:Cool" }));
    EXPECT_FALSE(record->IsEggUnlocked(EggID::None));
    EXPECT_EQ(record->GetEggHatchCount(EggID::None), 0);
}

TEST_F(UnlockRecordTest, OnlyUnlockedItemsGoIntoSlots)
{
    int raised = 0;
    // The handler captures the local `raised` by reference, so it leaves the messenger further
    // down while both are still alive.
    engine::Handler<> handler([&raised] { ++raised; });
    Messenger::AvatarData_Changed.Join(handler);
    int writes = Writes();
    engine::LogCapture log;
    // "hair_long" is locked in a new record, so the slot keeps "hair_short" and no change message
    // goes out, yet the refused call still writes the save.
    record->TrySetAvatarItemToSlot(AvatarSlot::Hair, "hair_long");
    EXPECT_EQ(record->GetAvatarItemInSlot(AvatarSlot::Hair), "hair_short");
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(Writes(), writes + 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Skin has not been unlocked!"));
    record->TrySetAvatarItemToSlot(AvatarSlot::Hair, "hair_none");
    EXPECT_TRUE(record->IsAvatarItemInSlot("hair_none", AvatarSlot::Hair));
    EXPECT_EQ(raised, 1);
    Messenger::AvatarData_Changed.Leave(handler);

    PlayerAvatarSlotData copy = record->GetAvatarSlotData();
    copy.Set(AvatarSlot::Hair, "changed");
    EXPECT_EQ(record->GetAvatarItemInSlot(AvatarSlot::Hair), "hair_none") << "the copy is not the save";

    engine::LogCapture slotLog;
    // A slot without configuration gives an empty ID and an error in the log, so callers must be
    // ready for "".
    EXPECT_EQ(record->GetAvatarItemInSlot(AvatarSlot::ItemColor), "");
    EXPECT_TRUE(slotLog.ContainsExactly(engine::LogLevel::Error, "[PlayerAvatarData.SlotData] Slot ItemColor has not been configured."));
}

TEST_F(UnlockRecordTest, BackgroundsAreChosenByValidId)
{
    EXPECT_TRUE(record->TrySetBackground("lodge")) << "the lock is the room app's business";
    EXPECT_EQ(record->CurrentBackgroundID(), "lodge");
    int writes = Writes();
    EXPECT_FALSE(record->TrySetBackground("moon"));
    // A refused background writes nothing, in contrast to a refused avatar item, which costs one
    // write.
    EXPECT_EQ(Writes(), writes);
    engine::LogCapture log;
    // `Validate` is stricter than `TrySetBackground`: "lodge" was accepted above without being
    // unlocked, and is now cleared to the empty ID with a warning.
    record->BackgroundData().Validate();
    EXPECT_EQ(record->CurrentBackgroundID(), "");
    EXPECT_TRUE(log.ContainsExactly(engine::LogLevel::Warning, "BACKGROUND 'lodge' IS NOT VALID, CHANGING TO DEFAULT"));
}

TEST_F(UnlockRecordTest, ProgressFlagsAndLists)
{
    int writes = Writes();
    record->SetProgressFlag(ProgressFlag::None);
    EXPECT_FALSE(record->HasProgressFlag(ProgressFlag::None));
    EXPECT_EQ(Writes(), writes + 1);
    record->SetProgressFlag(ProgressFlag::App_Rated);
    record->SetProgressFlag(ProgressFlag::App_Rated);
    record->RegisterTextMessageViewed(TextMessageID::Tutorial_Death);
    record->RegisterMapScreenVisited(MapNodeID::Gym);
    record->RegisterHomeScreenVisited(Screens::Food);
    EXPECT_TRUE(record->HasProgressFlag(ProgressFlag::App_Rated));
    EXPECT_TRUE(record->HasTextMessageBeenViewed(TextMessageID::Tutorial_Death));
    EXPECT_TRUE(record->HasMapScreenBeenVisited(MapNodeID::Gym));
    EXPECT_TRUE(record->HasHomeScreenBeenVisited(Screens::Food));
    // The exact text proves two rules at once: `None` was not stored, and setting the same flag
    // twice left one entry, not [4000,4000].
    EXPECT_NE(StoredSave().find(R"("_progressFlags":[4000])"), std::string::npos);
}

TEST_F(UnlockRecordTest, PhotoSharingHasASixHourCooldown)
{
    EXPECT_TRUE(record->IsRewardShareReady());
    record->RegisterShareRewarded();
    EXPECT_FALSE(record->IsRewardShareReady());
    // Six hours are 360 minutes. At 359 the share is still blocked, and the next minute lands
    // exactly on the limit, which already counts as ready.
    clock->Advance(std::chrono::minutes(359));
    EXPECT_FALSE(record->IsRewardShareReady());
    clock->Advance(std::chrono::minutes(1));
    EXPECT_TRUE(record->IsRewardShareReady());
}

TEST_F(UnlockRecordTest, TheLinkedAccountKeepsItsSecretsOutOfTheSave)
{
    record->SetTwitterUserData("42", "ana", "token-value", "secret-value");
    record->RegisterTwitterUserFollowed(Twitter::User::Quillo);
    record->RegisterTwitterUserFollowed(Twitter::User::Quillo);
    EXPECT_TRUE(record->TwitterIsUserLoggedIn());
    EXPECT_TRUE(record->HasTwitterUserBeenFollowed(Twitter::User::Quillo));
    EXPECT_EQ(StoredSave().find("token-value"), std::string::npos);
    EXPECT_EQ(StoredSave().find("secret-value"), std::string::npos);
    // The account was followed twice but is listed once.
    EXPECT_NE(StoredSave().find(R"("_usersFollowed":[1001])"), std::string::npos);
    PlayerData::Reload();
    // Asks `Data()` again, since `record` was taken before the reload. The secret is still there
    // although the save text lacks it, so it is kept elsewhere.
    EXPECT_EQ(PlayerData::Data().TwitterUserTokenSecret(), "secret-value");
}

TEST_F(UnlockRecordTest, TheFocusedSlotIsStoredAsGiven)
{
    record->SetFocusedDeviceIndex(4);
    EXPECT_EQ(JsonSerialize::Json::Deserialize<PlayerData>(StoredSave()).CurrentDevicesData().CurrentDeviceIndex(), 4);
    // The setter stores 4 unchanged, but a negative index read from JSON is repaired while
    // loading: -3 becomes 0.
    auto repaired = JsonSerialize::Json::Deserialize<PlayerData>(R"({"_currentDevicesData":{"_currentDeviceIndex":-3}})");
    EXPECT_EQ(repaired.CurrentDevicesData().CurrentDeviceIndex(), 0);
}

TEST_F(UnlockRecordTest, CountersStopAtTheTopOfTheirRange)
{
    record->AddGoalValue(GoalType::Player_Stars_Obtained, std::numeric_limits<std::int32_t>::max());
    // The counter already stands at 2147483647, the top of a signed 32-bit integer. It has to stay
    // there, because wrapping round would make the total negative.
    record->AddGoalValue(GoalType::Player_Stars_Obtained, 5);
    EXPECT_EQ(record->GetGoalValue(GoalType::Player_Stars_Obtained), std::numeric_limits<std::int32_t>::max());
}

} // namespace
