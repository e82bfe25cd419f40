#pragma once

#include "engine/platform/HttpClient.h"

#include <functional>
#include <vector>

namespace engine {

// A client for tests: records every request and answers through a scripted responder on Poll. It
// refuses the addresses and the replies over the request's limit that the real client refuses.
class FakeHttpClient final : public HttpClient {
public:
    struct Answer {
        bool delivered = true; // false: the request fails (no connection)
        int status = 200;
        std::string text;
        int afterPolls = 0;    // how many polls pass before the answer arrives; -1: never
    };
    using Responder = std::function<Answer(const HttpRequest&)>;

    void SetResponder(Responder responder) { _responder = std::move(responder); }
    const std::vector<HttpRequest>& Requests() const { return _requests; }

    std::shared_ptr<HttpOperation> Send(HttpRequest request) override;
    void Poll() override;

private:
    struct Pending {
        std::shared_ptr<HttpOperation> operation;
        Answer answer;
        std::size_t maxReplyBytes;
    };
    Responder _responder;
    std::vector<HttpRequest> _requests;
    std::vector<Pending> _pending;
};

} // namespace engine
