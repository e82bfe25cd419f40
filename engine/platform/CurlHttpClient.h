#pragma once

#include "engine/platform/HttpClient.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace engine {

// HTTP over libcurl's multi interface. Peers are verified against the system's certificates, or
// against `caFile` when one is given (tests serve their own certificate); https only, and plain
// http to the loopback; redirects go to https only.
//
// Transfers run on a thread of the client's own, so a long frame does not starve them while
// libcurl's time-outs count wall time. Operations are only ever touched on the caller's thread:
// Poll hands over what the worker finished and passes on the requests aborted since.
class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(std::optional<std::filesystem::path> caFile = std::nullopt);
    // Stops the worker (transfers in flight end there); their operations fail as "client closed", those
    // whose reply had come take it.
    ~CurlHttpClient() override;

    std::shared_ptr<HttpOperation> Send(HttpRequest request) override;
    void Poll() override;

private:
    struct Transfer;
    // How a transfer ended, as the worker hands it to Poll.
    struct Outcome {
        std::uint64_t id = 0;
        bool completed = false;
        int status = 0;
        std::string text;
        std::string error;
    };

    void Work();

    void* _multi;
    std::optional<std::filesystem::path> _caFile;

    // The caller's thread only.
    std::map<std::uint64_t, std::shared_ptr<HttpOperation>> _operations;
    std::uint64_t _nextId = 1;
    std::thread _worker;

    // Between the two threads, under _mutex.
    std::mutex _mutex;
    std::vector<std::unique_ptr<Transfer>> _incoming;
    std::vector<std::uint64_t> _aborted;
    std::vector<Outcome> _finished;
    bool _stopping = false;
};

} // namespace engine
