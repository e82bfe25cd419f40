/*
 * Runs three HTTPS servers on this machine that answer as the game's consent, reward-code and
 * social services, each in a mode that can be switched to a fault while it runs. Start makes the
 * certificates, sets the modes and starts one listening thread per service; the handlers look up
 * the mode at each request, and the control routes change it through SetFault. Social requests are
 * logged, then answered with a fault or checked by CheckOAuth against the tokens issued so far.
 * Modes, tokens, nonces and the log are shared between server threads under _mutex, and _stopping
 * wakes replies that are being held back.
 */
#include "StandInServices.h"

#include "OAuthCheck.h"
#include "TestAuthority.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <regex>

namespace {

// Allowed on either side of this machine's clock, the limits included: at time 1000, stamps from
// 700 to 1300 pass.
constexpr long TIMESTAMP_WINDOW_SECONDS = 300;
constexpr const char* SCREEN_NAME = "standin_player";
constexpr const char* USER_ID = "4242424242";

// The account ids the game's settings name; the stand-in follows any numeric id.
const std::pair<const char*, const char*> USER_IDS[] = {
    { "Brackle", "1000000001" },
    { "Quillo", "1000000002" },
    { "Varnet", "1000000003" },
    { "Oskel", "1000000004" },
    { "ZofZof", "1000000005" },
    { "Orrimark", "1000000006" },
};

// The account's screen name as the reply carries it, form-encoded: the long ones are of three
// megabytes, under what a reply may be, one of Latin letters and one of Arabic words.
std::string ScreenName(const std::string& mode)
{
    std::string_view piece;
    if (mode == "long-name")
        piece = "standin_player";
    else if (mode == "long-arabic-name")
        piece = "%D8%B2%D9%88%D9%81+%D8%B2%D9%88%D9%81+"; // "زوف زوف "
    else
        return SCREEN_NAME;
    // Whole pieces are added until this length is reached, so no percent escape is cut in two.
    // With the 14-byte Latin name that takes 214286 pieces, 3000004 bytes, which is why the
    // reserve has room for one piece more.
    constexpr std::size_t LONG_NAME_BYTES = 3 * 1000 * 1000;
    std::string name;
    name.reserve(LONG_NAME_BYTES + piece.size());
    while (name.size() < LONG_NAME_BYTES)
        name += piece;
    return name;
}

// The modes each service accepts. The first of a list is the one Start gives the service unless a
// fault is configured, so the order matters there. "refused" is no reply at all: it means that the
// server is stopped.
const std::map<StandInServices::Service, std::vector<std::string>>& Modes()
{
    using Service = StandInServices::Service;
    static const std::map<Service, std::vector<std::string>> modes {
        { Service::Consent, { "applicable", "not-applicable", "status500", "no-field", "not-json", "slow", "refused" } },
        { Service::Codes, { "ok", "missing", "empty", "bad-length", "wrong-key", "status500", "slow", "refused" } },
        { Service::Social,
            { "ok", "status401", "status500", "missing-fields", "error-body", "long-value", "long-name", "long-arabic-name", "slow",
                "refused" } },
    };
    return modes;
}

// Gives two digits for each byte asked for: 16 bytes make a text of 32.
std::string RandomHex(std::size_t bytes)
{
    std::vector<unsigned char> data(bytes);
    RAND_bytes(data.data(), static_cast<int>(data.size()));
    static const char* const HEX = "0123456789abcdef";
    std::string out;
    for (unsigned char c : data) {
        out += HEX[c >> 4];
        out += HEX[c & 15];
    }
    return out;
}

// The remainder is 0 to 8999999, so the PIN runs from 1000000 to 9999999: seven digits with no
// leading zero, and never an empty text. The bytes 0, 0, 0, 5 give 1000005.
std::string RandomPin()
{
    unsigned char data[4];
    RAND_bytes(data, sizeof data);
    unsigned value = (unsigned(data[0]) << 24 | unsigned(data[1]) << 16 | unsigned(data[2]) << 8 | data[3]) % 9000000 + 1000000;
    return std::to_string(value);
}

// A single digit left over at the end is ignored, and a pair such as "zz" makes std::stoi throw.
// The lengths are checked where the bytes are used, in EncipheredTable.
std::vector<unsigned char> FromHex(const std::string& hex)
{
    std::vector<unsigned char> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

void Reply(httplib::Response& response, int status, const std::string& body, const char* type = "text/plain")
{
    response.status = status;
    response.set_content(body, type);
}

} // namespace

// One service's server with the thread that runs its listening loop. The thread uses the server
// through a bare pointer, so it has to be joined before the server is destroyed; StopServer keeps
// that order.
struct StandInServices::Endpoint {
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    // Stays set when the server is stopped, so that a service coming back from "refused" can
    // listen at the address clients already know.
    int port = 0;
};

StandInServices::StandInServices() = default;

// Destroying a std::thread that is still joinable ends the program, so the servers have to be
// stopped and joined before the members go.
StandInServices::~StandInServices() { Stop(); }

// These names are the ones that configured faults and the control route use to pick a service.
const char* StandInServices::ServiceName(Service service)
{
    switch (service) {
    case Service::Consent: return "consent";
    case Service::Codes: return "codes";
    case Service::Social: return "social";
    }
    return "";
}

bool StandInServices::IsMode(Service service, const std::string& mode)
{
    const auto& modes = Modes().at(service);
    return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

// Returns an empty string on success and otherwise the message. A failure part of the way through
// leaves the services already started listening until Stop. The loops turn 0 to SERVICE_COUNT - 1
// into services, and the same numbers index _endpoints.
std::string StandInServices::Start(Config config)
{
    _config = std::move(config);
    std::string error;
    TestAuthority authority = TestAuthority::Make(_config.folder, error);
    if (!error.empty())
        return error;
    _tlsCertificate = authority.serverCertificate.string();
    _tlsKey = authority.serverKey.string();
    _caFile = authority.caCertificate.string();
    for (int i = 0; i < SERVICE_COUNT; ++i)
        _modes[static_cast<Service>(i)] = Modes().at(static_cast<Service>(i)).front();
    for (const auto& [name, mode] : _config.faults) {
        // Set before the servers start, so a refused service never listens.
        bool known = false;
        for (int i = 0; i < SERVICE_COUNT; ++i) {
            auto service = static_cast<Service>(i);
            if (name == ServiceName(service) && IsMode(service, mode)) {
                _modes[service] = mode;
                known = true;
            }
        }
        // A wrong service name and a mode that belongs to another service both end here:
        // "consent=wrong-key" is refused, although codes has that mode.
        if (!known)
            return "unknown fault " + name + "=" + mode;
    }
    for (int i = 0; i < SERVICE_COUNT; ++i) {
        auto service = static_cast<Service>(i);
        _endpoints[static_cast<std::size_t>(i)] = std::make_unique<Endpoint>();
        // A refused service still gets a port of its own, so the settings file can name it.
        std::string started = StartServer(service, 0);
        if (!started.empty())
            return started;
        if (_modes[service] == "refused")
            StopServer(service);
    }
    return {};
}

// Port 0 asks for any free port and stores it. Any other number must be the one already in the
// endpoint, as SetFault passes it, because a successful bind to a given port does not store it
// again.
std::string StandInServices::StartServer(Service service, int port)
{
    Endpoint& endpoint = *_endpoints[static_cast<std::size_t>(service)];
    endpoint.server = std::make_unique<httplib::SSLServer>(_tlsCertificate.c_str(), _tlsKey.c_str());
    if (!endpoint.server->is_valid())
        return "the TLS server could not load its certificate";
    endpoint.server->set_read_timeout(5);
    endpoint.server->set_write_timeout(5);
    // Every reply closes its connection. A connection a client keeps open between requests would
    // hold a switch to refused, which stops the server, until the connection's keep-alive time ran
    // out; and until then it would still be answered.
    endpoint.server->set_keep_alive_max_count(1);
    // The routes are in place before the listening thread starts, so no request can meet a server
    // that lacks them.
    Route(service, *endpoint.server);
    RouteControl(service, *endpoint.server);
    if (port == 0)
        endpoint.port = endpoint.server->bind_to_any_port("127.0.0.1");
    else if (!endpoint.server->bind_to_port("127.0.0.1", port))
        endpoint.port = -1;
    if (endpoint.port <= 0)
        return std::string("could not listen for the ") + ServiceName(service) + " stand-in";
    // The thread gets the server's address and not the endpoint, so it never reads the unique_ptr
    // that StopServer resets.
    httplib::SSLServer* server = endpoint.server.get();
    endpoint.thread = std::thread([server] { server->listen_after_bind(); });
    // A stop before the loop runs would be lost and leave it listening for ever.
    while (!server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return {};
}

// The order is fixed: stop ends the listening loop, join waits for the thread to leave it, and
// only then is the server destroyed. Called again afterwards, it finds no server and no thread and
// does nothing.
void StandInServices::StopServer(Service service)
{
    Endpoint& endpoint = *_endpoints[static_cast<std::size_t>(service)];
    if (endpoint.server)
        endpoint.server->stop();
    if (endpoint.thread.joinable())
        endpoint.thread.join();
    endpoint.server.reset();
}

// Held-back replies are woken before any server is stopped; otherwise a join could wait for a
// handler until slowSeconds had passed. The flag is set under the lock so that a handler about to
// wait cannot miss it.
void StandInServices::Stop()
{
    {
        std::lock_guard lock(_mutex);
        _stopped = true;
    }
    _stopping.notify_all();
    // An endpoint is null when Start failed before reaching it, or was not called.
    for (int i = 0; i < SERVICE_COUNT; ++i)
        if (_endpoints[static_cast<std::size_t>(i)])
            StopServer(static_cast<Service>(i));
}

// Needs an endpoint that Start has created; there is no check for null. The number is also given
// while the service is refused.
int StandInServices::Port(Service service) const { return _endpoints[static_cast<std::size_t>(service)]->port; }

std::string StandInServices::CaFile() const { return _caFile; }

// Returns an empty string when the switch is made, otherwise the message. The argument via is the
// service whose handler is asking, if one is: "codes" set to "refused" through the consent server
// is stopped before the answer, but asked through its own server it is stopped from another
// thread.
std::string StandInServices::SetFault(const std::string& name, const std::string& mode, std::optional<Service> via)
{
    for (int i = 0; i < SERVICE_COUNT; ++i) {
        auto service = static_cast<Service>(i);
        if (name != ServiceName(service))
            continue;
        if (!IsMode(service, mode))
            return "unknown mode " + mode + " for " + name;
        std::string previous;
        {
            // The old mode is read and replaced under one lock, so of two switches made at once
            // the second sees what the first one set.
            std::lock_guard lock(_mutex);
            previous = _modes[service];
            _modes[service] = mode;
        }
        // A slow reply held back goes on in the new mode.
        _stopping.notify_all();
        // Stopping a server from one of its own handlers would wait for itself: that switch runs apart;
        // asked through another stand-in, it is done when the answer comes.
        if (mode == "refused" && previous != "refused") {
            if (via == service)
                std::thread([this, service] { StopServer(service); }).detach();
            else
                StopServer(service);
        } else if (mode != "refused" && previous == "refused")
            return StartServer(service, Port(service));
        return {};
    }
    return "unknown service " + name;
}

// Returns a copy taken under the lock. A handler keeps it in a local variable, so that one reply
// follows one mode even when a switch comes in between. It must not be called with _mutex held,
// since it locks it itself.
std::string StandInServices::Mode(Service service)
{
    std::lock_guard lock(_mutex);
    return _modes[service];
}

// Holds the reply back until slowSeconds have passed, Stop is called or the mode is changed. In
// the first two cases the mode is still "slow" and the caller gets afterTheWait; in the third it
// gets the new mode. The wait releases _mutex, so other requests and the switch itself can go on
// meanwhile.
std::string StandInServices::WaitSlowly(Service service, const std::string& afterTheWait)
{
    std::unique_lock lock(_mutex);
    _stopping.wait_for(
        lock, std::chrono::duration<double>(_config.slowSeconds), [this, service] { return _stopped || _modes[service] != "slow"; });
    return _modes[service] == "slow" ? afterTheWait : _modes[service];
}

// To be called after Start, which sets the certificate path and the ports. The key and vector are
// the same hex texts that EncipheredTable uses, so a client that reads these settings can decipher
// the table.
std::string StandInServices::ServicesFileText() const
{
    std::string text = "# Written by tools/stand-in-services: the game's services on this machine's stand-ins.\n";
    text += "ca_file = " + _caFile + "\n";
    text += "consent_host = " + Host(Service::Consent) + "\n";
    text += "publisher_web_host = " + Host(Service::Consent) + "\n";
    text += "reward_codes_url = https://" + Host(Service::Codes) + "/zofzof-rewards/data.txt\n";
    text += "reward_codes_key = " + _config.codesKeyHex + "\n";
    text += "reward_codes_iv = " + _config.codesIvHex + "\n";
    text += "social_api_host = " + Host(Service::Social) + "\n";
    text += "social_consumer_key = " + _config.consumerKey + "\n";
    text += "social_consumer_secret = " + _config.consumerSecret + "\n";
    // Gives lines such as "social_user_Brackle = 1000000001".
    for (const auto& [user, id] : USER_IDS)
        text += std::string("social_user_") + user + " = " + id + "\n";
    return text;
}

void StandInServices::RouteControl(Service service, httplib::SSLServer& server)
{
    // Passes its own service along, which lets SetFault see when a server is asked to stop itself.
    server.Post("/_stand-in/fault", [this, service](const httplib::Request& request, httplib::Response& response) {
        std::string error = SetFault(request.get_param_value("service"), request.get_param_value("mode"), service);
        Reply(response, error.empty() ? 200 : 400, error.empty() ? "ok" : error);
    });
    server.Get("/_stand-in/requests", [this](const httplib::Request&, httplib::Response& response) {
        std::lock_guard lock(_mutex);
        std::string text;
        for (const std::string& entry : _requests)
            text += entry + "\n----\n";
        Reply(response, 200, text);
    });
    server.Post("/_stand-in/reset", [this](const httplib::Request&, httplib::Response& response) {
        std::lock_guard lock(_mutex);
        // Clears the log alone: tokens already issued stay valid, and nonces already seen stay
        // used.
        _requests.clear();
        Reply(response, 200, "ok");
    });
}

void StandInServices::Route(Service service, httplib::SSLServer& server)
{
    switch (service) {
    case Service::Consent:
        server.Get("/isgdpr", [this](const httplib::Request&, httplib::Response& response) {
            // The mode is looked up at each request and not when the route is set up, so a switch
            // takes effect without a restart.
            std::string mode = Mode(Service::Consent);
            if (mode == "slow")
                mode = WaitSlowly(Service::Consent, "applicable");
            if (mode == "applicable")
                Reply(response, 200, R"({"isgdpr":true})", "application/json");
            else if (mode == "not-applicable")
                Reply(response, 200, R"({"isgdpr":false})", "application/json");
            else if (mode == "status500")
                Reply(response, 500, "internal error");
            else if (mode == "no-field")
                Reply(response, 200, R"({"country":"XX"})", "application/json");
            else
                Reply(response, 200, "<html>not json</html>", "text/html");
        });
        server.Get("/privacy-policy", [](const httplib::Request&, httplib::Response& response) {
            Reply(response, 200, "<html><body><h1>Privacy policy</h1><p>The stand-in publisher keeps nothing.</p></body></html>",
                "text/html");
        });
        break;
    case Service::Codes:
        server.Get("/zofzof-rewards/data.txt", [this](const httplib::Request&, httplib::Response& response) {
            std::string mode = Mode(Service::Codes);
            if (mode == "slow")
                mode = WaitSlowly(Service::Codes, "ok");
            if (mode == "ok")
                Reply(response, 200, EncipheredTable(false) + "\n");
            else if (mode == "missing")
                Reply(response, 404, "not found");
            else if (mode == "empty")
                Reply(response, 200, "");
            else if (mode == "bad-length")
                Reply(response, 200, EncipheredTable(false).substr(0, 3 * 16 + 2));
            else if (mode == "wrong-key")
                Reply(response, 200, EncipheredTable(true));
            else
                Reply(response, 500, "internal error");
        });
        break;
    case Service::Social: RouteSocial(server); break;
    }
}

// Enciphers the configured table with AES-256-CBC and writes each byte as three decimal digits, 7
// as "007". A key or vector of the wrong length, or a failing cipher call, gives an empty text.
std::string StandInServices::EncipheredTable(bool wrongKey) const
{
    std::vector<unsigned char> key = FromHex(_config.codesKeyHex);
    std::vector<unsigned char> iv = FromHex(_config.codesIvHex);
    // Changes each byte of the key but not its length, so enciphering still succeeds and the
    // reader meets the error only when it deciphers.
    if (wrongKey)
        for (unsigned char& byte : key)
            byte = static_cast<unsigned char>(byte ^ 0x5a);
    const std::string& plain = _config.codesTableJson;
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    // Padding adds at most 16 bytes, so this is more than the result needs; the resize below cuts
    // it to the length written.
    std::vector<unsigned char> out(plain.size() + 32);
    int written = 0;
    int last = 0;
    // The lengths are tested first, and && stops there, because the cipher reads 32 and 16 bytes
    // through the bare pointers.
    bool ok = key.size() == 32 && iv.size() == 16 && EVP_EncryptInit_ex(context, EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) == 1
        && EVP_EncryptUpdate(
               context, out.data(), &written, reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size()))
            == 1
        && EVP_EncryptFinal_ex(context, out.data() + written, &last) == 1;
    EVP_CIPHER_CTX_free(context);
    if (!ok)
        return {};
    out.resize(static_cast<std::size_t>(written + last));
    std::string text;
    char digits[4];
    for (unsigned char byte : out) {
        std::snprintf(digits, sizeof digits, "%03u", byte);
        text += digits;
    }
    return text;
}

// The social POST handlers call this before anything else, so requests that are then refused or
// answered with a fault are in the log too. The entry is put together before the lock is taken,
// which keeps the lock short.
void StandInServices::Record(const httplib::Request& request)
{
    std::string entry = request.method + " " + request.path + "\n";
    for (const auto& [name, value] : request.headers)
        entry += name + ": " + value + "\n";
    entry += "\n" + request.body;
    std::lock_guard lock(_mutex);
    _requests.push_back(std::move(entry));
}

// Returns 0 when the request passes, otherwise the HTTP status to refuse it with, and the text in
// reason. The header's parameters are left in oauth for the handler. A request without a token
// passes when it is signed with the consumer secret alone, so handlers that need a user must test
// for the token themselves.
int StandInServices::CheckOAuth(
    const httplib::Request& request, const std::string& path, std::map<std::string, std::string>& oauth, std::string& reason)
{
    // Before "::" only namespaces and types are looked up, so this finds the namespace although
    // the argument has the same name.
    auto header = oauth::ParseAuthorization(request.get_header_value("Authorization"));
    if (!header) {
        reason = "no OAuth authorization header";
        return 400;
    }
    oauth::Parameters signedParameters;
    std::string signature;
    // The signature cannot be part of what it signs, so it is kept out of the list. When a name is
    // repeated, the list keeps every pair and the map only the last.
    for (const auto& [name, value] : *header) {
        if (name == "oauth_signature")
            signature = value;
        else
            signedParameters.emplace_back(name, value);
        oauth[name] = value;
    }
    // Query and form fields are signed too; a body that is no form (a lone zero byte) carries none.
    for (const auto& [name, value] : request.params)
        if (!name.empty() && name.find('\0') == std::string::npos)
            signedParameters.emplace_back(name, value);

    // Secrets never travel, named or as values.
    for (const auto& [name, value] : signedParameters)
        if (name == "oauth_consumer_secret" || name == "oauth_token_secret") {
            reason = "a secret was sent: " + name;
            return 400;
        }
    std::string wire = request.body;
    for (const auto& [name, value] : request.headers)
        wire += name + ":" + value + "\n";
    // An empty secret is skipped because a search for an empty text finds it in any request.
    if (!_config.consumerSecret.empty() && wire.find(_config.consumerSecret) != std::string::npos) {
        reason = "the consumer secret was sent";
        return 400;
    }

    // A parameter that was not sent reads as an empty text through [], so here and below a missing
    // one is refused in the same way as a wrong one.
    if (oauth["oauth_consumer_key"] != _config.consumerKey) {
        reason = "unknown consumer key";
        return 401;
    }
    if (oauth["oauth_version"] != "1.0" || oauth["oauth_signature_method"] != "HMAC-SHA1") {
        reason = "unsupported OAuth version or signature method";
        return 400;
    }
    long timestamp = 0;
    // std::stol throws both when there is no number and when it is too large for a long.
    try {
        timestamp = std::stol(oauth["oauth_timestamp"]);
    } catch (const std::exception&) {
        reason = "no timestamp";
        return 401;
    }
    long now = static_cast<long>(std::time(nullptr));
    if (timestamp < now - TIMESTAMP_WINDOW_SECONDS || timestamp > now + TIMESTAMP_WINDOW_SECONDS) {
        reason = "timestamp out of bounds";
        return 401;
    }
    std::string tokenSecret;
    // The reference stays valid while the lookups below add entries to the map, since a std::map
    // does not move its elements.
    const std::string& token = oauth["oauth_token"];
    {
        std::lock_guard lock(_mutex);
        // The nonce counts together with its timestamp, so the same nonce with another timestamp
        // is new. insert tests and stores in one step under the lock, so of two equal requests
        // arriving together only one passes. A pair is used up here even when a later check fails.
        std::string nonce = oauth["oauth_nonce"] + "|" + oauth["oauth_timestamp"];
        if (oauth["oauth_nonce"].empty() || !_nonces.insert(nonce).second) {
            reason = "nonce used before";
            return 401;
        }
        if (!token.empty()) {
            // Each kind of token has its place: a request token is good only for the exchange at
            // /oauth/access_token, an access token only for the other paths. With no token the
            // secret stays empty, as in the first step of the sign-in.
            if (auto found = _requestTokens.find(token); found != _requestTokens.end() && path == "/oauth/access_token")
                tokenSecret = found->second.secret;
            else if (auto access = _accessTokens.find(token); access != _accessTokens.end() && path != "/oauth/access_token")
                tokenSecret = access->second;
            else {
                reason = "invalid or expired token";
                return 401;
            }
        }
    }
    int port = Port(Service::Social);
    std::string baseUrl = "https://127.0.0.1:" + std::to_string(port) + path;
    if (oauth::Signature(request.method, baseUrl, signedParameters, _config.consumerSecret, tokenSecret) != signature) {
        reason = "could not authenticate you (signature)";
        return 401;
    }
    return 0;
}

void StandInServices::RouteSocial(httplib::SSLServer& server)
{
    // A faithful network's error reply, as a status or as a body.
    auto fault = [this](httplib::Response& response) {
        std::string mode = Mode(Service::Social);
        if (mode == "slow")
            mode = WaitSlowly(Service::Social, "ok");
        if (mode == "status401") {
            Reply(response, 401, R"({"errors":[{"code":32,"message":"Could not authenticate you."}]})", "application/json");
            return true;
        }
        if (mode == "status500") {
            Reply(response, 500, "internal error");
            return true;
        }
        if (mode == "error-body") {
            Reply(response, 200, "<?xml version=\"1.0\"?><hash><error>Rate limit exceeded</error></hash>", "application/xml");
            return true;
        }
        if (mode == "long-value") {
            // A token and an error of a quarter mebibyte each, past what a recursive matcher's stack
            // holds; no secret, so that every step fails.
            const std::string value(256 * 1024, 'x');
            Reply(response, 200, "oauth_token=" + value + "&<error>" + value + "</error>");
            return true;
        }
        return false;
    };
    // The reason goes into the JSON as it stands, so it must hold no quotes or backslashes.
    auto refuse = [](httplib::Response& response, int status, const std::string& reason) {
        Reply(response, status, R"({"errors":[{"code":32,"message":")" + reason + R"("}]})", "application/json");
    };
    // Captures nothing, so it can be a plain function pointer and gets the object as its argument.
    bool (*missingFields)(StandInServices&) = [](StandInServices& self) { return self.Mode(Service::Social) == "missing-fields"; };

    // The helpers are captured by copy because the handler runs long after RouteSocial has
    // returned; references to its local variables would be dangling by then.
    server.Post("/oauth/request_token", [=, this](const httplib::Request& request, httplib::Response& response) {
        Record(request);
        if (fault(response))
            return;
        std::map<std::string, std::string> oauth;
        std::string reason;
        if (int status = CheckOAuth(request, "/oauth/request_token", oauth, reason)) {
            refuse(response, status, reason);
            return;
        }
        // Read from the query or form fields, not from the authorization header.
        if (request.get_param_value("oauth_callback") != "oob") {
            refuse(response, 400, "this app may only use the PIN flow (oauth_callback=oob)");
            return;
        }
        std::string token = RandomHex(16);
        RequestToken issued { RandomHex(20), RandomPin() };
        // Copied for the reply, because the record is moved into the map before the reply is
        // written.
        std::string secret = issued.secret;
        {
            std::lock_guard lock(_mutex);
            _requestTokens[token] = std::move(issued);
        }
        if (missingFields(*this))
            Reply(response, 200, "oauth_token=" + token + "&oauth_callback_confirmed=true");
        else
            Reply(response, 200, "oauth_token=" + token + "&oauth_token_secret=" + secret + "&oauth_callback_confirmed=true");
    });
    // Stands for the page the user opens in a browser, so it asks for no signature, gives no fault
    // and is not logged.
    server.Get("/oauth/authenticate", [this](const httplib::Request& request, httplib::Response& response) {
        std::string token = request.get_param_value("oauth_token");
        std::string pin;
        {
            std::lock_guard lock(_mutex);
            if (auto found = _requestTokens.find(token); found != _requestTokens.end())
                pin = found->second.pin;
        }
        // An issued token always has a PIN, so an empty one means that the token is unknown or has
        // already been exchanged.
        if (pin.empty()) {
            Reply(response, 404, "<html><body><p>This page is no longer valid.</p></body></html>", "text/html");
            return;
        }
        Reply(response, 200,
            "<html><body><p>Authorise the stand-in app to use your account, then enter this PIN in the game:</p>"
            "<p><code id=\"oauth_pin\">"
                + pin + "</code></p></body></html>",
            "text/html");
    });
    server.Post("/oauth/access_token", [=, this](const httplib::Request& request, httplib::Response& response) {
        Record(request);
        if (fault(response))
            return;
        std::map<std::string, std::string> oauth;
        std::string reason;
        if (int status = CheckOAuth(request, "/oauth/access_token", oauth, reason)) {
            refuse(response, status, reason);
            return;
        }
        std::string accessToken;
        std::string accessSecret;
        {
            std::lock_guard lock(_mutex);
            // CheckOAuth released the lock after its own lookup, so the token may have been
            // exchanged since and is looked up again. This also refuses a request that named no
            // token. A wrong PIN leaves the token in place, so another try is possible.
            auto found = _requestTokens.find(oauth["oauth_token"]);
            if (found == _requestTokens.end() || found->second.pin != oauth["oauth_verifier"]) {
                refuse(response, 401, "invalid or expired token (PIN)");
                return;
            }
            // A request token buys one access token.
            _requestTokens.erase(found);
            accessToken = std::string(USER_ID) + "-" + RandomHex(16);
            accessSecret = RandomHex(20);
            _accessTokens[accessToken] = accessSecret;
        }
        std::string reply = "oauth_token=" + accessToken + "&oauth_token_secret=" + accessSecret + "&user_id=" + USER_ID;
        // In "missing-fields" this step leaves out only the screen name; the token and its secret
        // are still sent. Mode locks _mutex, so it is called after the block above has released
        // it.
        if (!missingFields(*this))
            reply += "&screen_name=" + ScreenName(Mode(Service::Social));
        Reply(response, 200, reply);
    });
    server.Post("/1.1/statuses/update.json", [=, this](const httplib::Request& request, httplib::Response& response) {
        Record(request);
        if (fault(response))
            return;
        std::map<std::string, std::string> oauth;
        std::string reason;
        if (int status = CheckOAuth(request, "/1.1/statuses/update.json", oauth, reason)) {
            refuse(response, status, reason);
            return;
        }
        // CheckOAuth lets a signed request without a token through, but a post needs an account.
        if (oauth["oauth_token"].empty()) {
            refuse(response, 401, "this request needs a user's token");
            return;
        }
        std::string status = request.get_param_value("status");
        // The length is counted in bytes, so a UTF-8 "é" adds 2.
        Reply(response, 200, R"({"id_str":")" + RandomHex(8) + R"(","text_length":)" + std::to_string(status.size()) + "}",
            "application/json");
    });
    server.Post("/1.1/friendships/create.json", [=, this](const httplib::Request& request, httplib::Response& response) {
        Record(request);
        if (fault(response))
            return;
        std::map<std::string, std::string> oauth;
        std::string reason;
        if (int status = CheckOAuth(request, "/1.1/friendships/create.json", oauth, reason)) {
            refuse(response, status, reason);
            return;
        }
        std::string user = request.get_param_value("user_id");
        // The pattern must match the whole text: "12a" is refused. What passes is digits alone and
        // can go into the JSON below without escaping.
        if (oauth["oauth_token"].empty() || user.empty() || !std::regex_match(user, std::regex("[0-9]+"))) {
            refuse(response, 403, "cannot find the user to follow");
            return;
        }
        Reply(response, 200, R"({"id_str":")" + user + R"(","following":true})", "application/json");
    });
}
