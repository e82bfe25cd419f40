#pragma once

#include "data/vocabulary/TwitterUser.h"

#include "engine/core/Event.h"

// Follows one of the makers' accounts and pays its stars when the network says yes. The payment lives
// here, not on the follow panel: a player who leaves the app while the request runs still gets the
// stars, once, and an account already followed in the save pays nothing again.
class PhoneSocialFollowReward {
public:
    // `answer` (often bound to a panel, and then dropped with it) hears whether the follow worked.
    static void Follow(Twitter::User user, int stars, engine::Handler<bool> answer);
    // What the network's answer does: the follow recorded and its stars paid, at most once per account.
    static void OnFollowResult(Twitter::User user, int stars, bool success);
};
