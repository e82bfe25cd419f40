#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    // A form is sent url-encoded as the body (and sets the content type); otherwise `body` is sent as is.
    std::vector<std::pair<std::string, std::string>> form;
    std::string body;
    float timeoutSeconds = 10;
    // A reply longer than this fails the request; nothing of it reaches the caller.
    std::size_t maxReplyBytes = DEFAULT_MAX_REPLY_BYTES;

    static constexpr std::size_t DEFAULT_MAX_REPLY_BYTES = std::size_t { 4 } << 20;
};

// The state of one request, updated by the client's Poll on the frame loop.
class HttpOperation {
public:
    enum class State { Running, Done, Failed, Aborted };

    State state() const { return _state; }
    bool isDone() const { return _state != State::Running; }
    // True for a completed transfer with a 2xx status.
    bool succeeded() const { return _state == State::Done && _status >= 200 && _status < 300; }
    int status() const { return _status; }
    const std::string& text() const { return _text; }
    const std::string& error() const { return _error; }

    void Abort()
    {
        if (_state == State::Running)
            _state = State::Aborted;
    }

    // For clients.
    void Complete(int status, std::string text)
    {
        if (_state != State::Running)
            return;
        _status = status;
        _text = std::move(text);
        _state = State::Done;
    }
    void Fail(std::string error)
    {
        if (_state != State::Running)
            return;
        _error = std::move(error);
        _state = State::Failed;
    }

private:
    State _state = State::Running;
    int _status = 0;
    std::string _text;
    std::string _error;
};

// Sends requests without blocking; Poll() hands their progress to the operations and is called once
// per frame, on the frame loop's thread (operations change there only). Addresses are https only,
// except plain http to this machine's loopback (test servers); any other address fails at once.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual std::shared_ptr<HttpOperation> Send(HttpRequest request) = 0;
    virtual void Poll() = 0;

    // Empty when the client may fetch the address, else why not.
    static std::string RefusalOf(std::string_view url);
    static std::string UrlEncode(std::string_view text);
    // A form-encoded text decoded: "+" is a space, "%XX" the byte XX; a "%" without two hexadecimal
    // digits after it stays as it is.
    static std::string UrlDecode(std::string_view text);
    // The length of the longest start of a form-encoded text that decodes to at most `characters`
    // characters: it never ends inside an escape or inside a character that escapes spell.
    static std::size_t UrlEncodedPrefix(std::string_view text, std::size_t characters);
    static std::string FormBody(const std::vector<std::pair<std::string, std::string>>& form);
};

} // namespace engine
