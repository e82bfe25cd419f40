#pragma once

#include "phone/apps/social/PhoneSocialService.h"

namespace Twitter {

// The social-network client offered to the phone's social app, installed while the client exists.
class TwitterPhoneService final : public PhoneSocialService {
public:
    void GetRequestToken() override;
    void GetAccessTokenWithPIN(const std::string& pin) override;
    void FollowUser(User user, FollowUserCallback callback) override;
    engine::Event<bool>& OnRequestTokenResult() override;
    engine::Event<bool>& OnAccessTokenResult() override;
    void TwitterLinked() override;
    void TwitterUserFollowed() override;

    static TwitterPhoneService& Shared();
};

} // namespace Twitter
