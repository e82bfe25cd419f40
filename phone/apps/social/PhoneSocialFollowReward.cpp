/*
 * Sends a follow request to the social service and turns its answer into a payment. The service's
 * callback first runs OnFollowResult, which records the follow and pays the stars, and then tells
 * the caller how the request went.
 */
#include "phone/apps/social/PhoneSocialFollowReward.h"

#include "phone/apps/social/PhoneSocialService.h"

#include "data/progression/ItemReceipt.h"
#include "data/save/PlayerData.h"
#include "engine/core/Log.h"
#include "foundation/messaging/Messenger.h"

void PhoneSocialFollowReward::Follow(Twitter::User user, int stars, engine::Handler<bool> answer)
{
    PhoneSocialService* service = PhoneSocialService::Current();
    if (!service) {
        engine::Log::Error("[PhoneSocialFollowReward] No social-network client to follow with");
        // Without a service the caller is answered within this call, so it must be ready for the
        // answer before it calls Follow.
        if (answer && answer.IsOwnerAlive())
            answer(false);
        return;
    }
    service->FollowUser(user, [stars, answer = std::move(answer)](Twitter::User followed, bool success) {
        OnFollowResult(followed, stars, success);
        // The network's result is passed on as it is, even when the account was already recorded
        // and nothing was paid.
        if (answer && answer.IsOwnerAlive())
            answer(success);
    });
}

void PhoneSocialFollowReward::OnFollowResult(Twitter::User user, int stars, bool success)
{
    PlayerData& player = PlayerData::Data();
    if (!success || player.HasTwitterUserBeenFollowed(user))
        return;
    const ItemReceipt reward = ItemReceipt::Stars(stars);
    {
        // The follow and its stars in one write: a follow stored alone would never pay.
        PlayerData::SaveBatch followed;
        player.RegisterTwitterUserFollowed(user);
        player.ProcessItemReceipt(reward);
    }
    Messenger::UI_ShowItemInHUD.Raise(reward);
    if (PhoneSocialService* service = PhoneSocialService::Current())
        service->TwitterUserFollowed();
}
