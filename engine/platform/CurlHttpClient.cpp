/*
 * Runs HTTP requests on one worker thread that drives a libcurl multi handle, and settles them on
 * the caller's thread. Send checks the address, prepares the easy handle, files the operation
 * under an id and queues the transfer; Work carries it out and queues an outcome; Poll matches
 * outcomes to operations by id. The queues and the stop flag are shared by both threads under
 * _mutex. Once queued, a request completes or fails only in Poll or the destructor, so the caller
 * must keep polling. The address check and the form coding need no client.
 */
#include "engine/platform/CurlHttpClient.h"

#include "engine/core/Hex.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

#include <curl/curl.h>

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>
#include <system_error>

namespace engine {

namespace {

void GlobalInit()
{
    static std::once_flag once;
    // Global initialisation is not thread-safe in every libcurl build; with call_once, clients
    // made at the same time wait for a single run.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlText {
    void operator()(char* text) const { curl_free(text); }
};
using UrlHandle = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

// Compares the host as written and resolves nothing: another name that happens to point at this
// machine is not loopback here.
bool IsLoopback(std::string host)
{
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (host == "localhost")
        return true;
    in_addr address4 {};
    if (inet_pton(AF_INET, host.c_str(), &address4) == 1)
        return (ntohl(address4.s_addr) >> 24) == 127;
    // An IPv6 host comes out of the parsed address with its brackets, which inet_pton does not
    // take.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        in6_addr address6 {};
        return inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), &address6) == 1
            && std::memcmp(&address6, &in6addr_loopback, sizeof address6) == 0;
    }
    return false;
}

// Parses the address into `parsed` (which the transfer then uses as is, so the check and the
// connection read the same host); empty when it may be fetched.
std::string Refusal(CURLU* parsed, std::string_view url)
{
    // Without flags libcurl guesses no scheme, so "example.com/x" is refused here. A handle that
    // could not be allocated ends the same way.
    if (!parsed || curl_url_set(parsed, CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK)
        return "not a web address";
    char* schemeText = nullptr;
    char* hostText = nullptr;
    curl_url_get(parsed, CURLUPART_SCHEME, &schemeText, 0);
    curl_url_get(parsed, CURLUPART_HOST, &hostText, 0);
    std::unique_ptr<char, CurlText> scheme(schemeText), host(hostText);
    const std::string_view schemeName = scheme ? scheme.get() : "";
    if (schemeName == "https")
        return {};
    if (schemeName == "http")
        return host && IsLoopback(host.get()) ? std::string() : "plain http is fetched only from this machine's loopback";
    return "only https addresses are fetched";
}

struct Reply {
    std::string received;
    std::size_t limit = HttpRequest::DEFAULT_MAX_REPLY_BYTES;
    bool tooLarge = false;
};

// The write callback, run on the worker's thread inside curl_multi_perform.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& reply = *static_cast<Reply*>(user);
    const std::size_t bytes = size * count;
    // What was received never passes the limit, so the subtraction cannot wrap, while adding the
    // sizes might. With a limit of 10 and 8 received, 2 more bytes fit and 3 do not.
    if (bytes > reply.limit - reply.received.size()) {
        reply.tooLarge = true;
        return 0; // ends the transfer with a write error
    }
    reply.received.append(data, bytes);
    return bytes;
}

std::string TooLarge(std::size_t limit) { return "the reply is larger than " + std::to_string(limit) + " bytes"; }

} // namespace

// Owns what libcurl only points to while a request runs: the parsed address, the body, the header
// list and the reply. It therefore stays at one address, behind a unique_ptr, until its easy
// handle has left the multi handle.
struct CurlHttpClient::Transfer {
    std::uint64_t id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    UrlHandle url { curl_url(), &curl_url_cleanup };
    std::string body;
    Reply reply;

    ~Transfer()
    {
        curl_slist_free_all(headers);
        // The members are destroyed after this body has run, so the easy handle is gone before the
        // address and buffers it points to.
        curl_easy_cleanup(easy);
    }
};

// Empty when Send would accept the address, otherwise the text Send would fail with.
std::string HttpClient::RefusalOf(std::string_view url)
{
    UrlHandle parsed(curl_url(), &curl_url_cleanup);
    return Refusal(parsed.get(), url);
}

std::string HttpClient::UrlEncode(std::string_view text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string encoded;
    // Unsigned, so that bytes above 127 give a table index of 0 to 15: the two bytes of "é" become
    // "%C3%A9". A space becomes "%20", not '+'.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 15];
        }
    }
    return encoded;
}

namespace {

// The byte that the form-encoded text spells at `at`, and how many of its bytes spell it.
char DecodedByteAt(std::string_view text, std::size_t at, std::size_t& length)
{
    const char c = text[at];
    length = 1;
    if (c == '+')
        return ' ';
    // "%41" gives 4 * 16 + 1 = 65, an 'A'. A percent sign without two hex digits behind it stands
    // for itself, so "50%" decodes unchanged.
    if (c == '%' && at + 2 < text.size() && Hex::DigitValue(text[at + 1]) >= 0 && Hex::DigitValue(text[at + 2]) >= 0) {
        length = 3;
        return static_cast<char>(Hex::DigitValue(text[at + 1]) * 16 + Hex::DigitValue(text[at + 2]));
    }
    return c;
}

} // namespace

