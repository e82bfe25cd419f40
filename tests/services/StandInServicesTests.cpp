#include "ServicesTestEnvironment.h"
#include "StandIns.h"
#include "data/rewardcodes/CodeData.h"
#include "data/rewardcodes/RewardCodeSettings.h"
#include "engine/core/Hex.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

#include <httplib.h>

namespace {

// The settings file the stand-ins write is what the game reads.
TEST(StandInServicesTest, WritesTheSettingsTheGameReads)
{
    StandIns standIns;
    ASSERT_TRUE(standIns.Started());
    ServiceSettings settings = standIns.Settings();
    EXPECT_TRUE(settings.consentHost.starts_with("127.0.0.1:"));
    EXPECT_TRUE(settings.socialApiHost.starts_with("127.0.0.1:"));
    EXPECT_NE(settings.consentHost, settings.socialApiHost);
    EXPECT_EQ(settings.socialConsumerKey.size(), 25u);
    EXPECT_EQ(settings.socialConsumerSecret.size(), 50u);
    EXPECT_TRUE(std::filesystem::exists(settings.caFile));
    ASSERT_TRUE(settings.rewardCodesUrl);
    EXPECT_TRUE(settings.rewardCodesUrl->starts_with("https://127.0.0.1:"));
    EXPECT_EQ(settings.socialUserIds.at("Quillo"), "1000000002");
    // The file holds the consumer secret, so other accounts on the machine must not be able to
    // read it: the masked permission bit has to be clear.
    EXPECT_EQ(
        std::filesystem::status(standIns.ServicesFile()).permissions() & std::filesystem::perms::others_read, std::filesystem::perms::none);
}

// Each reply closes its connection. A connection that a client kept open would hold a switch to
// refused, which stops that stand-in's server, for the connection's keep-alive time (past what the
// switch's caller waits on a busy machine), and would be answered meanwhile.
TEST(StandInServicesTest, EveryReplyClosesItsConnectionAndARefusedServiceAnswersNothing)
{
    StandIns standIns;
    ASSERT_TRUE(standIns.Started());
    const ServiceSettings settings = standIns.Settings();
    ASSERT_TRUE(settings.rewardCodesUrl);
    // Without its scheme the address starts with the host, so the first slash divides it:
    // "host:1/table" gives "host:1" and "/table" in the row below.
    const std::string codesUrl = settings.rewardCodesUrl->substr(std::string_view("https://").size());
    const struct {
        const char* service;
        std::string host;
        std::string path;
        const char* healthy;
    } cases[] = {
        { "consent", settings.consentHost, "/isgdpr", "applicable" },
        { "codes", codesUrl.substr(0, codesUrl.find('/')), codesUrl.substr(codesUrl.find('/')), "ok" },
        { "social", settings.socialApiHost, "/oauth/authenticate?oauth_token=none", "ok" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.service);
        const std::size_t colon = c.host.rfind(':');
        httplib::SSLClient client(c.host.substr(0, colon), std::stoi(c.host.substr(colon + 1)));
        client.set_ca_cert_path(settings.caFile.c_str());
        client.enable_server_certificate_verification(true);
        // The client offers to keep the connection, so the "close" read from the reply is the
        // server's own choice and not an echo of the client's wish.
        client.set_keep_alive(true);
        client.set_read_timeout(60);
        auto reply = client.Get(c.path);
        ASSERT_TRUE(reply) << httplib::to_string(reply.error());
        EXPECT_EQ(reply->get_header_value("Connection"), "close");
        ASSERT_TRUE(standIns.SetFault(c.service, "refused"));
        EXPECT_FALSE(client.Get(c.path)) << "a refused service answered";
        ASSERT_TRUE(standIns.SetFault(c.service, c.healthy));
        // The same client object is used again on purpose: with its earlier connection closed it
        // has to open a new one, which shows that the service listens again on the same port.
        EXPECT_TRUE(client.Get(c.path));
    }
}

TEST(ServiceSettingsTest, ReadsKeysOverDefaultsAndSkipsWhatIsNoSetting)
{
    // The lines cover a comment, a Windows line ending, blanks around name and value, a
    // per-account key that fills a map entry, a line without an equals sign and a name that is no
    // setting.
    ServiceSettings settings = ServiceSettings::Parse("# comment\n"
                                                      "consent_host = example.test:8443\r\n"
                                                      "  social_consumer_key=abc \n"
                                                      "social_user_Quillo = 77\n"
                                                      "no equals sign here\n"
                                                      "unknown = 1\n");
    EXPECT_EQ(settings.consentHost, "example.test:8443");
    EXPECT_EQ(settings.socialConsumerKey, "abc");
    EXPECT_EQ(settings.socialUserIds.at("Quillo"), "77");
    // Setting one account's ID leaves the other default entries of the map in place.
    EXPECT_EQ(settings.socialUserIds.at("Brackle"), "1000000001");
    EXPECT_EQ(settings.publisherWebHost, ServiceSettings {}.publisherWebHost);
    EXPECT_FALSE(settings.rewardCodesUrl);
    // A file that cannot be opened yields settings with an empty CA file instead of an error.
    EXPECT_TRUE(ServiceSettings::Read("/nonexistent/services.conf").caFile.empty());
}

// A mistyped line may hold the consumer secret: the warning names the line, never its text.
TEST(ServiceSettingsTest, ABadLineIsNamedByItsNumberNeverItsText)
{
    // The text ends in equals signs, so even a line holding just the secret splits into a name and
    // a value. The secret then sits in the name part, which a warning about an unknown name could
    // easily quote.
    const std::string secret = "Zm1cQ032hTAdUDLnlEWkpz==";
    const std::pair<std::string, int> cases[] = {
        { "social_consumer_secret " + secret + "=x", 1 },
        { "# the secret\n" + secret + "= 1", 2 },
        { "\n\n" + secret + " = 1", 3 },
        { "social_consumer_key = k\nsocial_consumer_secret " + secret, 2 },
    };
    for (const auto& [file, line] : cases) {
        SCOPED_TRACE(line);
        engine::LogCapture log;
        ServiceSettings settings = ServiceSettings::Parse(file);
        EXPECT_TRUE(settings.socialConsumerSecret.empty());
        // Asserted rather than expected, because front() below needs at least one entry.
        ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1);
        const std::string& warning = log.Entries().front().message;
        EXPECT_NE(warning.find("line " + std::to_string(line) + " "), std::string::npos) << warning;
        // Slides a window of 8 characters over the 24 of the secret, starts 0 to 16, so a warning
        // that quotes just a part of it fails too.
        for (std::size_t start = 0; start + 8 <= secret.size(); ++start)
            EXPECT_EQ(warning.find(secret.substr(start, 8)), std::string::npos) << warning;
    }
}

