/*
 * Turns each call to the network into a signed POST and its reply into one answer to the callback.
 * A routine gathers its parameters, has SignedPost build the request, waits on an Exchange, then
 * checks the transport first and the content second. Form fields appear twice, among the signed
 * parameters and in the form, and the two must agree. The callbacks are not tested for being empty
 * here, so callers must pass callable ones.
 */
#include "services/twitter/TwitterAPI.h"

#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/NetworkDeadline.h"
#include "engine/platform/Platform.h"
#include "services/settings/ServiceSettings.h"
#include "services/twitter/ReplyParser.h"

#include <memory>

namespace Twitter {

namespace {

// The error is set only together with transportFailed. The text is filled in every case, so a
// failure can log what the server said.
struct Reply {
    bool transportFailed = false;
    std::string error;
    std::string text;
};

void Info(const std::string& message) { engine::Log::Info("[Twitter] " + message); }

// Parameters that travel in the form body, and the header built from all of them.
engine::HttpRequest SignedPost(const char* path, OAuth::Parameters parameters, std::vector<std::pair<std::string, std::string>> form)
{
    // One string serves both the request and the signature, because the server computes the
    // signature over the address it was called at.
    std::string url = API::Url(path);
    engine::HttpRequest request { .method = "POST", .url = url, .timeoutSeconds = API::REQUEST_TIMEOUT_SECONDS };
    // The parameters must be complete by now, as anything added later would not be signed. They
    // are this function's own copy, so the signature entry added here doesn't reach the caller.
    request.headers.emplace_back(API::API_Authorization_HEADER_KEY, OAuth::GetFinalOAuthHeader("POST", url, parameters));
    // GetAccessToken is the caller without a form; its body is then a single zero byte, not an
    // empty string.
    if (form.empty())
        request.body = std::string(1, '\0');
    else
        request.form = std::move(form);
    return request;
}

// Call it anew for each request: the nonce and timestamp it brings belong to one request only.
OAuth::Parameters CommonParameters()
{
    const ServiceSettings& settings = ServiceSettings::Current();
    return OAuth::AddDefaultOAuthParams(settings.socialConsumerKey, settings.socialConsumerSecret);
}

// The entries of a request made for the linked account.
void GetHeaderWithAccessToken(OAuth::Parameters& parameters, const AccessTokenResponse& account)
{
    // Must run before SignedPost, since the secret is part of the signing key and the token is
    // itself signed.
    parameters["oauth_token"] = account.Token;
    parameters["oauth_token_secret"] = account.TokenSecret;
}

// Sends and waits on the frame loop; any status outside 2xx is a transport error.
struct Exchange {
    std::shared_ptr<engine::HttpOperation> operation;
    engine::NetworkDeadline deadline;