std::string HttpClient::UrlDecode(std::string_view text)
{
    std::string decoded;
    // Decoding never lengthens the text, so this one allocation is enough.
    decoded.reserve(text.size());
    std::size_t length = 0;
    for (std::size_t at = 0; at < text.size(); at += length)
        decoded += DecodedByteAt(text, at, length);
    return decoded;
}

std::size_t HttpClient::UrlEncodedPrefix(std::string_view text, std::size_t characters)
{
    // Decodes only as far as the characters sought reach (a character is at most four bytes, and the
    // codec reads no further than one character ahead), noting where each decoded byte began.
    const std::size_t enough = characters * 4 + 4;
    std::string decoded;
    std::vector<std::size_t> starts;
    std::size_t at = 0;
    std::size_t length = 0;
    for (; at < text.size() && decoded.size() < enough; at += length) {
        starts.push_back(at);
        decoded += DecodedByteAt(text, at, length);
    }
    const std::size_t cut = Utf8::ByteOffsetOfCharacter(decoded, characters);
    // For "a%C3%A9b" starts holds 0, 1, 4 and 7, so a cut at decoded byte 3 gives 7 and no escape
    // is split. A cut at or past the decoded end takes the whole text.
    return cut < starts.size() ? starts[cut] : text.size();
}

std::string HttpClient::FormBody(const std::vector<std::pair<std::string, std::string>>& form)
{
    std::string body;
    for (const auto& [name, value] : form) {
        if (!body.empty())
            body += '&';
        // Both sides are encoded, so an '&' or '=' inside a value is not taken for a separator.
        body += UrlEncode(name) + "=" + UrlEncode(value);
    }
    return body;
}

CurlHttpClient::CurlHttpClient(std::optional<std::filesystem::path> caFile)
    : _caFile(std::move(caFile))
{
    GlobalInit();
    // May be null when libcurl fails; Send then fails each request instead of starting a worker.
    _multi = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient()
{
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    if (_worker.joinable()) {
        // The flag is set before the wake-up, so the worker finds it on its next round instead of
        // sleeping out its wait.
        curl_multi_wakeup(_multi);
        _worker.join();
    }
    // Replies that came before the close still count; only the transfers cut short fail.
    Poll();
    for (auto& [id, operation] : _operations)
        operation->Fail("client closed");
    // Transfers the worker never took; with it joined, they can be freed here without the lock.
    _incoming.clear();
    // Comes last because Poll above may still wake this handle.
    curl_multi_cleanup(_multi);
}

// Returns an operation in every case; one that could not be started has already failed and needs
// no Poll.
std::shared_ptr<HttpOperation> CurlHttpClient::Send(HttpRequest request)
{
    auto operation = std::make_shared<HttpOperation>();
    auto transfer = std::make_unique<Transfer>();
    if (std::string refusal = Refusal(transfer->url.get(), request.url); !refusal.empty()) {
        operation->Fail(refusal);
        return operation;
    }
    transfer->easy = curl_easy_init();
    if (!_multi || !transfer->easy) {
        operation->Fail("could not start a transfer");
        return operation;
    }
    CURL* easy = transfer->easy;
    // libcurl uses this handle during the transfer and does not take it over, so Transfer keeps it
    // alive.
    curl_easy_setopt(easy, CURLOPT_CURLU, transfer->url.get());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect's target does not pass through Refusal; this setting is what keeps it from
    // leading to plain http, the loopback included.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // libcurl may otherwise use signals for name-lookup time-outs, which do not suit a program
    // with several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
    if (_caFile)
        curl_easy_setopt(easy, CURLOPT_CAINFO, _caFile->c_str());
    // Collect enforces this while the body arrives, which also covers replies that declare no
    // length.
    transfer->reply.limit = request.maxReplyBytes;
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->reply);
    // A declared length over the limit ends the transfer before the body comes.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
        static_cast<curl_off_t>(
            std::min<std::size_t>(request.maxReplyBytes, static_cast<std::size_t>(std::numeric_limits<curl_off_t>::max()))));

    // A form takes the place of request.body, which is then ignored.
    if (!request.form.empty()) {
        transfer->body = FormBody(request.form);
        transfer->headers = curl_slist_append(transfer->headers, "Content-Type: application/x-www-form-urlencoded");
    } else {
        transfer->body = std::move(request.body);
    }
    for (const auto& [name, value] : request.headers)
        transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
    if (transfer->headers)
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    if (request.method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // libcurl keeps this pointer and makes no copy, so the body must not change or move from
        // here on.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->body.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(transfer->body.size()));
    } else if (request.method != "GET") {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        if (!transfer->body.empty())
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->body.c_str());
    }

    // Started by the first request that gets this far, so a client that never sends has no thread.
    if (!_worker.joinable()) {
        try {
            _worker = std::thread([this] { Work(); });
        } catch (const std::system_error& error) {
            Log::Error(std::string("[Http] Could not start the transfer thread: ") + error.what());
            operation->Fail("could not start a transfer");
            return operation;
        }
    }
    // From here on the easy handle is the worker's.
    transfer->id = _nextId++;
    // Ids are never reused, so a late outcome of an aborted request finds no entry in Poll and
    // cannot reach another operation.
    _operations.emplace(transfer->id, operation);
    {
        std::lock_guard lock(_mutex);
        _incoming.push_back(std::move(transfer));
    }
    curl_multi_wakeup(_multi);
    return operation;
}

