/*
 * Plays a scripted responder's answers as HTTP replies. Send asks the responder at once and queues
 * its answer, and the operation stays running until a later Poll settles it. A refused address
 * instead fails inside Send and is never queued, though it is still recorded.
 */
#include "engine/platform/FakeHttpClient.h"

namespace engine {

std::shared_ptr<HttpOperation> FakeHttpClient::Send(HttpRequest request)
{
    auto operation = std::make_shared<HttpOperation>();
    if (std::string refusal = RefusalOf(request.url); !refusal.empty()) {
        _requests.push_back(std::move(request));
        operation->Fail(refusal);
        return operation;
    }
    // Without a responder the answer is undelivered, so the next Poll fails the request with "no
    // connection".
    Answer answer = _responder ? _responder(request) : Answer { false, 0, {}, 0 };
    // Read before the request is moved into the record.
    const std::size_t limit = request.maxReplyBytes;
    _requests.push_back(std::move(request));
    _pending.push_back({ operation, std::move(answer), limit });
    return operation;
}

void FakeHttpClient::Poll()
{
    std::vector<Pending> waiting;
    for (auto& pending : _pending) {
        if (pending.operation->isDone())
            continue;
        // With afterPolls 2, two polls count down to 0 and the third answers. A negative count is
        // tested first and never decremented.
        if (pending.answer.afterPolls < 0 || pending.answer.afterPolls-- > 0) {
            waiting.push_back(std::move(pending));
            continue;
        }
        if (pending.answer.delivered && pending.answer.text.size() > pending.maxReplyBytes)
            pending.operation->Fail("the reply is larger than " + std::to_string(pending.maxReplyBytes) + " bytes");
        else if (pending.answer.delivered)
            pending.operation->Complete(pending.answer.status, pending.answer.text);
        else
            pending.operation->Fail("no connection");
    }
    _pending = std::move(waiting);
}

} // namespace engine
