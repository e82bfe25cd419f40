/*
 * Links the player's account in two steps, then posts or follows with the credentials kept for it.
 * The requests run as routines on the one registered client, and a request token must have arrived
 * before a PIN can be exchanged for the account's credentials. Link results go out through shared
 * events, while posts and follows answer the caller's own callback. Without a client the request
 * methods return at once, and neither event nor callback fires.
 */
#include "services/twitter/Twitter.h"

#include "data/save/PlayerData.h"
#include "data/save/PlayerTwitteData.h"
#include "data/save/SaveText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/UrlOpener.h"
#include "services/settings/ServiceSettings.h"
#include "services/twitter/TwitterPhoneService.h"

namespace Twitter {

namespace {

// The events sit beside the client, not inside it, so a listener can subscribe before the client
// exists and stays subscribed after it is destroyed.
struct State {
    engine::Ref<Twitter> instance;
    engine::Event<bool> requestTokenResult;
    engine::Event<bool> accessTokenResult;
};

State& Current()
{
    static engine::RunLocal<State> state;
    return *state;
}

void Info(const std::string& message) { engine::Log::Info("[Twitter] " + message); }

} // namespace

Twitter* Twitter::Instance() { return Current().instance.Get(); }

engine::Event<bool>& Twitter::OnRequestTokenResult() { return Current().requestTokenResult; }
engine::Event<bool>& Twitter::OnAccessTokenResult() { return Current().accessTokenResult; }

void Twitter::CreateOnStartup()
{
    Info("Added Twitter component to scene");
    if (Instance())
        return;
    engine::GameObject& object = engine::GameObject::Create(OBJECT_NAME);
    engine::DontDestroyOnLoad(object);
    object.AddComponent<Twitter>();
}

void Twitter::Awake()
{
    // A second component leaves the first one registered and does not install the phone service
    // again.
    if (!Current().instance) {
        Current().instance = engine::Ref<Twitter>(*this);
        PhoneSocialService::Install(&TwitterPhoneService::Shared());
    }
}

void Twitter::OnDestroy()
{
    // Only the registered client takes the service down; destroying a duplicate must not cut off
    // the live one.
    if (Current().instance.Get() == this) {
        Current().instance = nullptr;
        PhoneSocialService::Remove(&TwitterPhoneService::Shared());
    }
}

void Twitter::GetRequestToken()
{
    Twitter* client = Instance();
    if (!client)
        return;
    // The client may be gone by the time the reply comes, so the lambda holds a Ref and tests it
    // before use.
    engine::Ref<Twitter> self(*client);
    client->StartRoutine(API::GetRequestToken([self](bool success, const RequestTokenResponse& response) {
        if (self)
            self->OnRequestTokenCallback(success, response);
    }));
}

void Twitter::OnRequestTokenCallback(bool success, const RequestTokenResponse& response)
{
    // A failure leaves an earlier request token in place.
    if (!success) {
        Info("OnRequestTokenCallback - failed.");
        OnRequestTokenResult().Raise(false);
        return;
    }
    Info("OnRequestTokenCallback - succeeded");
    // Stored before the event is raised, so a listener reacting to it already finds the token that
    // GetAccessTokenWithPIN requires.
    _requestTokenResponse = response;
    engine::UrlOpener::Current().Open(API::AuthorizationUrl(response.Token));
    OnRequestTokenResult().Raise(true);
}

void Twitter::GetAccessTokenWithPIN(const std::string& pin)
{
    Twitter* client = Instance();
    // A PIN given before any request token has arrived is dropped without raising the result
    // event.
    if (!client || client->_requestTokenResponse.Token.empty())
        return;
    engine::Ref<Twitter> self(*client);
    client->StartRoutine(API::GetAccessToken(client->_requestTokenResponse, pin, [self](bool success, const AccessTokenResponse& response) {
        if (self)
            self->OnAccessTokenCallback(success, response);
    }));
}

void Twitter::OnAccessTokenCallback(bool success, const AccessTokenResponse& response)
{
    if (success) {
        // The credentials must be kept before the account counts as linked.
        engine::CredentialStore& store = engine::CredentialStore::Default();
        // Both halves must be stored: if the first fails the second is not tried, and either
        // failure turns success off, so that the shared failure path below reports it.
        if (!store.Store(PlayerTwitteData::TOKEN_CREDENTIAL, response.Token)
            || !store.Store(PlayerTwitteData::TOKEN_SECRET_CREDENTIAL, response.TokenSecret)) {
            engine::Log::Error("[Twitter] The account's credentials could not be stored; the account is not linked");
            success = false;
        }
    }
    if (!success) {
        Info("OnAccessTokenCallback - failed.");
        OnAccessTokenResult().Raise(false);
        return;
    }
    Info("OnAccessTokenCallback - succeeded");
    PlayerData& player = PlayerData::Data();
    player.SetTwitterUserData(response.UserId, response.ScreenName, response.Token, response.TokenSecret);
    // The name is read back from the save; coming back shorter than the reply's name means that it
    // was cut.
    if (player.TwitterScreenName().size() < response.ScreenName.size())
        engine::Log::Warning("[Twitter] The account's screen name is longer than a saved name may be; it is kept cut to "
            + std::to_string(SaveText::MAX_NAME_CHARACTERS) + " characters");
    // The account as the save keeps it.
    _accessTokenResponse = { player.TwitterUserID(), player.TwitterScreenName(), response.Token, response.TokenSecret };
    // Raised last, when the save and _accessTokenResponse both hold the account, so a listener may
    // post or follow at once.
    OnAccessTokenResult().Raise(true);
}

// Runs before each post or follow, so the request uses the account as the save holds it now,
// including one linked in an earlier run. The fields are copied even when some are empty; only the
// log line depends on all four, and it leaves out the token and secret.
void Twitter::LoadTwitterUserInfo()
{
    PlayerData& player = PlayerData::Data();
    _accessTokenResponse
        = { player.TwitterUserID(), player.TwitterScreenName(), player.TwitterUserToken(), player.TwitterUserTokenSecret() };
    if (!_accessTokenResponse.UserId.empty() && !_accessTokenResponse.ScreenName.empty() && !_accessTokenResponse.Token.empty()
        && !_accessTokenResponse.TokenSecret.empty())
        engine::Log::Info("[Twitter] LoadTwitterUserInfo - succeeded\n - UserId : " + _accessTokenResponse.UserId
            + "\n - ScreenName : " + _accessTokenResponse.ScreenName + "\n");
}

void Twitter::PostTweet(const std::string& tweetText, PostTweetCallback callback)
{
    Twitter* client = Instance();
    if (!client)
        return;
    client->LoadTwitterUserInfo();
    // The false marks a status without an image, for which API::PostTweet refuses an empty text.
    // The callback defaults to empty, hence the test before the call.
    client->StartRoutine(API::PostTweet(tweetText, false, client->_accessTokenResponse, [callback](bool success) {
        Info(std::string("OnPostTweet - ") + (success ? "succeded." : "failed."));
        if (callback)
            callback(success);
    }));
}

void Twitter::PostTweetWithImage(const std::string& tweetText, PostTweetCallback callback)
{
    Twitter* client = Instance();
    if (!client)
        return;
    client->LoadTwitterUserInfo();
    // The true lets an empty text pass the check in API::PostTweet.
    client->StartRoutine(API::PostTweet(tweetText, true, client->_accessTokenResponse, [callback](bool success) {
        Info(std::string("OnPostTweet - ") + (success ? "succeded." : "failed."));
        if (callback)
            callback(success);
    }));
}

void Twitter::FollowUser(User user, FollowUserCallback callback)
{
    Twitter* client = Instance();
    // Neither case calls back, so a caller must not wait for an answer to User::None.
    if (user == User::None || !client)
        return;
    client->LoadTwitterUserInfo();
    // The user is captured because the API answers with success alone, while the caller's callback
    // also wants to know which account it was.
    client->StartRoutine(API::FollowUser(GetUserID(user), client->_accessTokenResponse, [user, callback](bool success) {
        if (callback)
            callback(user, success);
    }));
}

// Looks the id up in the settings by the enum's name. A missing or empty entry is logged and
// replaced by one fixed fallback entry; if that is missing too the result is an empty string.
std::string Twitter::GetUserID(User user)
{
    const auto& ids = ServiceSettings::Current().socialUserIds;
    if (user != User::None)
        if (auto found = ids.find(EnumName(user)); found != ids.end() && !found->second.empty())
            return found->second;
    engine::Log::Error("[Twitter] No UserID found for user " + EnumName(user));
    auto fallback = ids.find("Brackle");
    return fallback == ids.end() ? std::string() : fallback->second;
}

} // namespace Twitter
