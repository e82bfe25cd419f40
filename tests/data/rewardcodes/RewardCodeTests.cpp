/*
 * Checks reward codes step by step: the cleaning of a typed code, the cipher and its digit text,
 * the dates of the table, and then whole redemptions. A redeem test puts an encoded table into
 * `answer`, which the scripted HTTP client hands out; Submit starts a download, steps frames until
 * the code data is ready and tries the code. The outcome is read from the response, the player
 * data, the HUD messages and the recorded analytics. The settings are global, so the fixture sets
 * them anew before each test, and a test that needs others sets them before it starts the
 * download.
 */
#include "RewardCodeTables.h"
#include "data/rewardcodes/SimpleAES.h"
#include "engine/platform/FakeHttpClient.h"

#include <random>

namespace {

using engine::LogLevel;

// One row of the cleaning test: what a player might type and the form the game compares and
// stores.
struct SanitizeCase {
    const char* typed;
    const char* clean;
};

class SanitizeCodeTest : public ::testing::TestWithParam<SanitizeCase> { };

// Redeeming depends on this form on both sides: the redeem tests type "Party-Time 2019" against a
// table that holds "partytime_2019", and the two meet as "partytime2019".
TEST_P(SanitizeCodeTest, IgnoresCaseSpacesDotsDashesAndUnderscores)
{
    EXPECT_EQ(CodeData::SanitizeCode(GetParam().typed), GetParam().clean);
}

INSTANTIATE_TEST_SUITE_P(RewardCodes, SanitizeCodeTest,
    ::testing::Values(SanitizeCase { "Party-Time 2019", "partytime2019" }, SanitizeCase { "partytime_2019", "partytime2019" },
        SanitizeCase { " P.A_R-T Y ", "party" }, SanitizeCase { "._- ", "" },
        // Only the four separators go: other blanks and punctuation stay part of the code.
        SanitizeCase { "a\tb", "a\tb" }, SanitizeCase { "a/b!", "a/b!" },
        // Letters outside ASCII are kept as typed.
        SanitizeCase { "Caf\xC3\xA9", "caf\xC3\xA9" }));

TEST(RewardCodeCipher, ReadsWhatTheIndependentEncoderWritesAndWritesTheSame)
{
    // The code holds a two-byte UTF-8 letter, so the round trip also covers bytes above 127, which
    // a signed char would turn negative.
    const std::string json = OneCodeTable("Caf\xC3\xA9-Code", "Mar 7, 2019", "Mar 10, 2019", StarsJson(5));
    std::string table = EncodeTable(json);
    ASSERT_FALSE(table.empty());
    SimpleAES cipher(FromHex(TEST_KEY_HEX), FromHex(TEST_IV_HEX));
    EXPECT_EQ(cipher.DecryptString(table), json);
    // A fixed key and vector make the form deterministic: the game's writer gives the encoder's text.
    EXPECT_EQ(cipher.EncryptToString(json), table);
}

// Each byte becomes three decimal digits with leading zeros, so 7 is written "007". The fixed
// width is what lets the reader split the text without separators.
TEST(RewardCodeCipher, WritesThreeDigitsPerByteFrom000To255)
{
    engine::Bytes bytes { 0, 7, 42, 100, 255 };
    EXPECT_EQ(SimpleAES::ByteArrToString(bytes), "000007042100255");
    EXPECT_EQ(SimpleAES::StrToByteArray("000007042100255"), bytes);
}

// Two kinds of fault are covered: a length that is zero or no multiple of three, and a group that
// is not a number from 0 to 255. " 12", "-12" and "1e2" have the right length but hold a character
// that is no digit, so a lenient number parser would not do here.
TEST(RewardCodeCipher, RefusesMalformedDigitTexts)
{
    for (const char* text : { "", "1", "12", "0000", "256", "999000", "12a", "-12", " 12", "000 00", "1e2" })
        EXPECT_FALSE(SimpleAES::StrToByteArray(text).has_value()) << '"' << text << '"';
}

// These texts are mostly well-formed digits, so the refusal has to come from the deciphering step
// and not from the digit check alone.
TEST(RewardCodeCipher, RefusesTablesThatDoNotDecipher)
{
    engine::LogCapture log;
    SimpleAES cipher(FromHex(TEST_KEY_HEX), FromHex(TEST_IV_HEX));
    std::string table = EncodeTable(OneCodeTable("x", "Mar 7, 2019", "Mar 10, 2019", StarsJson(1)));
    std::string wrongKey = EncodeTable(OneCodeTable("x", "Mar 7, 2019", "Mar 10, 2019", StarsJson(1)), OTHER_KEY_HEX);
    EXPECT_FALSE(cipher.DecryptString("").has_value());
    EXPECT_TRUE(log.ContainsExactly(LogLevel::Error, "Invalid string value in StrToByteArray"));
    EXPECT_FALSE(cipher.DecryptString(wrongKey).has_value());
    // Three digits are one byte, so the digit text stays valid but the cipher bytes no longer fill
    // whole 16-byte blocks.
    EXPECT_FALSE(cipher.DecryptString(table.substr(0, table.size() - 3)).has_value()) << "one byte short";
    // A block is 16 bytes and so 48 digits. What is left still has a whole number of blocks, so a
    // check of the length alone would let it through.
    EXPECT_FALSE(cipher.DecryptString(table.substr(0, table.size() - 48)).has_value()) << "one block short";
    EXPECT_FALSE(cipher.DecryptString(table.substr(0, table.size() - 1)).has_value()) << "one digit short";
}

// Outside text of any shape is refused or read, never more.
TEST(RewardCodeCipher, SurvivesArbitraryTexts)
{
    engine::Log::SetConsoleEnabled(false);
    // The fixed seed gives the same 300 texts on each run, so a failure can be repeated.
    std::mt19937 random(7);
    RewardCodeSettings::Set(TestCodeSettings());
    // Even rounds use digits only, so that some texts get past the digit check and reach the
    // cipher; odd rounds use arbitrary bytes. Lengths run from 0 to 199, and the empty text must
    // be refused too.
    for (int round = 0; round < 300; ++round) {
        std::string text(static_cast<std::size_t>(random() % 200), '0');
        for (char& c : text)
            c = round % 2 == 0 ? static_cast<char>('0' + random() % 10) : static_cast<char>(random() % 256);
        EXPECT_FALSE(CodeData::Deserialize(text).has_value()) << text;
    }
}

// One row of the date test. Rows with `valid` false leave out the numbers, which are then zero and
// are not compared.
struct DateCase {
    const char* text;
    bool valid;
    int year, month, day;
};

class CodeDateTest : public ::testing::TestWithParam<DateCase> { };

TEST_P(CodeDateTest, ReadsTheTableDateFormat)
{
    const DateCase& row = GetParam();
    auto date = CodeGroup::ParseDate(row.text);
    ASSERT_EQ(date.has_value(), row.valid) << row.text;
    // A refused date holds no value, so reading it below would be undefined.
    if (!row.valid)
        return;
    EXPECT_EQ(date->Year(), row.year);
    EXPECT_EQ(date->Month(), row.month);
    EXPECT_EQ(date->Day(), row.day);
    EXPECT_EQ(date->TimeOfDaySeconds(), 0);
    // The kind matters as much as the day: the table's days begin at the player's local midnight,
    // which RedeemDateTest checks to the second.
    EXPECT_EQ(date->Kind(), DateTimeKind::Local);
}

// The month is three letters in either case, the day has one or two digits and the year four, with
// nothing before or after. The day must exist in its month: Feb 29 passes for 2020, a leap year,
// and fails for 2019.
INSTANTIATE_TEST_SUITE_P(RewardCodes, CodeDateTest,
    ::testing::Values(DateCase { "Mar 7, 2019", true, 2019, 3, 7 }, DateCase { "Dec 31, 2024", true, 2024, 12, 31 },
        DateCase { "mar 07, 2019", true, 2019, 3, 7 }, DateCase { "Feb 29, 2020", true, 2020, 2, 29 }, DateCase { "Feb 29, 2019", false },
        DateCase { "Apr 31, 2019", false }, DateCase { "Mar 0, 2019", false }, DateCase { "March 7, 2019", false },
        DateCase { "Mar 7 2019", false }, DateCase { "Mar 7, 19", false }, DateCase { "Mar 123, 2019", false },
        DateCase { " Mar 7, 2019", false }, DateCase { "Mar 7, 2019 ", false }, DateCase { "2019-03-07", false }, DateCase { "", false }));

// The time of day is dropped and the day gets no leading zero, although ParseDate accepts "07" as
// well.
TEST(RewardCodeDates, FormatsAsTheTableWritesThem)
{
    EXPECT_EQ(CodeGroup::FormatDate(DateTime(2019, 3, 7, 15, 30, 0)), "Mar 7, 2019");
    EXPECT_EQ(CodeGroup::FormatDate(DateTime(2024, 12, 31, 0, 0, 0)), "Dec 31, 2024");
}

// Redeeming against a table served by a scripted client.

class RedeemTest : public RewardCodeEnvironment {
protected:
    // The responder reads `answer` when it is called, so a test changes what a later download gets
    // by assigning the member. The clock stands at noon on Mar 8, inside the Mar 7 to Mar 10 span
    // that most tables here use.
    void SetUp() override
    {
        RewardCodeEnvironment::SetUp();
        http = &TestRun::Current().http();
        http->SetResponder([this](const engine::HttpRequest&) { return answer; });
        SetLocalTime(2019, 3, 8, 12, 0, 0);
    }

