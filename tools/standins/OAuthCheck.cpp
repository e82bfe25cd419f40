/*
 * Takes the OAuth header of a request apart and works out the signature that the request ought to
 * carry. ParseAuthorization gives decoded name and value pairs; the caller takes the signature out
 * of them, adds the request's other parameters and passes the list to Signature. That escapes
 * everything afresh, hashes it and returns Base64 text to compare with the value received. The
 * functions share no state.
 */
#include "OAuthCheck.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>

namespace oauth {

// Works byte by byte, so a UTF-8 "é" becomes %C3%A9, and a space becomes %20, not a plus sign. The
// unsigned type keeps c >> 4 within 0 to 15.
std::string PercentEncode(std::string_view text)
{
    static const char* const HEX = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        bool unreserved
            = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

std::optional<std::string> PercentDecode(std::string_view text)
{
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Two characters must follow the percent sign: "%41" passes, "%4" is refused.
        if (i + 2 >= text.size())
            return std::nullopt;
        int high = digit(text[i + 1]);
        int low = digit(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

std::optional<Parameters> ParseAuthorization(std::string_view header)
{
    constexpr std::string_view SCHEME = "OAuth ";
    if (!header.starts_with(SCHEME))
        return std::nullopt;
    header.remove_prefix(SCHEME.size());
    Parameters parameters;
    while (!header.empty()) {
        while (!header.empty() && (header.front() == ' ' || header.front() == ','))
            header.remove_prefix(1);
        if (header.empty())
            break;
        std::size_t equals = header.find('=');
        if (equals == std::string_view::npos || equals + 1 >= header.size() || header[equals + 1] != '"')
            return std::nullopt;
        std::size_t close = header.find('"', equals + 2);
        if (close == std::string_view::npos)
            return std::nullopt;
        auto name = PercentDecode(header.substr(0, equals));
        auto value = PercentDecode(header.substr(equals + 2, close - equals - 2));
        if (!name || !value)
            return std::nullopt;
        // The OAuth standard keeps realm out of the signed parameters.
        if (*name != "realm")
            parameters.emplace_back(std::move(*name), std::move(*value));
        header.remove_prefix(close + 1);
    }
    return parameters;
}

std::string Base64(std::string_view bytes)
{
    // Four characters for each three bytes begun: a 20-byte SHA-1 digest gives 4 * 7 = 28.
    // EVP_EncodeBlock also writes a zero after them, which lands on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    int written = EVP_EncodeBlock(
        reinterpret_cast<unsigned char*>(out.data()), reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

std::string Signature(
    std::string_view method, std::string_view baseUrl, Parameters parameters, std::string_view consumerSecret, std::string_view tokenSecret)
{
    // Escaping comes before sorting because the order is that of the escaped text. Pairs of the
    // same name are then ordered by value.
    for (auto& [name, value] : parameters) {
        name = PercentEncode(name);
        value = PercentEncode(value);
    }
    std::sort(parameters.begin(), parameters.end());
    std::string normalised;
    for (const auto& [name, value] : parameters) {
        if (!normalised.empty())
            normalised += '&';
        normalised += name + "=" + value;
    }
    // The parameter text is escaped a second time, so "a=1&b=2" enters the base as
    // "a%3D1%26b%3D2".
    std::string base = std::string(method) + "&" + PercentEncode(baseUrl) + "&" + PercentEncode(normalised);
    // The "&" stays even when there is no token secret yet.
    std::string key = PercentEncode(consumerSecret) + "&" + PercentEncode(tokenSecret);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(base.data()), base.size(), digest,
        &length);
    return Base64(std::string_view(reinterpret_cast<const char*>(digest), length));
}

} // namespace oauth
