#include "SocialStandInTest.h"
#include "data/save/SaveText.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/platform/FakeHttpClient.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/MemoryCredentialStore.h"
#include "engine/platform/Platform.h"
#include "phone/apps/social/SocialScreenName.h"
#include "services/twitter/OAuth.h"
#include "services/twitter/ReplyParser.h"
#include "services/twitter/Twitter.h"

#include <nlohmann/json.hpp>

#include <regex>

namespace {

using Twitter::OAuth;

// RFC 5849 section 1.2: the signed request for the photo, with its nonce and clock.
TEST(OAuthTest, SignsThePublishedExampleRequest)
{
    // The two secrets travel in the same map as the public parameters. They serve as the signing
    // key and must be left out of both the signed text and the header.
    OAuth::Parameters parameters {
        { "oauth_consumer_key", "dpf43f3p2l4k3l03" },
        { "oauth_consumer_secret", "kd24iq12o263ja94" },
        { "oauth_token", "nnpp935s01sl7vtp" },
        { "oauth_token_secret", "pfsferu6ol9j7j98" },
        { "oauth_signature_method", "HMAC-SHA1" },
        { "oauth_timestamp", "137131202" },
        { "oauth_nonce", "chapoH" },
        { "file", "vacation.jpg" },
        { "size", "original" },
    };
    // This URL has the default port and repeats `file` and `size` in its query, while the one for
    // the header below has neither. Both must give the same signature, so the port is dropped and
    // the query is not signed a second time.
    EXPECT_EQ(OAuth::GenerateSignature("GET", "http://photos.example.net:80/photos?file=vacation.jpg&size=original", parameters),
        "MdpQcU8iPSUjWoN/UDMsK2sui9I=");
    std::string header = OAuth::GetFinalOAuthHeader("GET", "http://photos.example.net/photos", parameters);
    // Only the header parameters, ordered by name, then the signature; no secret.
    EXPECT_EQ(header,
        "OAuth realm=\"Twitter API\",oauth_consumer_key=\"dpf43f3p2l4k3l03\",oauth_nonce=\"chapoH\",oauth_signature_method=\"HMAC-SHA1\","
        "oauth_timestamp=\"137131202\",oauth_token=\"nnpp935s01sl7vtp\",oauth_signature=\"MdpQcU8iPSUjWoN%2FUDMsK2sui9I%3D\"");
}

TEST(OAuthTest, EncodesByRfc3986)
{
    // Letters, digits and "-._~" stay; every other byte becomes a percent sign and two uppercase
    // hex digits. A blank is "%20" and not a plus, and a character of several UTF-8 bytes gives
    // one escape for each byte. A signature made over any other form would not match the server's.
    const std::pair<const char*, const char*> cases[] = {
        { "", "" },
        { "abcXYZ019-._~", "abcXYZ019-._~" },
        { "a b", "a%20b" },
        { "()!*'$", "%28%29%21%2A%27%24" },
        { "+&=/?#%", "%2B%26%3D%2F%3F%23%25" },
        { "\xC3\xA9\xE2\x98\x83", "%C3%A9%E2%98%83" },
    };
    for (auto [plain, encoded] : cases)
        EXPECT_EQ(OAuth::UrlEncode(plain), encoded) << plain;
}

TEST(OAuthTest, NoncesAndTimestampsHaveTheirFormats)
{
    // Nonces are random, so many are drawn to give a bad one a chance to appear.
    for (int i = 0; i < 200; ++i) {
        std::string nonce = OAuth::NewNonce();
        ASSERT_TRUE(std::regex_match(nonce, std::regex("[0-9A-F]+"))) << nonce;
        EXPECT_NE(nonce.front(), '0');
        unsigned long value = std::stoul(nonce, nullptr, 16);
        // The range runs from 123400, which is 1E208 in hex, up to 2147483646, which is 7FFFFFFE,
        // so a nonce has five to eight digits.
        EXPECT_GE(value, 123400u);
        EXPECT_LT(value, 2147483647u);
    }
    *OAuth::ClockSource = [] { return std::int64_t { 1318622958 }; };
    EXPECT_EQ(OAuth::Timestamp(), "1318622958");
    *OAuth::ClockSource = nullptr;
    // With the source cleared the real clock is back; left in place, the fixed time would reach
    // later tests. Ten digits mean seconds, as milliseconds would have thirteen.
    EXPECT_TRUE(std::regex_match(OAuth::Timestamp(), std::regex("[0-9]{10}")));
}

TEST(OAuthTest, RedactsTokenValuesFromLoggedReplies)
{
    EXPECT_EQ(OAuth::Redact("oauth_token=abc&oauth_token_secret=def&user_id=1"),
        "oauth_token=[redacted]&oauth_token_secret=[redacted]&user_id=1");
    EXPECT_EQ(OAuth::Redact("nothing secret"), "nothing secret");
    // A value ends at an ampersand or at white space, and an empty one is replaced as well. The
    // name must be followed directly by its equals sign, but may have other text before it: hiding
    // too much in a log is better than too little.
    const std::pair<const char*, const char*> cases[] = {
        { "error oauth_token=abc\nnext line", "error oauth_token=[redacted]\nnext line" },
        { "xoauth_token_secret=def ", "xoauth_token_secret=[redacted] " },
        { "oauth_token=", "oauth_token=[redacted]" },
        { "oauth_token_secretX=1&oauth_tokens=2&oauth_token", "oauth_token_secretX=1&oauth_tokens=2&oauth_token" },
        { "oauth_token=a&&oauth_token_secret=b\toauth_token=c",
            "oauth_token=[redacted]&&oauth_token_secret=[redacted]\toauth_token=[redacted]" },
    };
    for (auto [reply, redacted] : cases)
        EXPECT_EQ(OAuth::Redact(reply), redacted) << reply;
}

TEST(ReplyParserTest, ReadsFormFieldsUrlDecoded)
{
    struct Case {
        const char* reply;
        const char* name;
        const char* value;
    };
    // Names must match whole, so "xoauth_token" is passed over, and they are decoded before they
    // are compared. The first value that is not empty wins. A value is split off at the first
    // equals sign and may hold more of them. A percent sign without two hex digits after it stays
    // as it is, and a field that is absent reads as "".
    const Case cases[] = {
        { "oauth_token=abc&oauth_token_secret=def&oauth_callback_confirmed=true", "oauth_token", "abc" },
        { "oauth_token=abc&oauth_token_secret=def", "oauth_token_secret", "def" },
        { "xoauth_token=other&oauth_token=mine", "oauth_token", "mine" },
        { "oauth_token=&oauth_token=second", "oauth_token", "second" },
        { "screen_name=Zof%20Zof+fan&user_id=12", "screen_name", "Zof Zof fan" },
        { "oauth_token=a%2Fb%3d%2B", "oauth_token", "a/b=+" },
        { "oauth_token=100%&rest=1", "oauth_token", "100%" },
        { "oauth_token=%4", "oauth_token", "%4" },
        { "oauth_token=%zz", "oauth_token", "%zz" },
        { "oauth_token=a=b", "oauth_token", "a=b" },
        { "oauth%5Ftoken=encoded", "oauth_token", "encoded" },
        { "user_id=12", "oauth_token", "" },
        { "oauth_token", "oauth_token", "" },
        { "&&=&", "oauth_token", "" },
        { "", "oauth_token", "" },
    };
    for (const Case& test : cases)
        EXPECT_EQ(Twitter::ReplyParser::FormField(test.reply, test.name), test.value) << test.reply;
}

TEST(ReplyParserTest, FindsTheFirstErrorElement)
{
    // The text comes back as it stands in the reply, with entities such as "&amp;" left alone. An
    // element that never closes, or a closing tag ahead of the opening one, counts as no error.
    const std::pair<const char*, const char*> cases[] = {
        { "<?xml version=\"1.0\"?><hash><error>Rate limit exceeded</error></hash>", "Rate limit exceeded" },
        { "<error>Tom &amp; Jerry</error>", "Tom &amp; Jerry" },
        { "<error>first</error><error>second</error>", "first" },
        { "<error></error>", "" },
        { "<error>never closed", "" },
        { "</error><error>", "" },
        { R"({"id_str":"1"})", "" },
    };
    for (auto [reply, error] : cases)
        EXPECT_EQ(Twitter::ReplyParser::ErrorElement(reply), error) << reply;
}

// A reply at the size cap with one long value: each reader takes it in one pass (a recursive matcher
// overflowed the stack on a few dozen kilobytes).
TEST(ReplyParserTest, ReadsAReplyWithOneValueOfMegabytes)
{
    // The 64 bytes held back leave room for the 33 characters that `form` puts before the value,
    // so the whole form stays under 4 MiB.
    const std::string value(4 * 1024 * 1024 - 64, 'v');
    const std::string form = "oauth_token_secret=s&oauth_token=" + value;
    EXPECT_EQ(Twitter::ReplyParser::FormField(form, "oauth_token"), value);
    EXPECT_EQ(engine::HttpClient::UrlDecode(value), value);
    EXPECT_EQ(Twitter::ReplyParser::ErrorElement("<error>" + value + "</error>"), value);
    // The second copy of the value follows a blank and belongs to no token, so it must survive:
    // redaction stops at the blank.
    EXPECT_EQ(OAuth::Redact(form + " " + value), "oauth_token_secret=[redacted]&oauth_token=[redacted] " + value);
}

// The client against the social network's stand-in.
class TwitterTest : public SocialStandInTest {
protected:
    void SetUp() override
    {
        SocialStandInTest::SetUp();
        // A failed ASSERT in the base only returns from the base's own SetUp, so without this
        // check the lines below would run against a program that did not start.
        if (HasFatalFailure())
            return;
        // The sink holds a pointer to this fixture, so TearDown has to remove it before the object
        // goes.
        _sink = engine::Log::AddSink([this](const engine::LogEntry& entry) { _log += entry.message + "\n"; });
        PlayerData::Data();
        Twitter::Twitter::CreateOnStartup();
        // The program is shared by the suite; emptying its record here makes later checks see this
        // test's requests alone.
        _standIns->TakeRequests();
    }
    void TearDown() override
    {
        engine::Log::RemoveSink(_sink);
        // Nothing secret is ever logged.
        EXPECT_EQ(_log.find(_settings.socialConsumerSecret), std::string::npos) << _log;
        // Holds the token secrets that RequestToken() and Link() met on the way.
        for (const std::string& secret : _secrets)
            EXPECT_EQ(_log.find(secret), std::string::npos) << _log;
        ServicesTestEnvironment::TearDown();
    }

