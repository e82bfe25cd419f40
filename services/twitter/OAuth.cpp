/*
 * Builds the OAuth 1.0 Authorization header for a request signed with HMAC-SHA1.
 * AddDefaultOAuthParams starts a parameter map, to which the request's own parameters and the
 * token values are added; GetFinalOAuthHeader signs it through GenerateSignature and writes the
 * header. Secrets travel in that same map, so two lists of names decide what stays out of the
 * signed text and what may enter the header. NonceSource and ClockSource replace the random nonce
 * and the system clock when set. Redact removes token values from a reply's text.
 */
#include "services/twitter/OAuth.h"

#include "engine/platform/Crypto.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

namespace Twitter {

namespace {

// Only these names are copied from the map into the header. Other parameters are still signed, and
// the signature is absent here because GetFinalOAuthHeader appends it itself.
constexpr std::array<std::string_view, 7> OAuthParametersToIncludeInHeader { "oauth_version", "oauth_nonce", "oauth_timestamp",
    "oauth_signature_method", "oauth_consumer_key", "oauth_token", "oauth_verifier" };
constexpr std::array<std::string_view, 3> SecretParameters { "oauth_consumer_secret", "oauth_token_secret", "oauth_signature" };

constexpr std::uint32_t NONCE_MIN = 123400;
// Exclusive: the highest nonce drawn is 2147483646.
constexpr std::uint32_t NONCE_END = 2147483647;

// scheme://host[:port]/path, the port left out where it is the scheme's own; no query or fragment.
std::string NormalisedUrl(std::string_view url)
{
    std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos)
        return std::string(url);
    std::string scheme(url.substr(0, schemeEnd));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string_view rest = url.substr(schemeEnd + 3);
    // Cut before looking for the path, so that a slash inside the query is not taken for its
    // start. Query parameters therefore count in the signature only if they are in the parameter
    // map.
    rest = rest.substr(0, rest.find_first_of("?#"));
    std::size_t pathStart = rest.find('/');
    std::string authority(rest.substr(0, pathStart));
    std::string path(pathStart == std::string_view::npos ? "/" : rest.substr(pathStart));
    std::transform(
        authority.begin(), authority.end(), authority.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // A closing bracket after the last colon means the colon belongs to an IPv6 address: "[::1]"
    // has no port, while "[::1]:443" has one.
    if (std::size_t colon = authority.rfind(':'); colon != std::string::npos && authority.find(']', colon) == std::string::npos) {
        std::string port = authority.substr(colon + 1);
        if ((scheme == "http" && port == "80") || (scheme == "https" && port == "443"))
            authority.erase(colon);
    }
    return scheme + "://" + authority + path;
}

} // namespace

bool OAuth::IsSecretParameter(std::string_view name)
{
    return std::find(SecretParameters.begin(), SecretParameters.end(), name) != SecretParameters.end();
}

bool OAuth::IsHeaderParameter(std::string_view name)
{
    return std::find(OAuthParametersToIncludeInHeader.begin(), OAuthParametersToIncludeInHeader.end(), name)
        != OAuthParametersToIncludeInHeader.end();
}

// Works on bytes, so a space becomes %20 and a two-byte UTF-8 character becomes two escapes. OAuth
// needs upper-case hex digits and exactly these unreserved characters; any deviation changes the
// signature.
std::string OAuth::UrlEncode(std::string_view value)
{
    static constexpr const char* HEX = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size() * 3);
    // Unsigned, because a negative char would index outside HEX below.
    for (unsigned char c : value) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

std::string OAuth::NewNonce()
{
    if (*NonceSource)
        return (*NonceSource)();
    // Rejection keeps the draw uniform over the range.
    constexpr std::uint32_t SPAN = NONCE_END - NONCE_MIN;
    // The largest multiple of SPAN that fits, here 2 * 2147360247 = 4294720494. Below it each
    // remainder occurs exactly twice; the few values from there up would favour small nonces.
    constexpr std::uint32_t LIMIT = 0xFFFFFFFFu - (0xFFFFFFFFu % SPAN);
    for (;;) {
        engine::Bytes bytes = engine::Crypto::RandomBytes(4);
        if (bytes.size() != 4)
            continue;
        std::uint32_t value = std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 | bytes[3];
        if (value >= LIMIT)
            continue;
        std::uint32_t nonce = NONCE_MIN + value % SPAN;
        char text[16];
        std::snprintf(text, sizeof text, "%X", nonce);
        return text;
    }
}

std::string OAuth::Timestamp()
{
    if (*ClockSource)
        return std::to_string((*ClockSource)());
    auto now = std::chrono::system_clock::now().time_since_epoch();
    // Rounds to the nearest second, so 10.6 s gives 11.
    return std::to_string(std::chrono::round<std::chrono::seconds>(now).count());
}

// The consumer secret is put in only as key material for GenerateSignature; the name lists keep it
// out of the signed text and the header.
OAuth::Parameters OAuth::AddDefaultOAuthParams(const std::string& consumerKey, const std::string& consumerSecret)
{
    return {
        { "oauth_version", "1.0" },
        { "oauth_nonce", NewNonce() },
        { "oauth_timestamp", Timestamp() },
        { "oauth_signature_method", "HMAC-SHA1" },
        { "oauth_consumer_key", consumerKey },
        { "oauth_consumer_secret", consumerSecret },
    };
}

std::string OAuth::GenerateSignature(std::string_view method, std::string_view url, const Parameters& parameters)
{
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& [name, value] : parameters)
        if (!IsSecretParameter(name))
            entries.emplace_back(UrlEncode(name), UrlEncode(value));
    // Sorting comes after encoding because OAuth orders parameters by their encoded bytes, by name
    // and then by value.
    std::sort(entries.begin(), entries.end());
    std::string normalised;
    for (const auto& [name, value] : entries) {
        if (!normalised.empty())
            normalised += '&';
        normalised += name + "=" + value;
    }
    // The parameter string is encoded a second time here: a space in a value is %20 in it and
    // %2520 in the base string. The method goes in as given, so its case matters.
    std::string base = std::string(method) + "&" + UrlEncode(NormalisedUrl(url)) + "&" + UrlEncode(normalised);
    auto find = [&parameters](const char* name) {
        auto found = parameters.find(name);
        return found == parameters.end() ? std::string() : found->second;
    };
    // The "&" stays even without a token secret, as in the request for a first token, where the
    // key is the encoded consumer secret followed by "&".
    std::string key = UrlEncode(find("oauth_consumer_secret")) + "&";
    if (parameters.contains("oauth_token_secret"))
        key += UrlEncode(find("oauth_token_secret"));
    return engine::Crypto::Base64Encode(engine::Crypto::HmacSha1(engine::Crypto::ToBytes(key), engine::Crypto::ToBytes(base)));
}

