/*
 * Runs the whole path of a reward code against a local HTTPS server: download, decoding, checking
 * and the grant. The suite's set-up makes a certificate, prepares one good table and several
 * damaged ones, and serves each under its own path from a background thread. A test picks a path
 * with UseTable() and then calls Submit(), which starts the load, runs frames until the code app
 * is ready and tries the code. The good table has to pay out once, and each faulty source has to
 * end in the generic error with no stars granted.
 */
#include "RewardCodeTables.h"
#include "engine/platform/CurlHttpClient.h"
#include "engine/platform/PlatformServices.h"

#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

const char* const GOOD_JSON_CODE = "download";

// The code is valid from 7 to 10 March 2019 and pays 7 stars. SetUp() puts the clock at noon on 8
// March, inside that span.
std::string GoodJson() { return OneCodeTable(GOOD_JSON_CODE, "Mar 7, 2019", "Mar 10, 2019", StarsJson(7)); }

// The table served over HTTPS by a stand-in of the makers' store on 127.0.0.1, with a certificate made
// for the suite; the game's real client fetches it, trusting only that certificate.
class RewardCodeDownloadTest : public RewardCodeEnvironment {
protected:
    // Runs once for each suite, so the derived FaultyStoreTest starts a server of its own in the
    // same static members. That works because the tear-down stops and clears the previous one.
    static void SetUpTestSuite()
    {
        _folder = std::filesystem::temp_directory_path() / ("zofzof-code-server-" + std::to_string(std::random_device {}()));
        std::filesystem::create_directories(_folder);
        _cert = _folder / "cert.pem";
        auto key = _folder / "key.pem";
        // The certificate names the IP address because the client compares it with the host in the
        // URL. The key is left without a passphrase so that the server can load it unattended.
        std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
                              " -addext subjectAltName=IP:127.0.0.1 -keyout '"
            + key.string() + "' -out '" + _cert.string() + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << "openssl could not make a test certificate";

        // Each byte of the encoded table takes three characters. The truncated copy below keeps
        // half the bytes, rounded down to blocks of 16: 336 characters are 112 bytes, half is 56,
        // rounded to 48, which leaves 144 characters.
        std::string good = EncodeTable(GoodJson());
        std::string wrongKey = EncodeTable(GoodJson(), OTHER_KEY_HEX);
        std::string badGroup = good;
        // Overwrites the fourth group of three digits with 999, a number no byte can hold.
        badGroup.replace(9, 3, "999");
        _server = std::make_unique<httplib::SSLServer>(_cert.c_str(), key.c_str());
        ASSERT_TRUE(_server->is_valid());
        // The handler keeps its own copy of the text, as it runs on the server's thread after this
        // function's locals are gone.
        auto serve = [](std::string text) {
            return [text](const httplib::Request&, httplib::Response& response) { response.set_content(text, "text/plain"); };
        };
        _server->Get("/zofzof-rewards/data.txt", serve(good + "\n"));
        _server->Get("/wrong-key/data.txt", serve(wrongKey));
        // Cut after whole cipher blocks, so only the padding and the JSON can tell.
        _server->Get("/truncated/data.txt", serve(good.substr(0, good.size() / 3 / 2 / 16 * 16 * 3)));
        _server->Get("/bad-digits/data.txt", serve(badGroup));
        _server->Get("/slow/data.txt", [good](const httplib::Request&, httplib::Response& response) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1200));
            response.set_content(good, "text/plain");
        });
        // Binding comes before the thread starts, so the port is known when the first test builds
        // its URL. Listening blocks until stop(), hence the separate thread.
        _port = _server->bind_to_any_port("127.0.0.1");
        ASSERT_GT(_port, 0);
        _thread = std::thread([] { _server->listen_after_bind(); });
    }

    static void TearDownTestSuite()
    {
        // The set-up may have ended early, so server and thread are checked first. The server must
        // stop before the join, which would otherwise wait forever, and be destroyed only after
        // it, since the thread still uses it until then.
        if (_server)
            _server->stop();
        if (_thread.joinable())
            _thread.join();
        _server.reset();
        std::filesystem::remove_all(_folder);
    }

    void SetUp() override
    {
        RewardCodeEnvironment::SetUp();
        engine::PlatformServices::Current().UseHttp(std::make_unique<engine::CurlHttpClient>(_cert));
        SetLocalTime(2019, 3, 8, 12, 0, 0);
    }

    void UseTable(const std::string& path, float timeoutSeconds = 5)
    {
        RewardCodeSettings settings = TestCodeSettings("https://127.0.0.1:" + std::to_string(_port) + path);
        settings.timeoutSeconds = timeoutSeconds;
        // The delay is the game's to choose; a short one keeps the suite quick.
        settings.readyDelaySeconds = 0.2f;
        RewardCodeSettings::Set(settings);
    }

    // Submits and runs frames of real time until the code app may try.
    CodeData::Response Submit(const std::string& code)
    {
        // The download takes real time, so each frame is given the time that has really passed.
        // After 10 seconds the loop gives up and the code is tried anyway, so a stuck load shows
        // as a wrong response and not as a hang.
        CodeData::BeginLoad();
        auto last = Clock::now();
        auto deadline = last + std::chrono::seconds(10);
        while (!CodeData::IsReadyToRedeem() && Clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            auto now = Clock::now();
            Frame(std::chrono::duration<float>(now - last).count());
            last = now;
        }
        return CodeData::TryRedeem(code);
    }

    static inline std::filesystem::path _folder;
    static inline std::filesystem::path _cert;
    static inline std::unique_ptr<httplib::SSLServer> _server;
    static inline std::thread _thread;
    static inline int _port = 0;
};