    // The first step; the request token the authorisation page was opened with, or "".
    std::string RequestToken()
    {
        std::optional<bool> result;
        // The handler needs a name, as the same one is taken off again below. It writes to a local
        // variable, so it must be gone before the function returns.
        engine::Handler<bool> watch([&result](bool success) { result = success; });
        Twitter::Twitter::OnRequestTokenResult() += watch;
        Twitter::Twitter::GetRequestToken();
        // Longer than the client's own time-out, so a slow network still ends in a reported
        // failure. No answer at all fails the test here.
        EXPECT_TRUE(RunUntil([&] { return result.has_value(); }, std::chrono::seconds(15)));
        Twitter::Twitter::OnRequestTokenResult() -= watch;
        if (!result || !*result)
            return {};
        // The page the player would see must belong to the token the client keeps, or the PIN
        // shown there would be for another sign-in.
        EXPECT_EQ(_opener->opened.back(), Twitter::API::AuthorizationUrl(Twitter::Twitter::Instance()->RequestToken().Token));
        _secrets.push_back(Twitter::Twitter::Instance()->RequestToken().TokenSecret);
        return Twitter::Twitter::Instance()->RequestToken().Token;
    }
    // Returns the reported outcome, or nothing when no answer came within `limit`. The wait's own
    // result is not checked, because some tests expect silence.
    std::optional<bool> SendPin(const std::string& pin, std::chrono::milliseconds limit = std::chrono::seconds(10))
    {
        std::optional<bool> result;
        engine::Handler<bool> watch([&result](bool success) { result = success; });
        Twitter::Twitter::OnAccessTokenResult() += watch;
        Twitter::Twitter::GetAccessTokenWithPIN(pin);
        RunUntil([&] { return result.has_value(); }, limit);
        Twitter::Twitter::OnAccessTokenResult() -= watch;
        return result;
    }
    // Runs the whole sign-in: request token, PIN read from the page, access token. Both a reported
    // failure and a missing answer count as not linked.
    bool Link()
    {
        std::string token = RequestToken();
        if (token.empty())
            return false;
        std::optional<bool> linked = SendPin(_standIns->PinFor(token));
        if (linked == true)
            _secrets.push_back(PlayerData::Data().TwitterUserTokenSecret());
        return linked == true;
    }
    std::optional<bool> Follow(Twitter::User user)
    {
        std::optional<bool> result;
        Twitter::Twitter::FollowUser(user, [&result](Twitter::User, bool success) { result = success; });
        // Following nobody brings no callback, so that case would use up the whole wait; it gets
        // one second instead of ten.
        RunUntil([&] { return result.has_value(); }, user == Twitter::User::None ? std::chrono::seconds(1) : std::chrono::seconds(10));
        return result;
    }
    std::optional<bool> Post(const std::string& text)
    {
        std::optional<bool> result;
        Twitter::Twitter::PostTweet(text, [&result](bool success) { result = success; });
        RunUntil([&] { return result.has_value(); });
        return result;
    }

