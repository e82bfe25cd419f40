#include "engine/platform/CurlHttpClient.h"
#include "engine/platform/FakeHttpClient.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <random>
#include <thread>

using namespace engine;

// A stand-in HTTPS server on 127.0.0.1 with a certificate made for the test.
class HttpTest : public ::testing::Test {
protected:
    static constexpr std::size_t BIG_REPLY_BYTES = 100'000;

    void SetUp() override
    {
        _folder = std::filesystem::temp_directory_path() / ("zofzof-http-" + std::to_string(std::random_device {}()));
        std::filesystem::create_directories(_folder);
        _cert = _folder / "cert.pem";
        _key = _folder / "key.pem";
        std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
                              " -addext subjectAltName=IP:127.0.0.1 -keyout '"
            + _key.string() + "' -out '" + _cert.string() + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << "openssl could not make a test certificate";
        _server = std::make_unique<httplib::SSLServer>(_cert.c_str(), _key.c_str());
        ASSERT_TRUE(_server->is_valid());
        _server->Get(
            "/table.txt", [](const httplib::Request&, httplib::Response& response) { response.set_content("123045", "text/plain"); });
        _server->Post("/form", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.get_param_value("name") + "|" + request.get_header_value("X-Test"), "text/plain");
        });
        _server->Get("/slow", [](const httplib::Request&, httplib::Response& response) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            response.set_content("late", "text/plain");
        });
        // Counts the request, then answers once the test lets it (or after ten seconds).
        _server->Get("/held", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(_heldMutex);
            ++_heldAsked;
            _heldChanged.notify_all();
            _heldChanged.wait_for(lock, std::chrono::seconds(10), [this] { return _heldReleased; });
            response.set_content("held", "text/plain");
        });
        _server->Get("/missing", [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
        _server->Get("/big", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(BIG_REPLY_BYTES, 'x'), "text/plain");
        });
        // Without a declared length: the limit has to hold while the body streams in.
        _server->Get("/big-stream", [](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
                const std::string chunk(BIG_REPLY_BYTES / 10, 'x');
                for (int i = 0; i < 10; ++i)
                    sink.write(chunk.data(), chunk.size());
                sink.done();
                return true;
            });
        });
        _port = _server->bind_to_any_port("127.0.0.1");
        ASSERT_GT(_port, 0);
        _thread = std::thread([this] { _server->listen_after_bind(); });
    }
    void TearDown() override
    {
        Release();
        if (_server)
            _server->stop();
        if (_thread.joinable())
            _thread.join();
        std::filesystem::remove_all(_folder);
    }

    std::string Url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(_port) + path; }

    static void Wait(HttpClient& client, const HttpOperation& operation)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!operation.isDone() && std::chrono::steady_clock::now() < deadline) {
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // Waits (up to ten seconds) until the held route has been asked `count` times.
    bool WaitUntilAsked(int count, HttpClient* polled = nullptr)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            {
                std::lock_guard lock(_heldMutex);
                if (_heldAsked >= count)
                    return true;
            }
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            if (polled)
                polled->Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    void Release()
    {
        std::lock_guard lock(_heldMutex);
        _heldReleased = true;
        _heldChanged.notify_all();
    }

    std::mutex _heldMutex;
    std::condition_variable _heldChanged;
    int _heldAsked = 0;
    bool _heldReleased = false;
    std::filesystem::path _folder, _cert, _key;
    std::unique_ptr<httplib::SSLServer> _server;
    std::thread _thread;
    int _port = 0;
};

TEST_F(HttpTest, FetchesOverHttpsWithTheTrustedCertificate)
{
    CurlHttpClient client(_cert);
    auto operation = client.Send({ .url = Url("/table.txt") });
    Wait(client, *operation);
    EXPECT_TRUE(operation->succeeded()) << operation->error();
    EXPECT_EQ(operation->text(), "123045");
}

TEST_F(HttpTest, RefusesAPeerItCannotVerify)
{
    CurlHttpClient client; // the system's certificates do not know the test server
    auto operation = client.Send({ .url = Url("/table.txt") });
    Wait(client, *operation);
    EXPECT_EQ(operation->state(), HttpOperation::State::Failed);
    EXPECT_TRUE(operation->text().empty());
}

TEST_F(HttpTest, PostsFormsWithHeaders)
{
    CurlHttpClient client(_cert);
    HttpRequest request { .method = "POST", .url = Url("/form") };
    request.form = { { "name", "a b&c" } };
    request.headers = { { "X-Test", "yes" } };
    auto operation = client.Send(request);
    Wait(client, *operation);
    EXPECT_EQ(operation->text(), "a b&c|yes");
}