void CurlHttpClient::Poll()
{
    if (_operations.empty())
        return;
    // Aborted requests leave at once; the worker drops their transfers when it next wakes.
    std::vector<std::uint64_t> aborted;
    for (auto it = _operations.begin(); it != _operations.end();) {
        if (it->second->state() == HttpOperation::State::Aborted) {
            aborted.push_back(it->first);
            it = _operations.erase(it);
        } else {
            ++it;
        }
    }
    std::vector<Outcome> finished;
    {
        std::lock_guard lock(_mutex);
        _aborted.insert(_aborted.end(), aborted.begin(), aborted.end());
        // Swapped out so that Complete and Fail below run without the lock held.
        finished.swap(_finished);
    }
    if (!aborted.empty())
        curl_multi_wakeup(_multi);
    for (Outcome& outcome : finished) {
        auto found = _operations.find(outcome.id);
        if (found == _operations.end())
            continue; // aborted meanwhile
        if (outcome.completed)
            found->second->Complete(outcome.status, std::move(outcome.text));
        else
            found->second->Fail(std::move(outcome.error));
        _operations.erase(found);
    }
}

// Each round takes over the queues, adds and drops transfers, lets libcurl work, hands back what
// ended and then sleeps. The lock is held only around the queues, never during network work.
void CurlHttpClient::Work()
{
    // The worker's own: keyed by easy handle, as libcurl's messages name them.
    std::map<CURL*, std::unique_ptr<Transfer>> transfers;
    const auto drop = [&](std::map<CURL*, std::unique_ptr<Transfer>>::iterator at) {
        // The handle must leave the multi handle before erasing its entry frees it.
        curl_multi_remove_handle(_multi, at->first);
        return transfers.erase(at);
    };
    for (;;) {
        std::vector<std::unique_ptr<Transfer>> incoming;
        std::vector<std::uint64_t> aborted;
        {
            std::lock_guard lock(_mutex);
            if (_stopping)
                break;
            incoming.swap(_incoming);
            aborted.swap(_aborted);
        }
        for (auto& transfer : incoming) {
            // Read first, since the transfer is moved into the map under this key.
            CURL* easy = transfer->easy;
            if (curl_multi_add_handle(_multi, easy) != CURLM_OK) {
                std::lock_guard lock(_mutex);
                _finished.push_back({ .id = transfer->id, .error = "could not start a transfer" });
                continue;
            }
            transfers.emplace(easy, std::move(transfer));
        }
        // Comes after the additions, so a request sent and aborted between two rounds is found. An
        // id without a transfer has already ended.
        for (std::uint64_t id : aborted) {
            auto found = std::find_if(transfers.begin(), transfers.end(), [id](const auto& entry) { return entry.second->id == id; });
            if (found != transfers.end())
                drop(found);
        }

        int running = 0;
        curl_multi_perform(_multi, &running);
        std::vector<Outcome> outcomes;
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(_multi, &queued)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            auto found = transfers.find(message->easy_handle);
            if (found == transfers.end())
                continue;
            Transfer& transfer = *found->second;
            Outcome outcome { .id = transfer.id };
            // Any HTTP status counts as completed: a 404 arrives here with its status and text,
            // and judging it is left to the caller.
            if (message->data.result == CURLE_OK) {
                long status = 0;
                curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
                outcome.completed = true;
                outcome.status = static_cast<int>(status);
                outcome.text = std::move(transfer.reply.received);
            } else if (transfer.reply.tooLarge || message->data.result == CURLE_FILESIZE_EXCEEDED) {
                // Collect's refusal reaches libcurl as an ordinary write error; the flag tells it
                // apart, so the message can name the limit.
                outcome.error = TooLarge(transfer.reply.limit);
            } else {
                outcome.error = curl_easy_strerror(message->data.result);
            }
            outcomes.push_back(std::move(outcome));
            // Only now, since removing the handle invalidates message and frees the transfer, both
            // read above.
            drop(found);
        }
        if (!outcomes.empty()) {
            std::lock_guard lock(_mutex);
            std::move(outcomes.begin(), outcomes.end(), std::back_inserter(_finished));
        }
        // Sleeps until a socket is ready, a timer of libcurl's is due, or Send, Poll or the
        // destructor wakes it; the cap only bounds a wait that none of them ends.
        curl_multi_poll(_multi, nullptr, 0, 1000, nullptr);
    }
    // Reached on stopping. Transfers still running are freed on this thread, and the destructor
    // fails their operations after the join.
    for (auto it = transfers.begin(); it != transfers.end();)
        it = drop(it);
}

} // namespace engine