    int _sink = 0;
    // Every message logged since SetUp, one after another, for the checks on wording and on
    // secrets.
    std::string _log;
    std::vector<std::string> _secrets;
};

TEST_F(TwitterTest, LinksByPinThenFollowsAndPosts)
{
    ASSERT_TRUE(Link()) << _log;
    PlayerData& player = PlayerData::Data();
    EXPECT_TRUE(player.TwitterIsUserLoggedIn());
    EXPECT_EQ(player.TwitterScreenName(), "standin_player");
    EXPECT_EQ(player.TwitterUserID(), "4242424242");
    // The token lives in the credential store, never in the save.
    EXPECT_EQ(TestRun::Current().credentials().Read(Twitter::PlayerTwitteData::TOKEN_CREDENTIAL), player.TwitterUserToken());
    // A set optional compares equal to true only when the callback came and reported success, so a
    // missing answer fails here as well.
    EXPECT_EQ(Follow(Twitter::User::Quillo), true);
    EXPECT_EQ(Post("Hello from Zof Zof!"), true);
    // 140 characters is the longest text accepted; RefusesWhatNeedsNoRequest covers 141.
    EXPECT_EQ(Post(std::string(140, 'x')), true);

    // On the wire: header parameters signed, secrets nowhere.
    std::string wire = _standIns->TakeRequests();
    EXPECT_NE(wire.find("Authorization: OAuth realm=\"Twitter API\",oauth_consumer_key="), std::string::npos) << wire;
    EXPECT_NE(wire.find("user_id=1000000002&follow=true"), std::string::npos) << wire;
    // Neither parameter name may appear, which would mean that signing input had leaked into a
    // header or body. The record reaches back to SetUp, so it covers the sign-in too.
    for (const char* secret : { "oauth_consumer_secret", "oauth_token_secret=" })
        EXPECT_EQ(wire.find(secret), std::string::npos) << secret;
    EXPECT_EQ(wire.find(_settings.socialConsumerSecret), std::string::npos);
    EXPECT_EQ(wire.find(player.TwitterUserTokenSecret()), std::string::npos);
}

TEST_F(TwitterTest, AWrongOrOldPinFailsAndKeepsTheRequestTokenForAnother)
{
    std::string first = RequestToken();
    ASSERT_FALSE(first.empty());
    std::string firstPin = _standIns->PinFor(first);
    // A PIN the page did not show is refused, and the player stays logged out.
    EXPECT_EQ(SendPin("0000000"), false);
    EXPECT_FALSE(PlayerData::Data().TwitterIsUserLoggedIn());
    // A new request token replaces the kept one: the first PIN no longer works.
    std::string second = RequestToken();
    ASSERT_NE(second, first);
    EXPECT_EQ(SendPin(firstPin), false);
    // No new request token was asked for after the failed attempt, so success here proves that a
    // wrong PIN does not use up the kept token.
    EXPECT_EQ(SendPin(_standIns->PinFor(second)), true);
}

TEST_F(TwitterTest, EveryFaultOfTheNetworkFailsTheStepItHits)
{
    for (const char* mode : { "status401", "status500", "missing-fields", "long-value", "refused" }) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(_standIns->SetFault("social", mode));
        // An empty token alone could also mean silence, but RequestToken() fails the test when no
        // result is reported, so each mode must end in an answer.
        EXPECT_EQ(RequestToken(), "");
        ASSERT_TRUE(_standIns->SetFault("social", "ok"));
    }
    // An access-token reply missing the screen name stores nothing.
    std::string token = RequestToken();
    ASSERT_FALSE(token.empty());
    std::string pin = _standIns->PinFor(token);
    ASSERT_TRUE(_standIns->SetFault("social", "missing-fields"));
    EXPECT_EQ(SendPin(pin), false);
    EXPECT_FALSE(PlayerData::Data().TwitterHasUserAuthorized());
    ASSERT_TRUE(_standIns->SetFault("social", "ok"));
    // Follows and posts need a linked account; without one they would fail for that reason and the
    // faults below would prove nothing.
    ASSERT_TRUE(Link()) << _log;
    for (const char* mode : { "error-body", "long-value", "status500", "refused" }) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(_standIns->SetFault("social", mode));
        EXPECT_EQ(Follow(Twitter::User::Orrimark), false);
        EXPECT_EQ(Post("hello"), false);
    }
    // The network's own error text must reach the log, so that a failure can be told from a plain
    // lost connection.
    EXPECT_NE(_log.find("[Twitter] FollowUser - failed. Rate limit exceeded"), std::string::npos) << _log;
}

