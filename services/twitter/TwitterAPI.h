#pragma once

#include "engine/core/Routine.h"
#include "services/twitter/OAuth.h"
#include "services/twitter/TwitterResponses.h"

#include <functional>
#include <string>

namespace Twitter {

// The social network's OAuth and REST endpoints on the API host of the settings. Each request is a
// routine that posts through the engine's HTTP client and answers its callback on the frame loop.
class API {
public:
    static constexpr const char* API_RequestToken_URL = "/oauth/request_token";
    static constexpr const char* API_Authorization_URL = "/oauth/authenticate?oauth_token={0}";
    static constexpr const char* API_AccessToken_URL = "/oauth/access_token";
    static constexpr const char* API_PostTweet_URL = "/1.1/statuses/update.json";
    static constexpr const char* API_FollowUser_URL = "/1.1/friendships/create.json";
    static constexpr const char* API_Authorization_HEADER_KEY = "Authorization";
    static constexpr const char* API_PostTweet_PARAM_Status = "status";
    static constexpr const char* API_FollowUser_PARAM_UserID = "user_id";
    static constexpr const char* API_FollowUser_PARAM_Follow = "follow";
    static constexpr float REQUEST_TIMEOUT_SECONDS = 10;
    static constexpr std::size_t MAX_TWEET_LENGTH = 140; // UTF-16 code units

    using RequestTokenCallback = std::function<void(bool success, const RequestTokenResponse& response)>;
    using AccessTokenCallback = std::function<void(bool success, const AccessTokenResponse& response)>;
    using PostTweetCallback = std::function<void(bool success)>;
    using FollowCallback = std::function<void(bool success)>;

    static std::string Url(const char* path);
    // The authorisation page for a request token, the token percent-encoded.
    static std::string AuthorizationUrl(const std::string& requestToken);

    static engine::Routine GetRequestToken(RequestTokenCallback callback);
    // Signed with the request token's secret, as RFC 5849 section 3.4.2 asks of temporary credentials.
    static engine::Routine GetAccessToken(RequestTokenResponse requestToken, std::string pin, AccessTokenCallback callback);
    static engine::Routine PostTweet(std::string text, bool withImage, AccessTokenResponse account, PostTweetCallback callback);
    static engine::Routine FollowUser(std::string userId, AccessTokenResponse account, FollowCallback callback);

    // The text's length as the network counts it.
    static std::size_t Utf16Length(std::string_view text);
};

} // namespace Twitter