TEST(ServiceSettingsTest, AFileOfManyBadLinesNamesTheFirstFewAndCountsTheRest)
{
    std::string file = "consent_host = example.test\n";
    for (int i = 0; i < 200'000; ++i)
        file += i % 2 ? "unknown_setting = 1\n" : "no equals sign\n";
    file += "social_consumer_key = still read\n";
    engine::LogCapture log;
    ServiceSettings settings = ServiceSettings::Parse(file);
    EXPECT_EQ(settings.consentHost, "example.test");
    EXPECT_EQ(settings.socialConsumerKey, "still read");
    EXPECT_LE(log.Count(engine::LogLevel::Warning), 10);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Skipping line 2 of the services file")) << log.Entries().front().message;
    // The total counts both kinds of bad line, 100000 of each.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "200000 in all")) << log.Entries().back().message;
}

// The reward-code table served by the codes stand-in, redeemed by the game's download.
class ServedCodeTableTest : public ServicesTestEnvironment {
protected:
    // The program's address, key and vector are known only once it has started, so the reward-code
    // settings are built here from its settings file, with the two hex texts turned into bytes.
    void SetUp() override
    {
        ServicesTestEnvironment::SetUp();
        ASSERT_TRUE(_standIns->Started());
        ServiceSettings settings = _standIns->Settings();
        UseRealHttp(settings.caFile);
        RewardCodeSettings codes;
        codes.tableAddress = *settings.rewardCodesUrl;
        codes.key = *engine::Hex::ParseBytes(*settings.rewardCodesKeyHex);
        codes.initialisationVector = *engine::Hex::ParseBytes(*settings.rewardCodesIvHex);
        // Below the 3.5 seconds this suite gives the program for slow replies, so a slow table
        // runs into this limit before it arrives.
        codes.timeoutSeconds = 1.5f;
        codes.readyDelaySeconds = 0.2f;
        RewardCodeSettings::Set(codes);
        PlayerData::Data();
    }
    // The reward-code settings are global, so they are reset here, or a later test would inherit
    // this table's address and short times.
    void TearDown() override
    {
        RewardCodeSettings::Reset();
        ServicesTestEnvironment::TearDown();
    }

    // Begins a new load for every code, so a fault switched on just before the call applies to
    // this submission and no earlier table is relied on.
    CodeData::Response Submit(const std::string& code)
    {
        CodeData::BeginLoad();
        EXPECT_TRUE(RunUntil([] { return CodeData::IsReadyToRedeem(); }));
        return CodeData::TryRedeem(code);
    }

    // One program serves all tests of the suite, as starting a process for each would be slow.
    static void SetUpTestSuite() { _standIns = std::make_unique<StandIns>(std::initializer_list<std::string> {}, 3.5); }
    static void TearDownTestSuite() { _standIns.reset(); }

    static inline std::unique_ptr<StandIns> _standIns;
};

TEST_F(ServedCodeTableTest, RedeemsTheServedCodeOnce)
{
    ASSERT_TRUE(_standIns->SetFault("codes", "ok"));
    EXPECT_EQ(Submit("Stand-In"), CodeData::Response::Success);
    EXPECT_EQ(PlayerData::Data().Currency(), 7);
    EXPECT_EQ(Submit("standin"), CodeData::Response::Error_AlreadyRedeemed);
}

TEST_F(ServedCodeTableTest, EveryFaultOfTheTableIsTheGenericErrorWithoutAGrant)
{
    // Whether the table is absent, unreadable, answered with a server error or not served at all,
    // the player gets the same answer.
    for (const char* mode : { "missing", "empty", "bad-length", "wrong-key", "status500", "refused" }) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(_standIns->SetFault("codes", mode));
        EXPECT_EQ(Submit("standin"), CodeData::Response::Error_Other);
        EXPECT_EQ(PlayerData::Data().Currency(), 0);
    }
    ASSERT_TRUE(_standIns->SetFault("codes", "ok"));
}

