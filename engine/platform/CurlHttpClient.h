#pragma once

#include "engine/platform/HttpClient.h"

#include <filesystem>
#include <map>
#include <optional>

namespace engine {

// HTTP over libcurl's multi interface. Peers are verified against the system's certificates, or
// against `caFile` when one is given (tests serve their own certificate); https only, and plain
// http to the loopback; redirects go to https only.
class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(std::optional<std::filesystem::path> caFile = std::nullopt);
    ~CurlHttpClient() override;

    std::shared_ptr<HttpOperation> Send(HttpRequest request) override;
    void Poll() override;

private:
    struct Transfer;

    void* _multi;
    std::optional<std::filesystem::path> _caFile;
    std::map<void*, std::unique_ptr<Transfer>> _transfers;
};

} // namespace engine
