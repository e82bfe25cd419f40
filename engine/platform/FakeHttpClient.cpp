#include "engine/platform/FakeHttpClient.h"

namespace engine {

std::shared_ptr<HttpOperation> FakeHttpClient::Send(HttpRequest request)
{
    auto operation = std::make_shared<HttpOperation>();
    Answer answer = _responder ? _responder(request) : Answer { false, 0, {}, 0 };
    _requests.push_back(std::move(request));
    _pending.push_back({ operation, std::move(answer) });
    return operation;
}

void FakeHttpClient::Poll()
{
    std::vector<Pending> waiting;
    for (auto& pending : _pending) {
        if (pending.operation->isDone())
            continue;
        if (pending.answer.afterPolls < 0 || pending.answer.afterPolls-- > 0) {
            waiting.push_back(std::move(pending));
            continue;
        }
        if (pending.answer.delivered)
            pending.operation->Complete(pending.answer.status, pending.answer.text);
        else
            pending.operation->Fail("no connection");
    }
    _pending = std::move(waiting);
}

} // namespace engine
