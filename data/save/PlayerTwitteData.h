#pragma once

#include "data/vocabulary/TwitterUser.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Twitter {

// The linked social-network account. Its access token and token secret are credentials: they live in
// the platform's credential store, never in the save, whose two keys are always written empty. A save
// that still holds them (an older one) has them moved into the store when it is read.
class PlayerTwitteData {
public:
    static constexpr const char* TOKEN_CREDENTIAL = "zofzof.twitter.userToken";
    static constexpr const char* TOKEN_SECRET_CREDENTIAL = "zofzof.twitter.userTokenSecret";

    const std::string& UserID() const { return _userID; }
    // Form-encoded, as the network's reply carried it.
    const std::string& ScreenName() const { return _screenName; }
    std::string UserToken() const;
    std::string UserTokenSecret() const;
    // Both the token and its secret are present.
    bool IsUserLoggedIn() const { return !UserToken().empty() && !UserTokenSecret().empty(); }
    bool HasUserAuthorized() const { return _hasUserAuthenticated; }
    bool HasClaimedPrizeOnLoggedIn() const { return _hasClaimedPrize_OnLoggedIn; }
    bool HasClaimedPrizeFollowedUserQuillo() const { return _hasClaimedPrize_FollowedUser_Quillo; }

    // Stores the four values (the token and its secret in the credential store) and marks the account
    // as authorised. Does not write the save.
    void SetUserData(std::string userID, std::string screenName, std::string_view token, std::string_view tokenSecret);
    void SetUserFollowed(User user);
    bool HasUserBeenFollowed(User user) const;

    // Moves credentials read from an older save into the credential store and empties the keys.
    void MoveCredentialsToProtectedStorage();

    template<typename Visitor> void Fields(Visitor& visitor)
    {
        visitor.Field("_userID", _userID);
        visitor.Field("_screenName", _screenName);
        visitor.Field("_userToken", _userToken);
        visitor.Field("_userTokenSecret", _userTokenSecret);
        visitor.Field("_hasUserAuthenticated", _hasUserAuthenticated);
        visitor.Field("_usersFollowed", _usersFollowed);
        visitor.Field("_hasClaimedPrize_OnLoggedIn", _hasClaimedPrize_OnLoggedIn);
        visitor.Field("_hasClaimedPrize_FollowedUser_Quillo", _hasClaimedPrize_FollowedUser_Quillo);
    }

private:
    void StoreCredential(const char* name, std::string_view secret, std::optional<std::string>& cache);
    std::string ReadCredential(const char* name, std::optional<std::string>& cache) const;

    std::string _userID;
    std::string _screenName;
    // Only ever non-empty between reading an older save and the after-read step.
    std::string _userToken;
    std::string _userTokenSecret;
    bool _hasUserAuthenticated = false;
    std::vector<User> _usersFollowed;
    bool _hasClaimedPrize_OnLoggedIn = false;
    bool _hasClaimedPrize_FollowedUser_Quillo = false;

    // Not saved: what the credential store answered, so the keyring is not asked every frame.
    mutable std::optional<std::string> _tokenCache;
    mutable std::optional<std::string> _tokenSecretCache;
};

} // namespace Twitter
