/*
 * Checks the JSON text of a player record in both directions: what a new or filled record writes,
 * and what a record holds after reading a text that is old, incomplete or damaged. The fixture
 * puts the clock at a fixed instant before each test, so dates do not change the text between
 * runs. Damage falls into two groups: a bad field inside well-formed JSON is repaired or skipped
 * and the rest loads, while text that is not one complete JSON object throws. Several tests write
 * the record again after reading it, because what is kept, renamed or moved elsewhere shows only
 * in the second text.
 */
#include "SaveTestEnvironment.h"

#include "foundation/JsonSerialize.h"

#include <fstream>
#include <iterator>

namespace {

using JsonSerialize::Json;

// Binary mode keeps the line ends as they are stored. A file that cannot be opened reads as an
// empty string, so a missing golden file shows up as a failed comparison.
std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

class SaveFormatTest : public SaveTestEnvironment { };

TEST_F(SaveFormatTest, NewRecordMatchesTheGoldenText)
{
    PlayerData record;
    std::string text = Json::Serialize(record);
    std::filesystem::path goldenFile = std::filesystem::path(ZOFZOF_TEST_DATA_DIR) / "golden" / "new_record.json";
    // After a deliberate change of the format, ZOFZOF_UPDATE_GOLDEN=1 rewrites the file for review.
    if (std::getenv("ZOFZOF_UPDATE_GOLDEN"))
        std::ofstream(goldenFile, std::ios::binary) << text << '\n';
    std::string golden = ReadFile(goldenFile);
    // The rewrite above ends the file with a newline that the serialized text lacks, and a
    // checkout may turn it into \r\n, so trailing line ends are removed before comparing.
    while (!golden.empty() && (golden.back() == '\n' || golden.back() == '\r'))
        golden.pop_back();
    EXPECT_EQ(text, golden);
}

TEST_F(SaveFormatTest, NewRecordKeepsTheFormatsInvariants)
{
    PlayerData record;
    std::string text = Json::Serialize(record);
    // find_first_of looks for either character, not for the pair. The two searches below look for
    // the space an indenting or spaced writer puts after a colon or comma; they work because no
    // text in a new record contains those sequences.
    EXPECT_EQ(text.find_first_of("\n\t"), std::string::npos) << "the save is written compact";
    EXPECT_EQ(text.find("\": "), std::string::npos);
    EXPECT_EQ(text.find(", "), std::string::npos);
    // The eggs list follows the enumeration's unsigned order, so the negative Unknown comes last.
    auto eggs = text.find("\"eggs\":[");
    // Stops the test here, since the searches below start from this position.
    ASSERT_NE(eggs, std::string::npos);
    auto end = text.find(']', eggs);
    // The second argument of rfind limits where a match may begin, not where it ends, so the entry
    // touching the bracket is found. The closing bracket in the pattern is what proves the entry
    // is last. As a 32-bit unsigned number -100 is 4294967196, which sorts after the positive ids.
    EXPECT_NE(text.rfind("{\"id\":-100,\"isUnlocked\":false,\"hatchCount\":0,\"hintIndex\":0}]", end + 1), std::string::npos);
    // Local times are stored as UTC instants with the local marker: negative numbers.
    auto creationDate = text.find("\"_creationDate\":-");
    EXPECT_NE(creationDate, std::string::npos);
}

TEST_F(SaveFormatTest, WriteReadWriteGivesTheSameText)
{
    // Fills parts that a new record leaves empty, so that lists, nested records, an enumeration
    // and fractions all pass through the round trip.
    PlayerData record;
    record.CreatureProgressData().RecordCreatureFoodEaten(CreatureID::Default, CreatureFood::Fruit_Apple);
    record.CreatureHistoryData().Register(
        [] {
            PlayerCreatureData creature;
            creature.isInitialized = true;
            creature.isHatched = true;
            creature.creatureID = CreatureID::Shadow;
            creature.experience = 77;
            return creature;
        }(),
        PlayerCreatureHistoryData::HistoryState::TradedIn, "history_2024-06-01.png");
    // This number and the floats below have no exact binary form, so reading them must give values
    // that print with the same digits again.
    record.IncrementTotalPlayTime(1234.56789);
    record.CurrentDevicesData().GetSlot(3).bubbleData.SetData(
        std::vector<PlayerDeviceSlotData::BubblesData::Bubble> { { { 0.1f, -2.5f }, 0.3f } });
    std::string first = Json::Serialize(record);
    auto read = Json::Deserialize<PlayerData>(first);
    std::string second = Json::Serialize(read);
    // Comparing texts covers each written field without a comparison operator on the records.
    EXPECT_EQ(first, second);
}

TEST_F(SaveFormatTest, MissingKeysKeepTheNewRecordsDefaults)
{
    auto record = Json::Deserialize<PlayerData>(R"({"_playerName":"Ana","_currency":12})");
    EXPECT_EQ(record.PlayerName(), "Ana");
    EXPECT_EQ(record.Currency(), 12);
    EXPECT_FALSE(record.ReminderData().IsEnabled());
    EXPECT_TRUE(record.ReminderData().Reminders().empty());
    EXPECT_EQ(record.CurrentBackgroundID(), "office");
    // This default is 1 and not 0, so it tells a kept default from a field that was merely zeroed.
    EXPECT_EQ(record.GetGoalValue(GoalType::Eggs_Found_Total), 1);
}

TEST_F(SaveFormatTest, ASaveWithFewerSlotsIsPaddedToTenOnFirstUse)
{
    std::string slots;
    for (int i = 0; i < 7; ++i)
        slots += std::string(i ? "," : "") + R"({"deviceSkinID":"zof-sunset"})";
    auto record = Json::Deserialize<PlayerData>(R"({"_currentDevicesData":{"_devices":[)" + slots + "]}}");
    // The count must be read before the first GetSlot: loading keeps the seven stored slots, and
    // it is GetSlot that pads the list to ten.
    EXPECT_EQ(record.CurrentDevicesData().StoredSlotCount(), 7);
    // The JSON gives no index, so a slot's index comes from its place in the list, for stored and
    // padded slots alike.
    EXPECT_EQ(record.CurrentDevicesData().GetSlot(6).DeviceIndex(), 6);
    EXPECT_EQ(record.CurrentDevicesData().StoredSlotCount(), 10);
    EXPECT_EQ(record.CurrentDevicesData().GetSlot(9).DeviceIndex(), 9);
}

TEST_F(SaveFormatTest, AnEggMissingFromAnOlderSaveGetsALockedEntry)
{
    auto record = Json::Deserialize<PlayerData>(R"({"_eggData":{"eggs":[{"id":0,"isUnlocked":true}]}})");
    EXPECT_FALSE(record.IsEggUnlocked(EggID::Cool));
    EXPECT_NE(Json::Serialize(record).find(R"({"id":100,"isUnlocked":false,"hatchCount":0,"hintIndex":0})"), std::string::npos);
}

TEST_F(SaveFormatTest, OlderAccessoryKeyIsRead)
{
    auto record = Json::Deserialize<PlayerData>(R"({"_avatarData":{"_slotData":{"faceAccessory":"hat_retired"}}})");
    EXPECT_EQ(record.GetAvatarItemInSlot(AvatarSlot::Accessory), "hat_retired");
    // Fields of a later version are written back as they came; this shows that the older key is
    // not taken for one of them.
    EXPECT_EQ(Json::Serialize(record).find("faceAccessory"), std::string::npos);
}

TEST_F(SaveFormatTest, AccountTokensMoveToTheCredentialStore)
{
    auto record = Json::Deserialize<PlayerData>(
        R"({"_twitterData":{"_userID":"42","_screenName":"ana","_userToken":"tok","_userTokenSecret":"sec","_hasUserAuthenticated":true}})");
    EXPECT_TRUE(record.TwitterIsUserLoggedIn());
    EXPECT_EQ(record.TwitterUserToken(), "tok");
    EXPECT_EQ(credentials->Read(Twitter::PlayerTwitteData::TOKEN_SECRET_CREDENTIAL), "sec");
    std::string text = Json::Serialize(record);
    EXPECT_NE(text.find(R"("_userToken":"","_userTokenSecret":"")"), std::string::npos);
    // The search is case-sensitive, so the key names, which spell Token with a capital T, do not
    // match; only the token's value would.
    EXPECT_EQ(text.find("tok"), std::string::npos);
}

// One damaged field and the values expected after loading. The name becomes the suffix of the
// test's name, so it must be unique and made of letters, digits or underscores.
struct BrokenField {
    const char* name;
    const char* json;
    std::int32_t currency;
    std::int32_t level;
    const char* playerName;
};

class BrokenFieldTest : public SaveTestEnvironment, public ::testing::WithParamInterface<BrokenField> { };

// One bad field never costs the rest of the save.
TEST_P(BrokenFieldTest, LoadsWhatCanBeLoaded)
{
    const BrokenField& field = GetParam();
    engine::LogCapture log;
    auto record = Json::Deserialize<PlayerData>(field.json);
    EXPECT_EQ(record.Currency(), field.currency);
    EXPECT_EQ(record.ProgressData().Level(), field.level);
    EXPECT_EQ(record.PlayerName(), field.playerName);
}

// A value of the wrong kind leaves the default, while a number out of range moves to the nearest
// limit: -40 becomes 0, level 400 becomes 20, and 1e400, too large even for a double, becomes
// 2147483647. The name after the bad field shows that reading went on. In the last case the
// surrogate pair becomes one four-byte character, and the expected literal is split because \xB1
// followed directly by a would be read as one longer hex escape.
INSTANTIATE_TEST_SUITE_P(SaveFormat, BrokenFieldTest,
    ::testing::Values(BrokenField { "WrongTypeKeepsDefault", R"({"_currency":"lots","_playerName":"Ana"})", 0, 1, "Ana" },
        BrokenField { "ObjectForANumber", R"({"_currency":{"a":[1,2]},"_playerName":"Ana"})", 0, 1, "Ana" },
        BrokenField { "UnknownKeysSkipped", R"({"_future":{"x":[true,null]},"_currency":5,"_playerName":"Ana"})", 5, 1, "Ana" },
        BrokenField { "HugeIsClampedNotWrapped", R"({"_currency":99999999999999999999,"_playerName":"Ana"})", 2147483647, 1, "Ana" },
        BrokenField { "HugeExponentIsClamped", R"({"_currency":1e400,"_playerName":"Ana"})", 2147483647, 1, "Ana" },
        BrokenField { "NegativeStarsRepaired", R"({"_currency":-40,"_playerName":"Ana"})", 0, 1, "Ana" },
        BrokenField { "LevelKeptInRange", R"({"_playerProgressData":{"_level":400},"_playerName":"Ana"})", 0, 20, "Ana" },
        BrokenField { "FractionTruncated", R"({"_currency":7.9,"_playerName":"Ana"})", 7, 1, "Ana" },
        BrokenField { "EscapedText", R"({"_playerName":"A\u00f1a \"\ud83d\ude00\""})", 0, 1,
            "A\xC3\xB1"
            "a \"\xF0\x9F\x98\x80\"" }),
    [](const auto& info) { return std::string(info.param.name); });