// A screen name of megabytes, under what a reply may be, is saved as the next load reads it: held to
// a name's characters, cut between two of them, with nothing for the load to repair and set aside.
TEST_F(TwitterTest, AScreenNameOfMegabytesIsSavedAsTheNextLoadReadsIt)
{
    // `piece` is the text that the long name repeats. The Arabic letters take two bytes each in
    // UTF-8, so a cut made by counting bytes could fall inside a letter.
    const std::pair<const char*, std::string_view> modes[] = {
        { "long-name", "standin_player" },
        { "long-arabic-name", "\xD8\xB2\xD9\x88\xD9\x81 \xD8\xB2\xD9\x88\xD9\x81 " },
    };
    engine::Preferences& prefs = engine::Platform::Prefs();
    for (auto [mode, piece] : modes) {
        SCOPED_TRACE(mode);
        // Starts every mode from a fresh player, so the name of the previous mode cannot pass for
        // the new one.
        PlayerData::Reset();
        ASSERT_TRUE(_standIns->SetFault("social", mode));
        const bool linked = Link();
        // Put back before the result is asserted, as a failed ASSERT leaves the test and the next
        // one would find the fault still on.
        ASSERT_TRUE(_standIns->SetFault("social", "ok"));
        ASSERT_TRUE(linked);
        const std::string stored = prefs.GetString(PlayerData::KEY).value_or("{}");
        EXPECT_LT(stored.size(), 64u * 1024) << "the save is not written with the name whole";
        const std::string saved = nlohmann::json::parse(stored)["_twitterData"]["_screenName"];
        EXPECT_EQ(saved, PlayerData::Data().TwitterScreenName());
        // The name is saved in its form-encoded state and has to be decoded before its characters
        // can be counted.
        const std::string name = engine::HttpClient::UrlDecode(saved);
        EXPECT_TRUE(engine::Utf8::IsValid(name));
        // Counted in characters and not in bytes: the Arabic name takes up more bytes than the
        // plain one for the same number of characters.
        EXPECT_EQ(engine::Utf8::Length(name), SaveText::MAX_NAME_CHARACTERS);
        std::string whole;
        // Repeats the piece until it is at least as long as the saved name, which must then be its
        // beginning.
        while (whole.size() < name.size())
            whole += piece;
        EXPECT_TRUE(whole.starts_with(name)) << "the name's start";

        // Drops the player from memory, so that the next Data() has to read the save. The log
        // capture starts right after it and sees the messages of that load.
        PlayerData::Unload();
        engine::LogCapture log;
        EXPECT_EQ(PlayerData::Data().TwitterScreenName(), saved) << "loaded as saved";
        EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "repaired while loading"));
        EXPECT_FALSE(prefs.HasKey(PlayerData::UNREADABLE_BACKUP_KEY)) << "nothing set aside";
    }
}

