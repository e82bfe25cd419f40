/*
 * Covers how the player's record is loaded, written and pushed to the cloud. The first call of
 * Data() picks the local text, the Base64 cloud copy or a new record; a change to the loaded
 * record then writes it locally and sets the cloud variable, while the push itself waits for
 * enough play time or a forced save. The tests plant texts in the fake stores before that first
 * call, because later changes to them go unseen until the record is unloaded. In the fake cloud,
 * GetString gives the value last set and RemoteString the value last pushed.
 */
#include "SaveTestEnvironment.h"

#include "engine/platform/Crypto.h"
#include "foundation/JsonSerialize.h"

namespace {

using JsonSerialize::Json;

// Builds the text of a save from a record of its own, so that making a local or cloud copy for a
// test neither loads nor writes anything.
std::string SaveWithPlayTime(double seconds, const std::string& name)
{
    PlayerData record;
    record.SetPlayerName(name); // not loaded: changes the record only
    record.IncrementTotalPlayTime(seconds);
    return Json::Serialize(record);
}

class PlayerDataStorageTest : public SaveTestEnvironment { };

TEST_F(PlayerDataStorageTest, FirstStartMakesANewRecordThatIsStoredWithTheFirstWrite)
{
    engine::LogCapture log;
    PlayerData& record = PlayerData::Data();
    EXPECT_EQ(record.PlayerName(), "PLAYER NAME");
    EXPECT_FALSE(prefs->HasKey(PlayerData::KEY));
    ASSERT_FALSE(log.Entries().empty());
    // Searching backwards from position 0 can only match at the start, so this compares the
    // beginning of the message and leaves the rest of the record's text open.
    EXPECT_EQ(log.Entries().back().message.rfind("[PlayerData] Data didn't exist. Creating new. \r\n{\"_version\":\"\"", 0), 0u);

    record.IncrementSessionCount();
    EXPECT_EQ(Json::Deserialize<PlayerData>(StoredSave()).SessionCount(), 1);
    // The cloud variable is set with this write although no push is due yet, so a later push
    // carries the latest text.
    EXPECT_EQ(engine::Crypto::Base64DecodeText(cloud->GetString(PlayerData::CLOUD_KEY)), StoredSave());
    EXPECT_GT(prefs->SaveCount(), 0) << "a write flushes the store";
}

TEST_F(PlayerDataStorageTest, SaveBeforeTheFirstLoadDoesNothing)
{
    engine::LogCapture log;
    // No record is loaded, so there is nothing to write; storing a blank one here would replace a
    // save that had not been read yet.
    PlayerData::Save();
    EXPECT_FALSE(prefs->HasKey(PlayerData::KEY));
    EXPECT_TRUE(log.Entries().empty());
}

struct Choice {
    // Null means that the key is absent, which is another case than a text that is present but
    // cannot be read.
    const char* name;
    // Made inside the test, once its catalogues and clock are in place.
    std::string (*local)();
    std::string (*cloud)();
    // Each copy carries its own name, so the name shows which one was taken; "PLAYER NAME" means
    // neither was.
    const char* loadedName;
    const char* logLine;
};

class LocalOrCloudTest : public SaveTestEnvironment, public ::testing::WithParamInterface<Choice> { };

// Which copy the first load takes.
TEST_P(LocalOrCloudTest, ChoosesTheRightCopy)
{
    const Choice& choice = GetParam();
    if (choice.local)
        prefs->SetString(PlayerData::KEY, choice.local());
    cloud->SetString(PlayerData::CLOUD_KEY, choice.cloud());
    engine::LogCapture log;
    EXPECT_EQ(PlayerData::Data().PlayerName(), choice.loadedName);
    // An empty line leaves the log unchecked. Otherwise the text counts at any of the three
    // levels, as the cases do not say which one they expect.
    if (*choice.logLine) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, choice.logLine) || log.Contains(engine::LogLevel::Error, choice.logLine)
            || log.Contains(engine::LogLevel::Info, choice.logLine))
            << choice.logLine;
    }
}

