#include "data/save/PlayerTwitteData.h"

#include "data/save/SaveText.h"

#include "engine/core/Log.h"
#include "engine/platform/CredentialStore.h"

#include <algorithm>

namespace Twitter {

std::string PlayerTwitteData::ReadCredential(const char* name, std::optional<std::string>& cache) const
{
    if (!cache)
        cache = engine::CredentialStore::Default().Read(name).value_or(std::string());
    return *cache;
}

void PlayerTwitteData::StoreCredential(const char* name, std::string_view secret, std::optional<std::string>& cache)
{
    // Kept in memory either way, so the account works for this run even when the store refuses.
    cache = std::string(secret);
    auto& store = engine::CredentialStore::Default();
    if (secret.empty()) {
        store.Remove(name);
    } else if (!store.Store(name, secret)) {
        engine::Log::Error(std::string("[PlayerTwitteData] Could not keep the account's ") + name + "; it lasts until the game closes");
    }
}

std::string PlayerTwitteData::UserToken() const { return ReadCredential(TOKEN_CREDENTIAL, _tokenCache); }
std::string PlayerTwitteData::UserTokenSecret() const { return ReadCredential(TOKEN_SECRET_CREDENTIAL, _tokenSecretCache); }

void PlayerTwitteData::SetUserData(std::string userID, std::string screenName, std::string_view token, std::string_view tokenSecret)
{
    // Straight from the network's reply: held as the load holds them, so that a name of megabytes
    // is neither kept nor drawn whole for the rest of the session.
    _userID = SaveText::Held("_userID", std::move(userID));
    _screenName = SaveText::Held("_screenName", std::move(screenName));
    StoreCredential(TOKEN_CREDENTIAL, token, _tokenCache);
    StoreCredential(TOKEN_SECRET_CREDENTIAL, tokenSecret, _tokenSecretCache);
    _hasUserAuthenticated = true;
}

void PlayerTwitteData::SetUserFollowed(User user)
{
    if (!HasUserBeenFollowed(user))
        _usersFollowed.push_back(user);
}

bool PlayerTwitteData::HasUserBeenFollowed(User user) const
{
    return std::find(_usersFollowed.begin(), _usersFollowed.end(), user) != _usersFollowed.end();
}

void PlayerTwitteData::MoveCredentialsToProtectedStorage()
{
    if (!_userToken.empty())
        StoreCredential(TOKEN_CREDENTIAL, _userToken, _tokenCache);
    if (!_userTokenSecret.empty())
        StoreCredential(TOKEN_SECRET_CREDENTIAL, _userTokenSecret, _tokenSecretCache);
    _userToken.clear();
    _userTokenSecret.clear();
}

} // namespace Twitter
