#include "SaveTestEnvironment.h"

#include "engine/platform/Crypto.h"
#include "foundation/JsonSerialize.h"

#include <nlohmann/json.hpp>

#include <string>

namespace {

using engine::LogLevel;
using JsonSerialize::Json;

std::string Repeated(std::string_view piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// A save of slot 0's creature with one field of its own.
std::string CreatureSave(const std::string& field)
{
    return R"({"_playerName":"Ana","_currentDevicesData":{"_devices":[{"creatureData":{"isInitialized":true,)" + field + "}}]}}";
}

struct Damage {
    const char* name;
    std::string (*text)();
    const char* repair;
};

class SaveRepairTest : public SaveTestEnvironment { };

class LocalRepairTest : public SaveTestEnvironment, public ::testing::WithParamInterface<Damage> { };

// A local save that loads only after repairs is kept aside as it was before the next write replaces
// it, and what was repaired is logged.
TEST_P(LocalRepairTest, KeepsTheOriginalBesideTheRepairedRecord)
{
    const Damage& damage = GetParam();
    const std::string original = damage.text();
    prefs->SetString(PlayerData::KEY, original);
    engine::LogCapture log;
    PlayerData::Data().IncrementSessionCount();
    EXPECT_NE(StoredSave(), original) << "the next write went through";
    EXPECT_EQ(prefs->GetString(PlayerData::UNREADABLE_BACKUP_KEY), original);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[PlayerData] The local save was repaired while loading: ")) << damage.name;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, damage.repair)) << damage.name;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "as it was before its repairs")) << damage.name;
}

INSTANTIATE_TEST_SUITE_P(SaveRepair, LocalRepairTest,
    ::testing::Values(
        Damage { "WrongType", [] { return std::string(R"({"_currency":"lots","_playerName":"Ana"})"); }, "_currency is not a number" },
        Damage { "NumberOutOfRange", [] { return std::string(R"({"_currency":99999999999999999999})"); },
            "_currency holds 99999999999999999999, out of its range" },
        Damage { "NegativeStars", [] { return std::string(R"({"_currency":-40})"); }, "[PlayerData] Repaired a negative star balance" },
        Damage { "NegativeGoal",
            [] { return std::string(R"({"_playerProgressData":{"_goals":[{"type":200,"value":-5,"rewardIndex":0}]}})"); },
            "[PlayerProgressData] Repaired a negative count of goal 200" },
        Damage { "UnknownActivity", [] { return CreatureSave(R"("currentActivity":7)"); },
            "currentActivity holds 7, which is none of its values" },
        Damage { "UnknownFailState", [] { return CreatureSave(R"("failState":-3)"); }, "failState holds -3, which is none of its values" },
        Damage { "LongName", [] { return R"({"_playerName":")" + std::string(100, 'x') + R"("})"; },
            "_playerName is longer than 64 characters" },
        Damage {
            "LongText", [] { return R"({"_version":")" + std::string(5000, 'v') + R"("})"; }, "_version is 5000 bytes long; cut to 4096" },
        Damage { "NegativePixels", [] { return CreatureSave(R"("currency":-3)"); }, "negative pixels -3" },
        Damage { "NegativeExperience", [] { return CreatureSave(R"("experience":-9)"); }, "negative experience -9" },
        Damage { "UnknownCauseOnALivingCreature", [] { return CreatureSave(R"("failCause":1234)"); }, "unknown cause of failure 1234" },
        // A hatched creature whose flags are missing would load as an egg: the default is a repair too.
        Damage { "MissingFields", [] { return CreatureSave(R"("creatureID":1,"eggID":1)"); },
            "creatureData has no isHatched; it took its default" },
        Damage { "NoDevices", [] { return std::string(R"({"_playerName":"Ana","_currency":5})"); }, "(root) has no _currentDevicesData" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveRepairTest, RepairedValuesAreTheFieldsDefaults)
{
    prefs->SetString(PlayerData::KEY, CreatureSave(R"("currentActivity":7,"failState":9,"failCause":1234,"eggID":4321)"));
    PlayerCreatureData& creature = PlayerData::Data().CurrentDevicesData().GetSlot(0).creatureData;
    EXPECT_EQ(creature.currentActivity, CreatureActivity::None);
    EXPECT_EQ(creature.failState, CreatureFailState::None);
    // A living creature's cause of failure must be one the game knows.
    EXPECT_EQ(creature.failCause, CreatureCauseOfDeath::Neglect);
    // Open enumerations keep what their tables do not know (a later version may add it).
    EXPECT_EQ(static_cast<int>(creature.eggID), 4321);
}

TEST_F(SaveRepairTest, AFailedCreatureKeepsACauseALaterVersionMayKnow)
{
    prefs->SetString(PlayerData::KEY, CreatureSave(R"("failState":1,"failCause":1234)"));
    EXPECT_EQ(static_cast<int>(PlayerData::Data().CurrentDevicesData().GetSlot(0).creatureData.failCause), 1234);
}

TEST_F(SaveRepairTest, FieldsOfALaterVersionAreWrittenBackWhereTheyWere)
{
    // A later version's fields at the top, in a sub-record and in a list element: this version
    // saves the record without losing them, each in its place.
    prefs->SetString(PlayerData::KEY,
        R"({"_playerName":"Ana","_laterTop":{"a":[1,2,{"b":"c"}]},"_playData":{"_laterPlay":true},)"
        R"("_currentDevicesData":{"_devices":[{},{"creatureData":{"_laterCreature":"x\"y"}}]}})");
    engine::LogCapture log;
    PlayerData::Data().SetPlayerName("Bea");
    const nlohmann::json saved = nlohmann::json::parse(StoredSave());
    EXPECT_EQ(saved["_playerName"], "Bea");
    EXPECT_EQ(saved["_laterTop"], nlohmann::json::parse(R"({"a":[1,2,{"b":"c"}]})"));
    EXPECT_EQ(saved["_playData"]["_laterPlay"], true);
    EXPECT_EQ(saved["_currentDevicesData"]["_devices"][1]["creatureData"]["_laterCreature"], "x\"y");
    EXPECT_FALSE(saved["_currentDevicesData"]["_devices"][0]["creatureData"].contains("_laterCreature"));
    // And it reads back whole again.
    PlayerData::Unload();
    PlayerData::Data().IncrementSessionCount();
    EXPECT_EQ(nlohmann::json::parse(StoredSave())["_laterTop"], saved["_laterTop"]);
}