    // Assigns a whole new answer, so a status, failed delivery or poll count set earlier goes back
    // to its default. Tests that want a delay must set afterPolls after this call.
    void Serve(const std::string& json) { answer = { .text = EncodeTable(json) }; }

    // What the code app does: submit (a fresh download), then try every frame until ready.
    CodeData::Response Submit(const std::string& code)
    {
        // The loop stops after 100 frames of 0.1 seconds, about 10 seconds, so a download that
        // never gets ready fails the test instead of hanging it. TryRedeem is called either way,
        // and its response then tells the outcome.
        CodeData::BeginLoad();
        for (int frame = 0; frame < 100 && !CodeData::IsReadyToRedeem(); ++frame)
            Frame(0.1f);
        return CodeData::TryRedeem(code);
    }

    // Borrowed from the current test run and fetched again in each SetUp.
    engine::FakeHttpClient* http = nullptr;
    engine::FakeHttpClient::Answer answer;
};

// The HUD handler records the player's totals at the moment each message arrives. With the revives
// still at 0 in the first message, the second item cannot have been granted before the first was
// shown.
TEST_F(RedeemTest, GrantsEveryItemInOrderShowingEachAfterItsGrant)
{
    Serve(OneCodeTable("partytime_2019", "Mar 7, 2019", "Mar 10, 2019", StarsJson(5) + "," + ReviveJson(2)));
    std::vector<std::string> shown;
    Messenger::UI_ShowItemInHUD.Join([&](const ItemReceipt& item) {
        PlayerData& player = PlayerData::Data();
        shown.push_back(EnumName(item.ItemType()) + " stars=" + std::to_string(player.Currency())
            + " revives=" + std::to_string(player.GetConsumableItemCount(ConsumableItemID::Revive)));
    });

    EXPECT_EQ(Submit("Party-Time 2019"), CodeData::Response::Success);

    EXPECT_EQ(shown, (std::vector<std::string> { "Stars stars=5 revives=0", "Consumable stars=5 revives=2" }));
    // Analytics gets the cleaned code, not what the player typed.
    EXPECT_EQ(codeAnalytics.redeemed, std::vector<std::string> { "partytime2019" });
    // Written: a fresh load of the store holds the grants and the cleaned code.
    PlayerData::Reload();
    EXPECT_EQ(PlayerData::Data().Currency(), 5);
    EXPECT_EQ(PlayerData::Data().GetConsumableItemCount(ConsumableItemID::Revive), 2);
    EXPECT_EQ(PlayerData::Data().CodeRedemptionData().RedeemedCodes(), std::vector<std::string> { "partytime2019" });
}

// The check for a used code comes before the table is looked at: with a broken table the answer is
// still Error_AlreadyRedeemed and not Error_Other. Different spellings count as the same code, and
// the record outlives a reload.
TEST_F(RedeemTest, ACodeIsRedeemedOnceWithoutReadingTheTableAgain)
{
    Serve(OneCodeTable("PartyTime2019", "Mar 7, 2019", "Mar 10, 2019", StarsJson(5)));
    ASSERT_EQ(Submit("partytime2019"), CodeData::Response::Success);
    // The app keeps calling in the same frame; later submits find a broken table.
    EXPECT_EQ(CodeData::TryRedeem("partytime2019"), CodeData::Response::Error_AlreadyRedeemed);
    answer = { .text = "not a table" };
    EXPECT_EQ(Submit("PARTY.TIME.2019"), CodeData::Response::Error_AlreadyRedeemed);
    PlayerData::Reload();
    EXPECT_EQ(Submit("party-time-2019"), CodeData::Response::Error_AlreadyRedeemed);
    EXPECT_EQ(PlayerData::Data().Currency(), 5);
    EXPECT_EQ(codeAnalytics.redeemed.size(), 1u);
}

// The code has to be marked as used before the first item is granted. If that came after the
// grants, a handler that redeems again would be granted the items again. Two items give two
// messages and so two nested tries, and the currency ends at 5 + 5 = 10.
TEST_F(RedeemTest, ARedeemFromInsideTheGrantFindsTheCodeUsed)
{
    Serve(OneCodeTable("again", "Mar 7, 2019", "Mar 10, 2019", StarsJson(5) + "," + StarsJson(5)));
    std::vector<CodeData::Response> nested;
    Messenger::UI_ShowItemInHUD.Join([&](const ItemReceipt&) { nested.push_back(CodeData::TryRedeem("again")); });
    EXPECT_EQ(Submit("again"), CodeData::Response::Success);
    EXPECT_EQ(nested, std::vector<CodeData::Response>(2, CodeData::Response::Error_AlreadyRedeemed));
    EXPECT_EQ(PlayerData::Data().Currency(), 10);
}

// A local time in March 2019 and the response expected for a code that runs from Mar 7 to Mar 10.
struct BoundaryCase {
    const char* when;
    int day, hour, minute, second;
    CodeData::Response response;
};

// RedeemTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second ::testing::Test base.
class RedeemDateTest : public RedeemTest, public ::testing::WithParamInterface<BoundaryCase> { };

// Valid from the start day's local midnight; expired from the end day's local midnight on. The zone
// is UTC+2, so local midnight is 22:00 UTC of the day before.
TEST_P(RedeemDateTest, AppliesTheValidDaysInLocalTime)
{
    const BoundaryCase& row = GetParam();
    Serve(OneCodeTable("dated", "Mar 7, 2019", "Mar 10, 2019", StarsJson(3)));
    // Replaces the noon set in SetUp. The rows at 23:59:59 rely on Submit's frames leaving this
    // clock alone, since about two seconds of waiting would otherwise carry them past midnight.
    SetLocalTime(2019, 3, row.day, row.hour, row.minute, row.second);
    EXPECT_EQ(Submit("dated"), row.response) << row.when;
    EXPECT_EQ(PlayerData::Data().Currency(), row.response == CodeData::Response::Success ? 3 : 0);
    EXPECT_EQ(PlayerData::Data().HasCodeBeenRedeemed("dated"), row.response == CodeData::Response::Success);
}

// The start day counts and the end day does not. A code tried too early gets the generic error;
// only one past its end is reported as expired.
INSTANTIATE_TEST_SUITE_P(RewardCodes, RedeemDateTest,
    ::testing::Values(BoundaryCase { "the eve of the start day", 6, 23, 59, 59, CodeData::Response::Error_Other },
        BoundaryCase { "the start day's midnight", 7, 0, 0, 0, CodeData::Response::Success },
        BoundaryCase { "the last valid second", 9, 23, 59, 59, CodeData::Response::Success },
        BoundaryCase { "the end day's midnight", 10, 0, 0, 0, CodeData::Response::Error_Expired },
        BoundaryCase { "the end day's noon", 10, 12, 0, 0, CodeData::Response::Error_Expired }));

// Both groups clean to "twice", and the search stops at the first. On Mar 8 that one has not
// started, and the second, valid since Mar 1, is not tried, so neither 1 nor 2 stars arrive.
TEST_F(RedeemTest, TheFirstGroupOfACodeDecidesEvenWhenNotYetValid)
{
    Serve(R"({"_groups":[{"_code":"twice","_startDate":"Mar 9, 2019","_endDate":"Mar 20, 2019","_items":[)" + StarsJson(1)
        + R"(]},{"_code":"TWICE","_startDate":"Mar 1, 2019","_endDate":"Mar 20, 2019","_items":[)" + StarsJson(2) + "]}]}");
    EXPECT_EQ(Submit("twice"), CodeData::Response::Error_Other);
    EXPECT_EQ(PlayerData::Data().Currency(), 0);
}

TEST_F(RedeemTest, AGroupWithoutDatesIsValidFromTodayForFiveDays)
{
    Serve(R"({"_groups":[{"_code":"undated","_items":[)" + StarsJson(1) + "]}]}");
    EXPECT_EQ(Submit("undated"), CodeData::Response::Success);
    // Decodes a table directly to see the dates filled in. Today is Mar 8, so the span starts at
    // that midnight and ends at midnight on Mar 13; as the end is exclusive, the valid days are
    // Mar 8 to Mar 12.
    auto table = CodeData::Deserialize(EncodeTable(R"({"_groups":[{"_code":"undated"}]})"));
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->Groups().at(0).DateStart(), DateTime(2019, 3, 8, 0, 0, 0));
    EXPECT_EQ(table->Groups().at(0).DateEnd(), DateTime(2019, 3, 13, 0, 0, 0));
}

