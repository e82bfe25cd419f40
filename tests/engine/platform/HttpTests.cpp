#include "engine/platform/CurlHttpClient.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

using namespace engine;

// A stand-in HTTPS server on 127.0.0.1 with a certificate made for the test.
class HttpTest : public ::testing::Test {
protected:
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
        _server->Get("/table.txt", [](const httplib::Request&, httplib::Response& response) { response.set_content("123045", "text/plain"); });
        _server->Post("/form", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.get_param_value("name") + "|" + request.get_header_value("X-Test"), "text/plain");
        });
        _server->Get("/slow", [](const httplib::Request&, httplib::Response& response) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            response.set_content("late", "text/plain");
        });
        _server->Get("/missing", [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
        _port = _server->bind_to_any_port("127.0.0.1");
        ASSERT_GT(_port, 0);
        _thread = std::thread([this] { _server->listen_after_bind(); });
    }
    void TearDown() override
    {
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