// Numbers without an enumerator are kept as they are, both in a list and in a single field, so
// loading and saving does not erase them.
TEST_F(SaveFormatTest, UnknownEnumerationValuesSurviveALoadAndASave)
{
    auto record
        = Json::Deserialize<PlayerData>(R"({"_playerProgressData":{"_progressFlags":[1,777]},"_eggData":{"previouslyHatchedEgg":31337}})");
    EXPECT_TRUE(record.HasProgressFlag(static_cast<ProgressFlag>(777)));
    std::string text = Json::Serialize(record);
    EXPECT_NE(text.find(R"("_progressFlags":[1,777])"), std::string::npos);
    EXPECT_NE(text.find(R"("previouslyHatchedEgg":31337)"), std::string::npos);
}

TEST_F(SaveFormatTest, ListElementsOfTheWrongKindAreDropped)
{
    engine::LogCapture log;
    auto record = Json::Deserialize<PlayerData>(R"({"_playerProgressData":{"_progressFlags":[1,"two",3]}})");
    EXPECT_TRUE(record.HasProgressFlag(ProgressFlag::Hatched_A_Zof));
    EXPECT_TRUE(record.HasProgressFlag(ProgressFlag::Murdered_A_Zof_At_Graveyard));
    // The warning gives the path of the list, not the position of the element. Only "two" is lost;
    // the flags on either side of it stay.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "_playerProgressData._progressFlags is not a number"));
}