std::string OAuth::GetFinalOAuthHeader(std::string_view method, std::string_view url, Parameters& parameters)
{
    std::string signature = GenerateSignature(method, url, parameters);
    // Left in the caller's map. Signing the same map again still works, since oauth_signature
    // counts as secret and is not signed.
    parameters["oauth_signature"] = signature;
    std::string header = "OAuth realm=\"Twitter API\"";
    // The map is ordered by name.
    for (const auto& [name, value] : parameters)
        if (IsHeaderParameter(name))
            header += "," + UrlEncode(name) + "=\"" + UrlEncode(value) + "\"";
    // Encoding matters here: Base64 can hold "+" and "/", and the 20-byte digest ends in one "=",
    // which becomes %3D.
    header += ",oauth_signature=\"" + UrlEncode(signature) + "\"";
    return header;
}

// Replaces the values of oauth_token and oauth_token_secret up to the next "&" or white space.
// "oauth_token=ab&oauth_token_secret=cd&x=1" becomes
// "oauth_token=[redacted]&oauth_token_secret=[redacted]&x=1".
std::string OAuth::Redact(std::string_view reply)
{
    // A scan, not a regular expression: a reply may hold one very long value.
    constexpr std::string_view NAME = "oauth_token";
    constexpr std::string_view SECRET_SUFFIX = "_secret";
    auto endsValue = [](char c) { return c == '&' || c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; };
    std::string redacted;
    redacted.reserve(reply.size());
    std::size_t copied = 0;
    for (std::size_t at = reply.find(NAME); at != std::string_view::npos; at = reply.find(NAME, at)) {
        std::size_t equals = at + NAME.size();
        if (reply.substr(equals, SECRET_SUFFIX.size()) == SECRET_SUFFIX && reply.substr(equals + SECRET_SUFFIX.size(), 1) == "=")
            equals += SECRET_SUFFIX.size();
        if (reply.substr(equals, 1) != "=") {
            // A longer name such as "oauth_token_type" is no match. Stepping on by one keeps the
            // search from finding the same place again, and the text is copied later because
            // `copied` does not move.
            ++at;
            continue;
        }
        std::size_t end = equals + 1;
        while (end < reply.size() && !endsValue(reply[end]))
            ++end;
        redacted.append(reply.substr(copied, equals + 1 - copied));
        redacted += "[redacted]";
        // Both resume at the delimiter, so it is copied with the next piece and the value is not
        // scanned again.
        copied = at = end;
    }
    redacted.append(reply.substr(copied));
    return redacted;
}

} // namespace Twitter
