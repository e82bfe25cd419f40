#pragma once

#include <array>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class SSLServer;
class Request;
class Response;
} // namespace httplib

// The three stand-ins on loopback, each on a free port of its own (so one can refuse connections
// while the others answer), all with one server certificate from the run's test authority.
//
//   consent: GET /isgdpr (and /privacy-policy)
//   codes:   GET /zofzof-rewards/data.txt, the reward-code table enciphered as the game reads it
//   social:  POST /oauth/request_token, GET /oauth/authenticate (shows the PIN), POST
//            /oauth/access_token, POST /1.1/statuses/update.json, POST /1.1/friendships/create.json
//
// Every server also answers POST /_stand-in/fault (form: service, mode), GET /_stand-in/requests (the
// social requests as received, for checks on the wire) and POST /_stand-in/reset.
class StandInServices {
public:
    enum class Service : int { Consent = 0, Codes = 1, Social = 2 };
    static constexpr int SERVICE_COUNT = 3;

    struct Config {
        std::filesystem::path folder; // the certificates go here
        std::string consumerKey;
        std::string consumerSecret;
        std::string codesKeyHex;
        std::string codesIvHex;
        std::string codesTableJson;
        double slowSeconds = 7;
        std::map<std::string, std::string> faults; // service name -> mode
    };

    StandInServices();
    ~StandInServices();

    // Empty on success, else why not.
    std::string Start(Config config);
    void Stop();

    int Port(Service service) const;
    std::string Host(Service service) const { return "127.0.0.1:" + std::to_string(Port(service)); }
    std::string CaFile() const;
    // The game's settings file pointing at these stand-ins.
    std::string ServicesFileText() const;

    // Empty on success, else why not (an unknown service or mode). `via`: the stand-in whose handler
    // asks, which cannot wait for its own server to stop (none: the caller is no handler).
    std::string SetFault(const std::string& service, const std::string& mode, std::optional<Service> via = std::nullopt);

    static const char* ServiceName(Service service);
    static bool IsMode(Service service, const std::string& mode);

private:
    struct Endpoint;
    struct RequestToken {
        std::string secret;
        std::string pin;
    };

    std::string StartServer(Service service, int port);
    void StopServer(Service service);
    void Route(Service service, httplib::SSLServer& server);
    void RouteControl(Service service, httplib::SSLServer& server);
    void RouteSocial(httplib::SSLServer& server);
    std::string Mode(Service service);
    // Holds a slow reply for the slow time, or less when the stand-ins stop or the service leaves slow
    // mode (a test releasing it); answers the mode the reply goes on in: the new mode, or
    // `afterTheWait` when the time ran out.
    std::string WaitSlowly(Service service, const std::string& afterTheWait);
    // Status and reply of a failed check, or status 0 when the request is signed as the network wants.
    // `tokenSecret` is that of the token the request names (empty without one).
    int CheckOAuth(
        const httplib::Request& request, const std::string& path, std::map<std::string, std::string>& oauth, std::string& reason);
    void Record(const httplib::Request& request);
    std::string EncipheredTable(bool wrongKey) const;

    Config _config;
    std::string _tlsCertificate, _tlsKey, _caFile;
    std::array<std::unique_ptr<Endpoint>, SERVICE_COUNT> _endpoints;

    std::mutex _mutex;
    std::condition_variable _stopping;
    bool _stopped = false;
    std::map<Service, std::string> _modes;
    std::map<std::string, RequestToken> _requestTokens;
    std::map<std::string, std::string> _accessTokens; // token -> secret
    std::set<std::string> _nonces;
    std::vector<std::string> _requests;
};