TEST_F(SaveRepairTest, TheBackupOfAHugeRecordIsBounded)
{
    // A 100 MB text in one field: the record loads with it cut, and its backup keeps no more than
    // the save's text cap of it.
    const std::string original = R"({"_playerName":"Ana","_version":")" + std::string(100'000'000, 'v') + R"(","_currency":7})";
    prefs->SetString(PlayerData::KEY, original);
    EXPECT_EQ(PlayerData::Data().Currency(), 7);
    const std::string backup = prefs->GetString(PlayerData::UNREADABLE_BACKUP_KEY).value_or("");
    EXPECT_EQ(backup, R"({"_playerName":"Ana","_version":")" + std::string(4096, 'v') + R"(","_currency":7})");
}

TEST_F(SaveRepairTest, TextsAreCutOnCharacterBoundaries)
{
    // 70 two-byte letters: a name of 64 characters is 128 bytes; a path of 2,100 three-byte
    // characters is cut to whole characters under 4 KiB.
    prefs->SetString(PlayerData::KEY,
        R"({"_playerName":")" + Repeated("\xC3\xB1", 70) + R"(","_creatureHistoryData":{"_creatures":[{"_photoPath":")"
            + Repeated("\xE2\x82\xAC", 2100) + R"("}]}})");
    PlayerData& record = PlayerData::Data();
    EXPECT_EQ(record.PlayerName(), Repeated("\xC3\xB1", 64));
    ASSERT_EQ(record.CreatureHistoryData().Count(), 1);
    EXPECT_EQ(record.CreatureHistoryData().GetAtIndex(0)->PhotoPath(), Repeated("\xE2\x82\xAC", 1365));
}

