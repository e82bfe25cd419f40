#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The server side of OAuth 1.0a (RFC 5849) as a faithful network checks it, written apart from the
// game's client so that each tests the other.
namespace oauth {

using Parameters = std::vector<std::pair<std::string, std::string>>;

std::string PercentEncode(std::string_view text);
// Nothing for a malformed escape.
std::optional<std::string> PercentDecode(std::string_view text);

// The parameters of an "Authorization: OAuth ..." header, decoded, realm left out; nothing when the
// header is not one.
std::optional<Parameters> ParseAuthorization(std::string_view header);

// Base64 of HMAC-SHA1 over the signature base string (RFC 5849 section 3.4).
std::string Signature(std::string_view method, std::string_view baseUrl, Parameters parameters, std::string_view consumerSecret,
    std::string_view tokenSecret);

std::string Base64(std::string_view bytes);

} // namespace oauth
