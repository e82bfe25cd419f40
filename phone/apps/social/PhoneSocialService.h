#pragma once

#include "data/vocabulary/TwitterUser.h"

#include "engine/core/Event.h"
#include "engine/core/RunLocal.h"

#include <functional>
#include <string>

// The social-network client as the social app sees it; the services' client installs itself here while
// it exists (services stand above the phone).
class PhoneSocialService {
public:
    using FollowUserCallback = std::function<void(Twitter::User user, bool success)>;

    virtual ~PhoneSocialService() = default;
    // A request token, then the network's authorisation page, where the player gets a PIN.
    virtual void GetRequestToken() = 0;
    // The PIN exchanged for the player's account, stored in the save on success.
    virtual void GetAccessTokenWithPIN(const std::string& pin) = 0;
    virtual void FollowUser(Twitter::User user, FollowUserCallback callback) = 0;
    // Each link step's result (false: the step failed or was refused).
    virtual engine::Event<bool>& OnRequestTokenResult() = 0;
    virtual engine::Event<bool>& OnAccessTokenResult() = 0;
    virtual void TwitterLinked() = 0;
    virtual void TwitterUserFollowed() = 0;

    static PhoneSocialService* Current() { return *_current; }
    static void Install(PhoneSocialService* service) { *_current = service; }
    static void Remove(PhoneSocialService* service)
    {
        if (*_current == service)
            *_current = nullptr;
    }

private:
    static inline engine::RunLocal<PhoneSocialService*> _current { nullptr };
};
