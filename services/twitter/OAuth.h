#pragma once

#include "engine/core/RunLocal.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Twitter {

// OAuth 1.0a (RFC 5849) request signing with HMAC-SHA1, as the social network's API wants it.
class OAuth {
public:
    using Parameters = std::map<std::string, std::string>;

    // Named entries that only feed the signature's key; they never leave the device.
    static bool IsSecretParameter(std::string_view name);
    static bool IsHeaderParameter(std::string_view name);

    // RFC 3986: letters, digits and "-._~" stay, every other UTF-8 byte is %XX (upper case).
    static std::string UrlEncode(std::string_view value);
    // The common parameters: version, a new nonce, the timestamp, the method, the consumer's key and
    // secret (read from the settings).
    static Parameters AddDefaultOAuthParams(const std::string& consumerKey, const std::string& consumerSecret);
    static std::string GenerateSignature(std::string_view method, std::string_view url, const Parameters& parameters);
    // Adds "oauth_signature" and writes the Authorization header's value.
    static std::string GetFinalOAuthHeader(std::string_view method, std::string_view url, Parameters& parameters);

    // A pseudo-random integer in [123400, 2147483647) from the system's secure source, in upper-case
    // hexadecimal; and the UTC seconds since 1970, rounded half to even. Both replaceable in tests.
    static std::string NewNonce();
    static std::string Timestamp();
    static inline engine::RunLocal<std::function<std::string()>> NonceSource;
    static inline engine::RunLocal<std::function<std::int64_t()>> ClockSource;

    // A reply text fit for the log: the values of oauth_token and oauth_token_secret left out.
    static std::string Redact(std::string_view reply);
};

} // namespace Twitter
