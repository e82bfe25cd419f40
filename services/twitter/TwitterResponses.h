#pragma once

#include <string>

namespace Twitter {

struct RequestTokenResponse {
    std::string Token;
    std::string TokenSecret;
};

struct AccessTokenResponse {
    std::string UserId;
    std::string ScreenName; // form-encoded, as the reply carries it
    std::string Token;
    std::string TokenSecret;
};

} // namespace Twitter
