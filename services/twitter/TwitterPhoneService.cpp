/*
 * Passes the phone app's calls on to the static Twitter client and hands out that client's own
 * events, so the app depends on the interface alone. The object keeps no state of its own.
 */
#include "services/twitter/TwitterPhoneService.h"

#include "services/analytics/GameAnalyticsManager.h"
#include "services/twitter/Twitter.h"

namespace Twitter {

TwitterPhoneService& TwitterPhoneService::Shared()
{
    // One object for all callers, so that Twitter::OnDestroy removes the same pointer that Awake
    // installed.
    static TwitterPhoneService service;
    return service;
}

void TwitterPhoneService::GetRequestToken() { Twitter::GetRequestToken(); }

void TwitterPhoneService::GetAccessTokenWithPIN(const std::string& pin) { Twitter::GetAccessTokenWithPIN(pin); }

void TwitterPhoneService::FollowUser(User user, FollowUserCallback callback) { Twitter::FollowUser(user, std::move(callback)); }

engine::Event<bool>& TwitterPhoneService::OnRequestTokenResult() { return Twitter::OnRequestTokenResult(); }

engine::Event<bool>& TwitterPhoneService::OnAccessTokenResult() { return Twitter::OnAccessTokenResult(); }

void TwitterPhoneService::TwitterLinked()
{
    // Without a registered analytics manager the event is simply dropped.
    if (GameAnalyticsManager* analytics = GameAnalyticsManager::Registered())
        analytics->TwitterLinked();
}

void TwitterPhoneService::TwitterUserFollowed()
{
    if (GameAnalyticsManager* analytics = GameAnalyticsManager::Registered())
        analytics->TwitterUserFollowed();
}

} // namespace Twitter