// The text is a std::string because the nesting case is built at run time.
struct BrokenText {
    const char* name;
    std::string json;
};

class BrokenTextTest : public SaveTestEnvironment, public ::testing::WithParamInterface<BrokenText> { };

TEST_P(BrokenTextTest, IsRefusedWithAnError) { EXPECT_THROW(Json::Deserialize<PlayerData>(GetParam().json), JsonSerialize::JsonError); }

// "[1,2,3]" is valid JSON but has no object at its root. The nesting case opens 100,000 arrays
// under an unknown key, so the depth must be limited even for values that are skipped: the error
// has to come before the stack runs out.
INSTANTIATE_TEST_SUITE_P(SaveFormat, BrokenTextTest,
    ::testing::Values(BrokenText { "Empty", "" }, BrokenText { "Truncated", R"({"_playerName":"Ana","_playData":{"_sessionCo)" },
        BrokenText { "TruncatedInString", R"({"_playerName":"An)" }, BrokenText { "NotAnObject", "[1,2,3]" },
        BrokenText { "TrailingGarbage", R"({"_currency":1}x)" }, BrokenText { "MissingComma", R"({"_currency":1 "_playerName":"A"})" },
        BrokenText { "BadEscape", R"({"_playerName":"\q"})" }, BrokenText { "TrailingComma", R"({"_currency":1,})" },
        BrokenText { "NestingBomb", "{\"_future\":" + std::string(100000, '[') }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