TEST_F(HttpTest, TimeoutsAndErrorStatusesAreNotSuccess)
{
    CurlHttpClient client(_cert);
    auto slow = client.Send({ .url = Url("/slow"), .timeoutSeconds = 0.3f });
    auto missing = client.Send({ .url = Url("/missing") });
    auto unsupported = client.Send({ .url = "file:///etc/passwd" });
    Wait(client, *slow);
    Wait(client, *missing);
    EXPECT_EQ(slow->state(), HttpOperation::State::Failed);
    EXPECT_EQ(missing->status(), 404);
    EXPECT_FALSE(missing->succeeded());
    EXPECT_EQ(unsupported->state(), HttpOperation::State::Failed);
}

// A frame that runs long (a scene's load) does not stop transfers: libcurl's time-out counts wall
// time, so one left unattended for longer than its limit used to fail however fast the server was.
TEST_F(HttpTest, ATransferGoesOnWhileAFrameRunsLongerThanItsTimeout)
{
    Release(); // answered at once
    CurlHttpClient client(_cert);
    auto operation = client.Send({ .url = Url("/held"), .timeoutSeconds = 1 });
    ASSERT_TRUE(WaitUntilAsked(1, &client));
    std::this_thread::sleep_for(std::chrono::milliseconds(1600)); // the long frame, without a poll
    Wait(client, *operation);
    EXPECT_TRUE(operation->succeeded()) << operation->error();
    EXPECT_EQ(operation->text(), "held");
}

// Operations change only inside Poll, on the thread that polls: callers read them between frames
// without locks, and an abort holds whatever the transfer does after it.
TEST_F(HttpTest, OperationsChangeOnlyWhenPolled)
{
    CurlHttpClient client(_cert);
    auto answered = client.Send({ .url = Url("/table.txt") });
    auto aborted = client.Send({ .url = Url("/held") });
    ASSERT_TRUE(WaitUntilAsked(1));
    aborted->Abort();
    client.Poll();
    Release();
    // Long enough for both replies to reach the client.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(answered->state(), HttpOperation::State::Running) << "no poll since the reply came";
    Wait(client, *answered);
    EXPECT_TRUE(answered->succeeded()) << answered->error();
    for (int i = 0; i < 10; ++i)
        client.Poll();
    EXPECT_EQ(aborted->state(), HttpOperation::State::Aborted);
    EXPECT_TRUE(aborted->text().empty());
    // The client goes on serving after an abort.
    auto again = client.Send({ .url = Url("/held") });
    Wait(client, *again);
    EXPECT_EQ(again->text(), "held");
}

// Closing the client (the game quitting) with a transfer in flight does not wait for the transfer;
// its operation fails and outlives the client.
TEST_F(HttpTest, ClosingTheClientEndsATransferInFlight)
{
    auto client = std::make_unique<CurlHttpClient>(_cert);
    auto operation = client->Send({ .url = Url("/held") });
    ASSERT_TRUE(WaitUntilAsked(1, client.get()));
    const auto closing = std::chrono::steady_clock::now();
    client.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - closing, std::chrono::seconds(5)) << "the close waited for the server";
    EXPECT_EQ(operation->state(), HttpOperation::State::Failed);
    EXPECT_EQ(operation->error(), "client closed");
}

TEST_F(HttpTest, PlainHttpIsFetchedOnlyFromTheLoopback)
{
    httplib::Server plain;
    plain.Get("/table.txt", [](const httplib::Request&, httplib::Response& response) { response.set_content("plain", "text/plain"); });
    const int port = plain.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread thread([&] { plain.listen_after_bind(); });
    // The client goes before the server stops, so no kept-alive connection holds the server's stop.
    auto client = std::make_unique<CurlHttpClient>();
    const std::string refused[] = {
        "http://example.com/table.txt",
        "HTTP://example.com/table.txt",
        "http://127.0.0.1@example.com/table.txt",
        "http://127.0.0.1.example.com/table.txt",
        "http://[::2]/table.txt",
        "ftp://127.0.0.1/table.txt",
        "127.0.0.1/table.txt",
        "",
    };
    for (const std::string& url : refused) {
        auto operation = client->Send({ .url = url });
        EXPECT_EQ(operation->state(), HttpOperation::State::Failed) << url << ": refused before anything is sent";
        EXPECT_FALSE(operation->error().empty()) << url;
    }
    for (const std::string host : { "127.0.0.1", "localhost" }) {
        auto operation = client->Send({ .url = "http://" + host + ":" + std::to_string(port) + "/table.txt" });
        Wait(*client, *operation);
        EXPECT_TRUE(operation->succeeded()) << host << ": " << operation->error();
        EXPECT_EQ(operation->text(), "plain") << host;
    }
    client.reset();
    plain.stop();
    thread.join();
}