// The text is a std::string because the faulty tables are built at run time from a good one.
struct TableFaultCase {
    const char* name;
    std::string text;
    const char* code;
};

// Whatever the store serves, a bad table grants nothing and records nothing.
TEST_F(RedeemTest, BadTablesAndCodesGiveTheGenericErrorAndNoGrant)
{
    const std::string good = EncodeTable(OneCodeTable("good", "Mar 7, 2019", "Mar 10, 2019", StarsJson(5)));
    // The rows fail at successive stages: digit text, cipher, JSON, code lookup and dates. The two
    // JSON rows are encrypted with the right key, so they decipher and fail only when parsed. In
    // the row for an empty code, " - " cleans to nothing and must not match a group whose code is
    // empty.
    const std::vector<TableFaultCase> cases {
        { "an empty text", "", "good" },
        { "a digit count that is no multiple of three", good + "1", "good" },
        { "a digit group above 255", "256" + good.substr(3), "good" },
        { "a letter among the digits", "a" + good.substr(1), "good" },
        { "the last byte missing", good.substr(0, good.size() - 3), "good" },
        { "the wrong key", EncodeTable(OneCodeTable("good", "Mar 7, 2019", "Mar 10, 2019", StarsJson(5)), OTHER_KEY_HEX), "good" },
        { "broken JSON", *SimpleAES(FromHex(TEST_KEY_HEX), FromHex(TEST_IV_HEX)).EncryptToString(R"({"_groups":[{"_code":"good")"),
            "good" },
        { "JSON that is not an object", *SimpleAES(FromHex(TEST_KEY_HEX), FromHex(TEST_IV_HEX)).EncryptToString("[1,2]"), "good" },
        { "no such code", good, "other" },
        { "an empty code", EncodeTable(OneCodeTable("", "Mar 7, 2019", "Mar 10, 2019", StarsJson(5))), " - " },
        { "a start date in another format", EncodeTable(OneCodeTable("good", "2019-03-07", "Mar 10, 2019", StarsJson(5))), "good" },
        { "an end date that does not exist", EncodeTable(OneCodeTable("good", "Mar 7, 2019", "Feb 30, 2019", StarsJson(5))), "good" },
    };
    for (const TableFaultCase& row : cases) {
        answer = { .text = row.text };
        EXPECT_EQ(Submit(row.code), CodeData::Response::Error_Other) << row.name;
    }
    answer = { .delivered = false };
    EXPECT_EQ(Submit("good"), CodeData::Response::Error_Other) << "no connection";
    // The body is a good table, so only the status can cause the refusal.
    answer = { .status = 404, .text = good };
    EXPECT_EQ(Submit("good"), CodeData::Response::Error_Other) << "an error status";

    // Nothing is reset between the rows, so one check here covers the whole series: a single stray
    // grant would leave a trace.
    EXPECT_EQ(PlayerData::Data().Currency(), 0);
    EXPECT_TRUE(PlayerData::Data().CodeRedemptionData().RedeemedCodes().empty());
    EXPECT_TRUE(codeAnalytics.redeemed.empty());
    // The same code still works once the store serves a good table.
    answer = { .text = good + "\r\n" };
    // The served text ends in a line break, which has to be dropped before the digits are split:
    // with it the length is two over a multiple of three.
    EXPECT_EQ(Submit("good"), CodeData::Response::Success);
}

