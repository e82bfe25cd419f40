#pragma once

#include "data/vocabulary/TwitterUser.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "services/twitter/TwitterAPI.h"

#include <functional>
#include <string>

namespace Twitter {

// The game's client for the social network, on the persistent object "Twitter": links the player's
// account by the PIN flow of OAuth 1.0a, follows the makers' accounts and posts statuses. The
// account's token and secret live in the credential store only.
class Twitter final : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "Twitter";

    using FollowUserCallback = std::function<void(User user, bool success)>;
    using PostTweetCallback = std::function<void(bool success)>;

    static Twitter* Instance();

    // Start of a link: a request token, then the authorisation page in the browser.
    static void GetRequestToken();
    // End of a link with the PIN from that page; nothing without a request token of this run.
    static void GetAccessTokenWithPIN(const std::string& pin);
    static void PostTweet(const std::string& tweetText, PostTweetCallback callback = {});
    static void PostTweetWithImage(const std::string& tweetText, PostTweetCallback callback = {});
    static void FollowUser(User user, FollowUserCallback callback);
    static std::string GetUserID(User user);

    // The result of each link step, for the social app (false: back to waiting for a PIN).
    static engine::Event<bool>& OnRequestTokenResult();
    static engine::Event<bool>& OnAccessTokenResult();

    // After the first scene loads: the persistent client, made once.
    static void CreateOnStartup();

    const RequestTokenResponse& RequestToken() const { return _requestTokenResponse; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnRequestTokenCallback(bool success, const RequestTokenResponse& response);
    void OnAccessTokenCallback(bool success, const AccessTokenResponse& response);
    void LoadTwitterUserInfo();

    RequestTokenResponse _requestTokenResponse;
    AccessTokenResponse _accessTokenResponse;
};

} // namespace Twitter
