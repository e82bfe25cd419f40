/*
 * Picks single values out of a reply by plain searching: a form-encoded body is cut at '&' and
 * '=', an error element at its two tags. Callers test the result for empty, as there is no
 * separate flag for "not found".
 */
#include "services/twitter/ReplyParser.h"

#include "engine/platform/HttpClient.h"

namespace Twitter {

std::string ReplyParser::FormField(std::string_view reply, std::string_view name)
{
    return engine::HttpClient::UrlDecode(EncodedFormField(reply, name));
}

std::string ReplyParser::EncodedFormField(std::string_view reply, std::string_view name)
{
    while (!reply.empty()) {
        const std::size_t end = reply.find('&');
        const std::string_view pair = reply.substr(0, end);
        // The last pair has no '&' after it, so the whole rest is dropped and the loop ends.
        reply.remove_prefix(end == std::string_view::npos ? reply.size() : end + 1);
        const std::size_t equals = pair.find('=');
        // An empty value doesn't end the search: "a=&a=5" asked for "a" gives "5".
        if (equals == std::string_view::npos || equals + 1 == pair.size())
            continue;
        if (engine::HttpClient::UrlDecode(pair.substr(0, equals)) == name)
            return std::string(pair.substr(equals + 1));
    }
    return {};
}

std::string ReplyParser::ErrorElement(std::string_view reply)
{
    constexpr std::string_view OPEN = "<error>";
    constexpr std::string_view CLOSE = "</error>";
    const std::size_t start = reply.find(OPEN);
    if (start == std::string_view::npos)
        return {};
    const std::size_t end = reply.find(CLOSE, start + OPEN.size());
    if (end == std::string_view::npos)
        return {};
    return std::string(reply.substr(start + OPEN.size(), end - start - OPEN.size()));
}

} // namespace Twitter