TEST_F(TwitterTest, ASlowNetworkIsGivenUpAtTheTimeOut)
{
    ASSERT_TRUE(_standIns->SetFault("social", "slow"));
    auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(RequestToken(), "");
    // The suite starts its program with slow replies of 12 seconds. Ending sooner shows that the
    // client gave up by itself and did not just receive the late reply.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(12));
    ASSERT_TRUE(_standIns->SetFault("social", "ok"));
}

TEST_F(TwitterTest, RefusesWhatNeedsNoRequest)
{
    // Too long, or empty without an image: no request at all.
    EXPECT_EQ(Post(std::string(141, 'x')), false);
    // Expecting false rather than no value matters: a refused post still answers its caller, so
    // the screen that waits for it can go on.
    EXPECT_EQ(Post(""), false);
    EXPECT_NE(_log.find("PostTweet - text[] is empty or too long."), std::string::npos);
    // Following nobody answers nothing.
    EXPECT_EQ(Follow(Twitter::User::None), std::nullopt);
    // Without a request token of this run, a PIN sends nothing.
    EXPECT_EQ(SendPin("1234567", std::chrono::milliseconds(500)), std::nullopt);
    // SetUp emptied the record, so an empty one here proves that none of the calls above reached
    // the network. The follow below does send a request and therefore has to come after this
    // check.
    EXPECT_EQ(_standIns->TakeRequests(), "");
    // Without a linked account the network refuses.
    EXPECT_EQ(Follow(Twitter::User::Brackle), false);
}