TEST_F(RewardCodeDownloadTest, RedeemsFromTheStoreOnceOnly)
{
    UseTable("/zofzof-rewards/data.txt");
    // The code matches "download" despite its capitals and underscore, and the second attempt is
    // recognised as the same code.
    EXPECT_EQ(Submit("Down_Load"), CodeData::Response::Success);
    EXPECT_EQ(PlayerData::Data().Currency(), 7);
    EXPECT_EQ(Submit("download"), CodeData::Response::Error_AlreadyRedeemed);
    EXPECT_EQ(PlayerData::Data().Currency(), 7);
}

struct FaultyStoreCase {
    // Becomes part of the test's name, so it may hold only letters and digits.
    const char* name;
    const char* path;
    float timeoutSeconds;
};

class FaultyStoreTest : public RewardCodeDownloadTest, public ::testing::WithParamInterface<FaultyStoreCase> { };

TEST_P(FaultyStoreTest, GivesTheGenericErrorAndNoGrant)
{
    UseTable(GetParam().path, GetParam().timeoutSeconds);
    // The slow path answers after 1200 ms, so finishing within 1000 ms proves that the 0.3 s limit
    // ended the request. The measured time includes the 0.2 s ready delay.
    auto started = Clock::now();
    EXPECT_EQ(Submit(GOOD_JSON_CODE), CodeData::Response::Error_Other);
    // A slow store is given up after the time limit, not waited for.
    EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(1000));
    EXPECT_EQ(PlayerData::Data().Currency(), 0);
    // A failed attempt must not mark the code as used, or the player could never redeem it later.
    EXPECT_FALSE(PlayerData::Data().HasCodeBeenRedeemed(GOOD_JSON_CODE));
}

INSTANTIATE_TEST_SUITE_P(RewardCodes, FaultyStoreTest,
    ::testing::Values(FaultyStoreCase { "WrongKey", "/wrong-key/data.txt", 5 }, FaultyStoreCase { "Truncated", "/truncated/data.txt", 5 },
        FaultyStoreCase { "BadDigitGroup", "/bad-digits/data.txt", 5 }, FaultyStoreCase { "Missing", "/missing/data.txt", 5 },
        FaultyStoreCase { "Slow", "/slow/data.txt", 0.3f }),
    [](const ::testing::TestParamInfo<FaultyStoreCase>& info) { return std::string(info.param.name); });

TEST_F(RewardCodeDownloadTest, RefusesAStoreItCannotVerify)
{
    UseTable("/zofzof-rewards/data.txt");
    // Replaces the client from SetUp(). The table itself is good, so the refusal can come only
    // from the self-signed certificate, which the system's list doesn't hold.
    engine::PlatformServices::Current().UseHttp(std::make_unique<engine::CurlHttpClient>()); // the system's certificates only
    EXPECT_EQ(Submit(GOOD_JSON_CODE), CodeData::Response::Error_Other);
    EXPECT_EQ(PlayerData::Data().Currency(), 0);
}

} // namespace