// The doors by which a text from outside the game enters the save, and where it is read back.
struct OutsideTextField {
    void (*set)(PlayerData&, const std::string&);
    const std::string& (*get)(const PlayerData&);
};
const OutsideTextField PLAYER_NAME { [](PlayerData& record, const std::string& name) { record.SetPlayerName(name); },
    [](const PlayerData& record) -> const std::string& { return record.PlayerName(); } };
const OutsideTextField SCREEN_NAME { [](PlayerData& record, const std::string& name) { record.SetTwitterUserData("7", name, "t", "s"); },
    [](const PlayerData& record) -> const std::string& { return record.TwitterScreenName(); } };
const OutsideTextField USER_ID { [](PlayerData& record, const std::string& id) { record.SetTwitterUserData(id, "ana", "t", "s"); },
    [](const PlayerData& record) -> const std::string& { return record.TwitterUserID(); } };

// What the game itself writes loads without a repair, so no backup piles up: a text from outside
// the game that is longer than the load keeps is held as the load holds it when it is set.
TEST_F(SaveRepairTest, ASaveTheGameWroteNeedsNoRepair)
{
    const std::string letter = "\xD8\xB2"; // two bytes
    const struct {
        const char* name;
        OutsideTextField field;
        std::string text;
        std::string kept;
    } cases[] = {
        { "PlayerNameAtItsLimit", PLAYER_NAME, Repeated("\xC3\xB1", 64), Repeated("\xC3\xB1", 64) },
        { "LongPlayerName", PLAYER_NAME, Repeated(letter, 70), Repeated(letter, 64) },
        { "LongScreenName", SCREEN_NAME, Repeated("standin", 1000), Repeated("standin", 10).substr(0, 64) },
        { "LongMultibyteScreenName", SCREEN_NAME, Repeated("a" + letter, 100), Repeated("a" + letter, 32) },
        // Form-encoded, as the network's reply carries it: 64 letters of two escapes each.
        { "LongEncodedScreenName", SCREEN_NAME, Repeated("%D8%B2", 1000), Repeated("%D8%B2", 64) },
        { "LongUserId", USER_ID, std::string(5000, '7'), std::string(4096, '7') },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData::Unload();
        prefs->DeleteAll();
        cloud->SetString(PlayerData::CLOUD_KEY, "");
        PlayerData& first = PlayerData::Data();
        c.field.set(first, c.text);
        EXPECT_EQ(c.field.get(first), c.kept) << "held when set";
        first.IncrementSessionCount();
        PlayerData::Unload();
        engine::LogCapture log;
        EXPECT_EQ(c.field.get(PlayerData::Data()), c.kept) << "loaded as saved";
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        EXPECT_FALSE(prefs->HasKey(PlayerData::UNREADABLE_BACKUP_KEY));
        EXPECT_FALSE(prefs->HasKey(PlayerData::UNREADABLE_CLOUD_BACKUP_KEY));
    }
}

TEST_F(SaveRepairTest, ARepairedCloudCopyIsKeptToo)
{
    const std::string original
        = engine::Crypto::Base64EncodeText(R"({"_playerName":")" + std::string(80, 'c') + R"(","_playData":{"_totalPlayTime":50}})");
    cloud->SetString(PlayerData::CLOUD_KEY, original);
    engine::LogCapture log;
    PlayerData& record = PlayerData::Data();
    EXPECT_EQ(record.PlayerName(), std::string(64, 'c'));
    EXPECT_EQ(prefs->GetString(PlayerData::UNREADABLE_CLOUD_BACKUP_KEY), original);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[PlayerData] The cloud copy was repaired while loading: "));
}

// No cloud copy at all is the normal case of a device that never synced, not a failure.
TEST_F(SaveRepairTest, NoCloudCopyIsNoFailure)
{
    PlayerData local;
    local.SetPlayerName("local");
    prefs->SetString(PlayerData::KEY, Json::Serialize(local));
    engine::LogCapture log;
    EXPECT_EQ(PlayerData::Data().PlayerName(), "local");
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "Failed to parse cloud save data"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

} // namespace