    // Completion is tested before the deadline, so a reply that is there when time runs out is
    // still used.
    bool KeepWaiting()
    {
        if (operation->isDone())
            return false;
        if (deadline.IsOver()) {
            // The abort is what Result later reports as a timeout.
            operation->Abort();
            return false;
        }
        return true;
    }
    // Aborted and failed operations are told apart first, as they have no useful status to report.
    // What remains is a finished exchange with an unwanted status, for example 401, which gives
    // "HTTP 401".
    Reply Result() const
    {
        Reply reply;
        reply.text = operation->text();
        if (operation->state() == engine::HttpOperation::State::Aborted) {
            reply.transportFailed = true;
            reply.error = "the request timed out";
        } else if (operation->state() == engine::HttpOperation::State::Failed) {
            reply.transportFailed = true;
            reply.error = operation->error();
        } else if (!operation->succeeded()) {
            reply.transportFailed = true;
            reply.error = "HTTP " + std::to_string(operation->status());
        }
        return reply;
    }
};

Exchange Send(engine::HttpRequest request)
{
    // The request carries its own limit of 10 seconds and the deadline is 10 + 1 = 11, so the HTTP
    // client normally gives up first and the deadline is a backstop.
    return { engine::Platform::Http().Send(std::move(request)), engine::NetworkDeadline(API::REQUEST_TIMEOUT_SECONDS + 1) };
}

} // namespace

std::string API::Url(const char* path) { return "https://" + ServiceSettings::Current().socialApiHost + path; }

std::string API::AuthorizationUrl(const std::string& requestToken)
{
    std::string url = Url(API_Authorization_URL);
    // The 3 is the length of "{0}", which the path constant must contain: without it find returns
    // npos and replace throws. A token "a/b" goes in as "a%2Fb".
    url.replace(url.find("{0}"), 3, OAuth::UrlEncode(requestToken));
    return url;
}

// Counts the first byte of each UTF-8 character and skips the rest. A first byte from 0xF0 up
// starts a four-byte character, which takes two UTF-16 units. An "a", an "é" and an emoji of four
// bytes make 7 bytes but 1 + 1 + 2 = 4 units. The text is expected to be valid UTF-8.
std::size_t API::Utf16Length(std::string_view text)
{
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80)
            continue; // a continuation byte
        units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

engine::Routine API::GetRequestToken(RequestTokenCallback callback)
{
    OAuth::Parameters parameters = CommonParameters();
    // "oob" is OAuth's out-of-band value: the server shows the player a PIN instead of redirecting
    // to a callback address.
    parameters["oauth_callback"] = "oob";
    Exchange exchange = Send(SignedPost(API_RequestToken_URL, std::move(parameters), { { "oauth_callback", "oob" } }));
    co_await exchange;
    Reply reply = exchange.Result();
    if (reply.transportFailed) {
        Info("GetRequestToken - failed. error : " + reply.error);
        callback(false, {});
        co_return;
    }
    RequestTokenResponse response { ReplyParser::FormField(reply.text, "oauth_token"),
        ReplyParser::FormField(reply.text, "oauth_token_secret") };
    // A 2xx reply lacking either value is a failure too. The reply may still hold the other one,
    // so it is redacted before logging.
    if (response.Token.empty() || response.TokenSecret.empty()) {
        Info("GetRequestToken - failed. response : " + OAuth::Redact(reply.text));
        callback(false, {});
        co_return;
    }
    callback(true, response);
}

// The arguments are taken by value because a coroutine can outlive the call that made it, and
// references to the caller's strings could then dangle.
engine::Routine API::GetAccessToken(RequestTokenResponse requestToken, std::string pin, AccessTokenCallback callback)
{
    OAuth::Parameters parameters = CommonParameters();
    parameters["oauth_token"] = std::move(requestToken.Token);
    parameters["oauth_token_secret"] = std::move(requestToken.TokenSecret);
    parameters["oauth_verifier"] = std::move(pin);
    Exchange exchange = Send(SignedPost(API_AccessToken_URL, std::move(parameters), {}));
    co_await exchange;
    Reply reply = exchange.Result();
    if (reply.transportFailed) {
        Info("GetAccessToken - failed. error : " + reply.error);
        callback(false, {});
        co_return;
    }
    // The screen name stays form-encoded, as the save has always kept it; the phone decodes it once
    // when it shows it.
    AccessTokenResponse response { ReplyParser::FormField(reply.text, "user_id"), ReplyParser::EncodedFormField(reply.text, "screen_name"),
        ReplyParser::FormField(reply.text, "oauth_token"), ReplyParser::FormField(reply.text, "oauth_token_secret") };
    // All four values are required, because the receiver saves them together as the linked
    // account.
    if (response.UserId.empty() || response.ScreenName.empty() || response.Token.empty() || response.TokenSecret.empty()) {
        Info("GetAccessToken - failed. response : " + OAuth::Redact(reply.text));
        callback(false, {});
        co_return;
    }
    callback(true, response);
}

engine::Routine API::PostTweet(std::string text, bool withImage, AccessTokenResponse account, PostTweetCallback callback)
{
    // Refused before anything is sent. A text of 140 units passes and one of 141 does not; an
    // empty text passes only with an image.
    if ((text.empty() && !withImage) || Utf16Length(text) > MAX_TWEET_LENGTH) {
        Info("PostTweet - text[" + text + "] is empty or too long.");
        callback(false);
        co_return;
    }
    if (withImage)
        engine::Log::Warning("[Twitter] Posting an image is unfinished; the status goes out with its text alone");
    OAuth::Parameters parameters = CommonParameters();
    parameters[API_PostTweet_PARAM_Status] = text;
    GetHeaderWithAccessToken(parameters, account);
    Exchange exchange = Send(SignedPost(API_PostTweet_URL, std::move(parameters), { { API_PostTweet_PARAM_Status, text } }));
    co_await exchange;
    Reply reply = exchange.Result();
    if (reply.transportFailed) {
        Info("PostTweet - failed. " + reply.error + "\n" + OAuth::Redact(reply.text));
        callback(false);
        co_return;
    }
    // A 2xx status alone is not enough: an error element with text in the reply still makes the
    // post a failure.
    if (std::string error = ReplyParser::ErrorElement(reply.text); !error.empty()) {
        Info("PostTweet - failed. " + OAuth::Redact(error));
        callback(false);
        co_return;
    }
    callback(true);
}

engine::Routine API::FollowUser(std::string userId, AccessTokenResponse account, FollowCallback callback)
{
    OAuth::Parameters parameters = CommonParameters();
    // Both entries are repeated in the form below with the same values, or the signature would not
    // match the body.
    parameters[API_FollowUser_PARAM_UserID] = userId;
    parameters[API_FollowUser_PARAM_Follow] = "true";
    GetHeaderWithAccessToken(parameters, account);
    Exchange exchange = Send(SignedPost(
        API_FollowUser_URL, std::move(parameters), { { API_FollowUser_PARAM_UserID, userId }, { API_FollowUser_PARAM_Follow, "true" } }));
    co_await exchange;
    Reply reply = exchange.Result();
    if (reply.transportFailed) {
        Info("FollowUser - failed. " + reply.error + "\n" + OAuth::Redact(reply.text));
        callback(false);
        co_return;
    }
    // Same second check as in PostTweet, for an error reported under a 2xx status.
    if (std::string error = ReplyParser::ErrorElement(reply.text); !error.empty()) {
        Info("FollowUser - failed. " + OAuth::Redact(error));
        callback(false);
        co_return;
    }
    callback(true);
}

} // namespace Twitter