TEST_F(TwitterTest, AnAccountWithoutAnIdFallsBackToTheStudio)
{
    // 77 is no known account, hence the cast. It must give Brackle's ID and a log entry rather
    // than an empty ID.
    EXPECT_EQ(Twitter::Twitter::GetUserID(static_cast<Twitter::User>(77)), _settings.socialUserIds.at("Brackle"));
    EXPECT_NE(_log.find("[Twitter] No UserID found for user 77"), std::string::npos);
    EXPECT_EQ(Twitter::Twitter::GetUserID(Twitter::User::Oskel), _settings.socialUserIds.at("Oskel"));
}

// A credential store that keeps nothing.
class FailingStore final : public engine::CredentialStore {
public:
    // Store() reports failure while Read() finds nothing, so the client cannot mistake a token
    // left from earlier for one it has just written.
    std::optional<std::string> Read(std::string_view) override { return std::nullopt; }
    bool Store(std::string_view, std::string_view) override { return false; }
    bool Remove(std::string_view) override { return true; }
};

TEST_F(TwitterTest, AFailedCredentialWriteFailsTheLink)
{
    // Replaced after SetUp has run and before the sign-in, so the network steps succeed and the
    // write of the token is what fails. The account must then stay unlinked, not half stored.
    engine::PlatformServices::Current().UseCredentials(std::make_unique<FailingStore>());
    EXPECT_FALSE(Link());
    EXPECT_FALSE(PlayerData::Data().TwitterHasUserAuthorized());
}