// A table slower than the 2 s wait keeps the code app waiting until the download's own limit, then
// fails; nothing is granted.
TEST_F(ServedCodeTableTest, ATableSlowerThanTheWaitIsGivenUp)
{
    // The slow reply takes 3.5 seconds, longer than both the download's limit of 1.5 and the ready
    // delay of 2 set below.
    ASSERT_TRUE(_standIns->SetFault("codes", "slow"));
    RewardCodeSettings codes = RewardCodeSettings::Current();
    codes.readyDelaySeconds = 2;
    RewardCodeSettings::Set(codes);
    CodeData::BeginLoad();
    // 1.2 seconds is under both the 1.5-second limit and the 2-second delay, so being ready here
    // would mean that the app had not waited. The second wait then lets the load end.
    EXPECT_FALSE(RunUntil([] { return CodeData::IsReadyToRedeem(); }, std::chrono::milliseconds(1200)));
    EXPECT_TRUE(RunUntil([] { return CodeData::IsReadyToRedeem(); }));
    EXPECT_EQ(CodeData::TryRedeem("standin"), CodeData::Response::Error_Other);
    EXPECT_EQ(PlayerData::Data().Currency(), 0);
    ASSERT_TRUE(_standIns->SetFault("codes", "ok"));
}

} // namespace