TEST_F(HttpTest, RepliesOverTheRequestsLimitFail)
{
    CurlHttpClient client(_cert);
    for (const char* path : { "/big", "/big-stream" }) {
        auto whole = client.Send({ .url = Url(path) });
        auto exact = client.Send({ .url = Url(path), .maxReplyBytes = BIG_REPLY_BYTES });
        auto over = client.Send({ .url = Url(path), .maxReplyBytes = BIG_REPLY_BYTES - 1 });
        auto small = client.Send({ .url = Url(path), .maxReplyBytes = 1000 });
        for (const auto* operation : { &whole, &exact, &over, &small })
            Wait(client, **operation);
        EXPECT_TRUE(whole->succeeded()) << path << ": the default limit is far above it";
        EXPECT_EQ(whole->text().size(), BIG_REPLY_BYTES) << path;
        EXPECT_TRUE(exact->succeeded()) << path << ": " << exact->error();
        for (const auto* operation : { &over, &small }) {
            EXPECT_EQ((*operation)->state(), HttpOperation::State::Failed) << path;
            EXPECT_NE((*operation)->error().find("larger than"), std::string::npos) << path << ": " << (*operation)->error();
            EXPECT_TRUE((*operation)->text().empty()) << path;
        }
    }
}

// The test client holds game code to the same rules as the real one.
TEST(FakeHttpClientTest, RefusesWhatTheRealClientRefuses)
{
    FakeHttpClient client;
    client.SetResponder([](const HttpRequest&) { return FakeHttpClient::Answer { true, 200, std::string(2000, 'x'), 0 }; });
    auto plain = client.Send({ .url = "http://example.com/table.txt" });
    EXPECT_EQ(plain->state(), HttpOperation::State::Failed);
    auto small = client.Send({ .url = "https://example.com/table.txt", .maxReplyBytes = 1999 });
    auto enough = client.Send({ .url = "https://example.com/table.txt", .maxReplyBytes = 2000 });
    client.Poll();
    EXPECT_EQ(small->state(), HttpOperation::State::Failed);
    EXPECT_NE(small->error().find("larger than 1999 bytes"), std::string::npos) << small->error();
    EXPECT_TRUE(enough->succeeded());
    EXPECT_EQ(client.Requests().size(), 3u) << "refused requests are recorded too";
}

// A form-encoded text cut to a number of the characters it decodes to ends between two of them: never
// inside an escape, nor between the escapes of one character.
TEST(UrlEncodedPrefixTest, CutsBetweenTheCharactersTheTextDecodesTo)
{
    const struct {
        const char* text;
        std::size_t characters;
        const char* kept;
    } cases[] = {
        { "abc", 5, "abc" },
        { "abcdef", 3, "abc" },
        { "a%41bc", 2, "a%41" }, // one escape, one character
        { "a+b+c", 3, "a+b" },
        { "%D8%B2%D9%88%D9%81", 2, "%D8%B2%D9%88" }, // two escapes, one Arabic letter
        { "%d8%b2%d9%88", 1, "%d8%b2" },
        { "\xD8\xB2\xD9\x88\xD9\x81", 2, "\xD8\xB2\xD9\x88" }, // the same letters unescaped
        { "%F0%9F%90%B1x", 1, "%F0%9F%90%B1" }, // four bytes
        { "%D8\xB2z", 1, "%D8\xB2" }, // escaped and plain bytes of one character
        { "50%zz", 3, "50%" }, // a "%" without its digits is itself
        { "%4", 1, "%" },
        { "%E9t%E9", 2, "%E9t" }, // a broken byte is a character of its own
        { "abc", 0, "" },
        { "", 4, "" },
    };
    for (const auto& c : cases) {
        const std::string_view text = c.text;
        EXPECT_EQ(text.substr(0, HttpClient::UrlEncodedPrefix(text, c.characters)), c.kept) << c.text << " to " << c.characters;
    }
}

TEST(UrlEncodedPrefixTest, ATextOfMegabytesKeepsItsFirstCharacters)
{
    // Three megabytes of escaped Arabic letters, each six bytes, and of escaped spaces.
    for (const char* piece : { "%D8%B2", "%20" }) {
        std::string text;
        while (text.size() < 3'000'000)
            text += piece;
        EXPECT_EQ(HttpClient::UrlEncodedPrefix(text, 64), 64 * std::string_view(piece).size()) << piece;
    }
}