// The cloud copy needs strictly more play time to win: 800 s beats 500 s, but 500 against 500 and
// 100 against 500 keep the local one. Play time is compared only when both can be read: with the
// local text broken or absent, a cloud copy of 1 s or 3 s is enough.
INSTANTIATE_TEST_SUITE_P(PlayerDataStorage, LocalOrCloudTest,
    ::testing::Values(Choice { "CloudWithMorePlayTimeWins", [] { return SaveWithPlayTime(500, "local"); },
                          [] { return engine::Crypto::Base64EncodeText(SaveWithPlayTime(800, "cloud")); }, "cloud", "" },
        Choice { "TieKeepsLocal", [] { return SaveWithPlayTime(500, "local"); },
            [] { return engine::Crypto::Base64EncodeText(SaveWithPlayTime(500, "cloud")); }, "local", "[PlayerData] Data loaded \r\n" },
        Choice { "LessKeepsLocal", [] { return SaveWithPlayTime(500, "local"); },
            [] { return engine::Crypto::Base64EncodeText(SaveWithPlayTime(100, "cloud")); }, "local", "" },
        Choice { "UnreadableLocalTakesCloud", [] { return std::string("{\"_playerName\":"); },
            [] { return engine::Crypto::Base64EncodeText(SaveWithPlayTime(1, "cloud")); }, "cloud",
            "[PlayerData] Unable to deserialize data from preferences: " },
        Choice { "EmptyCloudKeepsLocal", [] { return SaveWithPlayTime(5, "local"); }, [] { return std::string(); }, "local",
            "[PlayerData] Data loaded \r\n" },
        Choice { "BadBase64KeepsLocal", [] { return SaveWithPlayTime(5, "local"); }, [] { return std::string("not*base64!"); }, "local",
            "[PlayerData] Failed to parse cloud save data - taking local save. \r\n" },
        Choice { "BothUnreadableMakesNew", [] { return std::string("garbage"); }, [] { return std::string(); }, "PLAYER NAME",
            "[PlayerData] Unable to parse both local and cloud data. Creating new save... \r\n" },
        Choice { "NoLocalTakesCloud", nullptr, [] { return engine::Crypto::Base64EncodeText(SaveWithPlayTime(3, "cloud")); }, "cloud", "" },
        Choice { "NoLocalAndBadBase64MakesNew", nullptr, [] { return std::string("%%%"); }, "PLAYER NAME",
            "[PlayerData] No local save and failed to parse cloud data. Creating new save. \r\n" },
        Choice { "NoLocalAndUnreadableCloudMakesNew", nullptr, [] { return engine::Crypto::Base64EncodeText("{\"_playerName\":"); },
            "PLAYER NAME", "[PlayerData] No local save and failed to parse cloud data. Creating new save. \r\n" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerDataStorageTest, TheChosenCloudCopyOverwritesTheLocalOneWithTheNextWrite)
{
    prefs->SetString(PlayerData::KEY, SaveWithPlayTime(500, "local"));
    cloud->SetString(PlayerData::CLOUD_KEY, engine::Crypto::Base64EncodeText(SaveWithPlayTime(800, "cloud")));
    // Setting the flag is the first write after the load, and it puts the cloud record where the
    // local one was.
    PlayerData::Data().SetProgressFlag(ProgressFlag::First_Sleep);
    EXPECT_EQ(Json::Deserialize<PlayerData>(StoredSave()).PlayerName(), "cloud");
}

TEST_F(PlayerDataStorageTest, AnUnreadableLocalSaveIsKeptBeforeANewRecordIsWritten)
{
    prefs->SetString(PlayerData::KEY, "{\"_playerName\":\"precious");
    PlayerData::Data().IncrementSessionCount();
    EXPECT_EQ(prefs->GetString(PlayerData::UNREADABLE_BACKUP_KEY), "{\"_playerName\":\"precious");
    EXPECT_EQ(Json::Deserialize<PlayerData>(StoredSave()).SessionCount(), 1);

    // A second, different broken text does not replace the first backup.
    prefs->SetString(PlayerData::KEY, "[broken again]");
    // Without this the loaded record would stay in use and the new broken text would never be
    // read.
    PlayerData::Unload();
    PlayerData::Data().IncrementSessionCount();
    EXPECT_EQ(prefs->GetString(PlayerData::UNREADABLE_BACKUP_KEY), "{\"_playerName\":\"precious");
    // The first backup key is taken, so the second text goes under the same key with "_2" added.
    EXPECT_EQ(prefs->GetString(std::string(PlayerData::UNREADABLE_BACKUP_KEY) + "_2"), "[broken again]");
}

TEST_F(PlayerDataStorageTest, AnUnreadableCloudCopyIsKeptWhenNoLocalCopyExists)
{
    cloud->SetString(PlayerData::CLOUD_KEY, "%%%");
    PlayerData::Data().IncrementSessionCount();
    // The backup is the raw cloud text, not a decoded one: "%%%" is no Base64, so there is nothing
    // to decode.
    EXPECT_EQ(prefs->GetString(PlayerData::UNREADABLE_CLOUD_BACKUP_KEY), "%%%");
}

TEST_F(PlayerDataStorageTest, PushesAreThrottledByPlayTime)
{
    PlayerData& record = PlayerData::Data();
    // Adding play time does not push by itself; the next write looks at the total. At 59.9 s the
    // push is held back, and the 0.1 s added below brings it to 60 s, where it goes out.
    record.IncrementTotalPlayTime(59.9);
    record.IncrementSessionCount();
    EXPECT_EQ(cloud->PushCount(), 0);
    EXPECT_TRUE(PlayerData::IsCloudSavePending());

    record.IncrementTotalPlayTime(0.1);
    record.IncrementSessionCount();
    EXPECT_EQ(cloud->PushCount(), 1);
    EXPECT_FALSE(PlayerData::IsCloudSavePending());
    EXPECT_EQ(engine::Crypto::Base64DecodeText(cloud->RemoteString(PlayerData::CLOUD_KEY)), StoredSave());

    // The wait counts from the last push: 90 s in total is only 30 s after the one at 60 s, so it
    // takes the forced save to push.
    record.IncrementTotalPlayTime(30);
    record.IncrementSessionCount();
    EXPECT_EQ(cloud->PushCount(), 1);
    record.ForceCloudSave();
    EXPECT_EQ(cloud->PushCount(), 2);
    EXPECT_FALSE(PlayerData::IsCloudSavePending());
    record.ForceCloudSave();
    EXPECT_EQ(cloud->PushCount(), 2) << "nothing pending, nothing pushed";
}

TEST_F(PlayerDataStorageTest, AFailedPushStaysPendingForTheNextPause)
{
    PlayerData& record = PlayerData::Data();
    record.IncrementTotalPlayTime(61);
    // Set after the play time but before the write, so the push that becomes due at 61 s is the
    // one that fails.
    cloud->SetPushFails(true);
    engine::LogCapture log;
    record.IncrementSessionCount();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[PlayerData] Unable to cloud save! Exception: "));
    EXPECT_TRUE(PlayerData::IsCloudSavePending());

    cloud->SetPushFails(false);
    record.ForceCloudSave();
    EXPECT_FALSE(PlayerData::IsCloudSavePending());
    EXPECT_EQ(engine::Crypto::Base64DecodeText(cloud->RemoteString(PlayerData::CLOUD_KEY)), StoredSave());
}

TEST_F(PlayerDataStorageTest, AFailedForcedPushIsLogged)
{
    PlayerData& record = PlayerData::Data();
    // With no play time this write leaves its push pending, so the first push to fail is the
    // forced one, which has a message of its own.
    record.IncrementSessionCount();
    cloud->SetPushFails(true);
    engine::LogCapture log;
    record.ForceCloudSave();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[PlayerData] Unable to force cloud save! Exception: "));
    EXPECT_TRUE(PlayerData::IsCloudSavePending());
}

TEST_F(PlayerDataStorageTest, ResetStartsANewRecordAndEmptiesTheCloudCopy)
{
    PlayerData& old = PlayerData::Data();
    old.IncrementTotalPlayTime(5000);
    old.SetPlayerName("Ana");
    PlayerData::Reset();
    // The cloud copy has to go too: a first load takes the copy with more play time, so the old
    // 5000 s would win over the new record's 0.
    EXPECT_EQ(cloud->GetString(PlayerData::CLOUD_KEY), "");
    EXPECT_EQ(cloud->RemoteString(PlayerData::CLOUD_KEY), "");
    auto stored = Json::Deserialize<PlayerData>(StoredSave());
    EXPECT_EQ(stored.PlayerName(), "PLAYER NAME");
    EXPECT_EQ(stored.TotalPlayTime(), 0);

    // The new record's pushes are not held back by the old record's play time.
    int pushes = cloud->PushCount();
    // If the last push still counted as made at 5000 s, the new record would have to reach 5060 s
    // before its next one; here 60 s is enough.
    PlayerData::Data().IncrementTotalPlayTime(60);
    PlayerData::Data().IncrementSessionCount();
    EXPECT_EQ(cloud->PushCount(), pushes + 1);

    // A later first load keeps the new record.
    PlayerData::Unload();
    EXPECT_EQ(PlayerData::Data().SessionCount(), 1);
}

TEST_F(PlayerDataStorageTest, AResetWhoseCloudPushFailsStillCompletes)
{
    PlayerData::Data();
    cloud->SetPushFails(true);
    engine::LogCapture log;
    PlayerData::Reset();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[PlayerData] Unable to cloud save! Exception: "));
    // The failed push is only logged, and the new record is in the local store all the same.
    EXPECT_EQ(Json::Deserialize<PlayerData>(StoredSave()).TotalPlayTime(), 0);
}

TEST_F(PlayerDataStorageTest, PlayTimeKeepsAdvancingAfterHundredsOfHours)
{
    PlayerData& record = PlayerData::Data();
    // This is 1,080,000 s. A float that large moves in steps of 0.125, so adding 1/30 s would
    // round away and the time would stand still; the total has to stay a double.
    record.IncrementTotalPlayTime(300.0 * 3600);
    double before = record.TotalPlayTime();
    for (int frame = 0; frame < 30; ++frame)
        record.IncrementTotalPlayTime(1.0 / 30);
    EXPECT_NEAR(record.TotalPlayTime() - before, 1.0, 1e-6);
    record.IncrementSessionCount();
    // The stored text has to keep the digits of the double as well, or each load would lose some
    // of the time.
    EXPECT_NEAR(Json::Deserialize<PlayerData>(StoredSave()).TotalPlayTime(), record.TotalPlayTime(), 1e-9);
}

TEST_F(PlayerDataStorageTest, WritesStampTheRunningVersion)
{
    PlayerData& record = PlayerData::Data();
    // A new record has an empty version, so it matches the running one only after a first write
    // has stamped it.
    EXPECT_FALSE(record.DoesCurrentVersionMatchPreviousVersion());
    record.IncrementSessionCount();
    EXPECT_TRUE(record.DoesCurrentVersionMatchPreviousVersion());
    EXPECT_TRUE(record.DoesCurrentBuildMatchPreviousBuild());
    EXPECT_FALSE(record.Version().empty());
}

TEST_F(PlayerDataStorageTest, ReloadReadsTheStoredRecordAgain)
{
    PlayerData::Data().SetPlayerName("Ana");
    PlayerData::Reload();
    EXPECT_FALSE(PlayerData::IsLoaded());
    // Reload only drops the loaded record. This call reads the store again and finds the name,
    // because setting it on the loaded record had already written it.
    EXPECT_EQ(PlayerData::Data().PlayerName(), "Ana");
}

} // namespace