// Zero and negative counts change nothing and send no message, yet the redemption succeeds. The
// currency stops at 2147483647 instead of overflowing when 10 more arrive, while the message for
// those still carries the table's count of 10.
TEST_F(RedeemTest, GrantsOfNothingOrLessAreSkippedAndCountsStopAtTheirTop)
{
    Serve(OneCodeTable("odd", "Mar 7, 2019", "Mar 10, 2019",
        StarsJson(0) + "," + StarsJson(-5) + "," + ReviveJson(-3) + "," + R"({"_type":10,"_count":-1})" + "," + StarsJson(2'147'483'647)
            + "," + StarsJson(10)));
    std::vector<std::int32_t> shown;
    Messenger::UI_ShowItemInHUD.Join([&](const ItemReceipt& item) { shown.push_back(item.Count()); });
    EXPECT_EQ(Submit("odd"), CodeData::Response::Success);
    EXPECT_EQ(shown, (std::vector<std::int32_t> { 2'147'483'647, 10 }));
    EXPECT_EQ(PlayerData::Data().Currency(), 2'147'483'647);
    EXPECT_EQ(PlayerData::Data().GetConsumableItemCount(ConsumableItemID::Revive), 0);
    EXPECT_EQ(PlayerData::Data().GiftsOwned(), 0);
}

// IsReadyToRedeem is more than a query: with no download begun it starts one and returns false.
// Asked again while that one runs, it must not send another request.
TEST_F(RedeemTest, AskingBeforeAnyRequestStartsTheDownload)
{
    EXPECT_FALSE(CodeData::IsReadyToRedeem());
    ASSERT_EQ(http->Requests().size(), 1u);
    EXPECT_EQ(http->Requests()[0].method, "GET");
    EXPECT_EQ(http->Requests()[0].url, RewardCodeSettings::Current().tableAddress);
    EXPECT_EQ(http->Requests()[0].timeoutSeconds, RewardCodeSettings::Current().timeoutSeconds);
    EXPECT_FALSE(CodeData::IsReadyToRedeem());
    EXPECT_EQ(http->Requests().size(), 1u) << "a download is running: no second request";
}

// Readiness needs both a minimum wait and a finished download, so each half of the test holds one
// of them back. The first probes the wait, which ends between 1.9 and 2.05 seconds.
TEST_F(RedeemTest, ReadyOnlyAfterTheDelayAndTheFinishedDownload)
{
    Serve(OneCodeTable("wait", "Mar 7, 2019", "Mar 10, 2019", StarsJson(1)));
    CodeData::BeginLoad();
    Frame(1.9f);
    EXPECT_FALSE(CodeData::IsReadyToRedeem()) << "delivered, but the delay has not passed";
    // A try made too early gives the generic error and does not use up the code: the same code
    // succeeds at the end of the test.
    EXPECT_EQ(CodeData::TryRedeem("wait"), CodeData::Response::Error_Other);
    Frame(0.15f);
    EXPECT_TRUE(CodeData::IsReadyToRedeem());

    // A download that has not finished after the delay keeps the app waiting.
    answer.afterPolls = 30;
    CodeData::BeginLoad();
    // 25 frames are 2.5 seconds, past the wait, but short of the 30 polls the answer takes; six
    // more frames bring it in.
    Frames(25, 0.1f);
    EXPECT_FALSE(CodeData::IsReadyToRedeem());
    Frames(6, 0.1f);
    EXPECT_TRUE(CodeData::IsReadyToRedeem());
    EXPECT_EQ(CodeData::TryRedeem("wait"), CodeData::Response::Success);
}

TEST_F(RedeemTest, ADownloadThatNeverEndsIsAbandonedAfterItsTimeLimit)
{
    Serve(OneCodeTable("never", "Mar 7, 2019", "Mar 10, 2019", StarsJson(1)));
    // With -1 the scripted answer never arrives, so only the time limit can end the wait. Serve
    // has just replaced the answer, so this has to follow it.
    answer.afterPolls = -1;
    RewardCodeSettings settings = TestCodeSettings();
    settings.timeoutSeconds = 5;
    RewardCodeSettings::Set(settings);
    engine::LogCapture log;
    CodeData::BeginLoad();
    Frames(50, 0.1f);
    EXPECT_FALSE(CodeData::IsReadyToRedeem()) << "within its time limit";
    // After 50 frames, about 5 seconds, the download still counts as running; at about 6.1 seconds
    // it has been given up. Giving up also makes the code data ready, so the app stops waiting and
    // gets an error from TryRedeem.
    Frames(11, 0.1f);
    EXPECT_TRUE(CodeData::IsReadyToRedeem());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[CodeData] The reward-code table did not arrive in time"));
    EXPECT_EQ(CodeData::TryRedeem("never"), CodeData::Response::Error_Other);
    EXPECT_EQ(PlayerData::Data().Currency(), 0);
}

// The first table gets two seconds to arrive before the second is served. "old" then fails because
// Submit downloads afresh and the newer table lacks it. The three requests are the direct
// BeginLoad and one for each Submit.
TEST_F(RedeemTest, ANewSubmitReplacesTheEarlierDownload)
{
    Serve(OneCodeTable("old", "Mar 7, 2019", "Mar 10, 2019", StarsJson(1)));
    CodeData::BeginLoad();
    Frame(2);
    Serve(OneCodeTable("new", "Mar 7, 2019", "Mar 10, 2019", StarsJson(2)));
    EXPECT_EQ(Submit("old"), CodeData::Response::Error_Other);
    EXPECT_EQ(Submit("new"), CodeData::Response::Success);
    EXPECT_EQ(http->Requests().size(), 3u);
}

// The address is refused before the client is asked, so the request list stays empty even though a
// good table is waiting.
TEST_F(RedeemTest, OnlyHttpsAddressesAreFetched)
{
    RewardCodeSettings::Set(TestCodeSettings("http://127.0.0.1:1/zofzof-rewards/data.txt"));
    Serve(OneCodeTable("plain", "Mar 7, 2019", "Mar 10, 2019", StarsJson(1)));
    EXPECT_EQ(Submit("plain"), CodeData::Response::Error_Other);
    EXPECT_TRUE(http->Requests().empty());
}

TEST_F(RedeemTest, NeverLogsTheAddressOrTheCipher)
{
    RewardCodeSettings::Set(TestCodeSettings("https://secret-host.test/zofzof-rewards/data.txt"));
    engine::LogCapture log;
    Serve(OneCodeTable("logged", "Mar 7, 2019", "Mar 10, 2019", StarsJson(1)));
    EXPECT_EQ(Submit("logged"), CodeData::Response::Success);
    // A table under another key takes the failing path, where an error message might be tempted to
    // quote its input; the submit before it covers the successful path.
    answer = { .text = EncodeTable(OneCodeTable("logged2", "Mar 7, 2019", "Mar 10, 2019", StarsJson(1)), OTHER_KEY_HEX) };
    EXPECT_EQ(Submit("logged2"), CodeData::Response::Error_Other);
    // Without any entries the loop below would pass without checking anything.
    ASSERT_FALSE(log.Entries().empty());
    for (const engine::LogEntry& entry : log.Entries()) {
        EXPECT_EQ(entry.message.find("secret-host"), std::string::npos) << entry.message;
        // These are the first digits of the test key in hex. The next search, for "logged", finds
        // both codes, since "logged2" contains it.
        EXPECT_EQ(entry.message.find("0011223344"), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find("logged"), std::string::npos) << entry.message;
    }
}

// The other redeem tests run with the tests' own key; this one goes back to the defaults and hands
// them to the encoder as hex.
TEST_F(RedeemTest, TheBuiltInCipherReadsTablesMadeWithTheDefaultKey)
{
    RewardCodeSettings::Reset();
    std::string keyHex, ivHex;
    // Two hex digits and the terminating zero. The "%02x" keeps leading zeros, so 10 becomes "0a";
    // a single digit would shift the rest of the key.
    char digits[3];
    for (std::uint8_t byte : RewardCodeSettings::DefaultKey()) {
        std::snprintf(digits, sizeof digits, "%02x", byte);
        keyHex += digits;
    }
    for (std::uint8_t byte : RewardCodeSettings::DefaultInitialisationVector()) {
        std::snprintf(digits, sizeof digits, "%02x", byte);
        ivHex += digits;
    }
    ASSERT_EQ(RewardCodeSettings::DefaultKey().size(), 32u);
    ASSERT_EQ(RewardCodeSettings::DefaultInitialisationVector().size(), 16u);
    answer = { .text = EncodeTable(OneCodeTable("builtin", "Mar 7, 2019", "Mar 10, 2019", StarsJson(4)), keyHex.c_str(), ivHex.c_str()) };
    EXPECT_EQ(Submit("builtin"), CodeData::Response::Success);
    EXPECT_EQ(PlayerData::Data().Currency(), 4);
}

} // namespace