// The client against a scripted network that answers the sign-in with the screen name given.
class ScriptedSignInTest : public ServicesTestEnvironment {
protected:
    void SetUp() override
    {
        ServicesTestEnvironment::SetUp();
        ServiceSettings settings;
        settings.socialConsumerKey = "key";
        settings.socialConsumerSecret = "secret";
        ServiceSettings::Set(settings);
        auto http = std::make_unique<engine::FakeHttpClient>();
        // The responder reads `_screenName` at the time of each request, so one fake client serves
        // several sign-ins with different names.
        http->SetResponder([this](const engine::HttpRequest& request) {
            if (request.url.ends_with("/oauth/request_token"))
                return engine::FakeHttpClient::Answer { .text = "oauth_token=request&oauth_token_secret=rs&oauth_callback_confirmed=true" };
            // Answers any other address, which in these tests is the access-token step. The name
            // is appended as it is, so a test has to pass it already form-encoded.
            return engine::FakeHttpClient::Answer { .text = "oauth_token=user&oauth_token_secret=us&user_id=7&screen_name=" + _screenName };
        });
        engine::PlatformServices::Current().UseHttp(std::move(http));
        // Keeps the sign-in from opening a real browser for the authorisation page.
        engine::UrlOpener::Use(std::make_unique<engine::RecordingUrlOpener>());
        PlayerData::Data();
        Twitter::Twitter::CreateOnStartup();
    }

    // Links the account by PIN; whether it linked.
    bool Link(std::string screenName)
    {
        _screenName = std::move(screenName);
        std::optional<bool> requested;
        std::optional<bool> linked;
        engine::Handler<bool> watchRequest([&requested](bool success) { requested = success; });
        engine::Handler<bool> watchLink([&linked](bool success) { linked = success; });
        Twitter::Twitter::OnRequestTokenResult() += watchRequest;
        Twitter::Twitter::OnAccessTokenResult() += watchLink;
        Twitter::Twitter::GetRequestToken();
        // The PIN step needs the request token from this answer; sent earlier, it would bring no
        // result.
        EXPECT_TRUE(RunUntil([&] { return requested.has_value(); }));
        // Any PIN will do, as the scripted network does not look at it.
        Twitter::Twitter::GetAccessTokenWithPIN("1234567");
        EXPECT_TRUE(RunUntil([&] { return linked.has_value(); }));
        // Both handlers write to locals of this call and must be removed before it returns.
        Twitter::Twitter::OnRequestTokenResult() -= watchRequest;
        Twitter::Twitter::OnAccessTokenResult() -= watchLink;
        return linked == true;
    }

    std::string _screenName;
};

// The reply's form encoding is undone once: a name whose decoded text still holds an escape keeps it.
TEST_F(ScriptedSignInTest, TheScreenNameIsDecodedOnceWhenShown)
{
    // "a%2541" decoded once is "a%41"; decoded again it would become "aA". Likewise "100%2525"
    // must stop at "100%25" and not shrink to "100%". The other rows check that blanks, plus signs
    // and accented letters are still decoded.
    const std::pair<const char*, const char*> cases[] = {
        { "a%2541", "@a%41" },
        { "100%2525", "@100%25" },
        { "Zof%20Zof+fan", "@Zof Zof fan" },
        { "%C3%A9t%C3%A9", "@\u00e9t\u00e9" },
    };
    for (auto [sent, shown] : cases) {
        // Each round links over the account of the round before, so the new name also has to
        // replace the old one.
        ASSERT_TRUE(Link(sent)) << sent;
        EXPECT_EQ(PhoneUI::Social::SocialScreenName::Shown(PlayerData::Data().TwitterScreenName(), "Ada"), shown) << sent;
    }
}

} // namespace
