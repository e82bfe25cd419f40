// The social network's replies as the client reads them, each input read as a form-encoded reply, as
// an XML error reply and as text to redact for the log. Whatever the reply, every reader takes it in
// one pass; a field found is its text as sent, decoded once; the log's copy of a reply never holds a
// token value, and redacting it again changes nothing.
#include "FuzzCheck.h"
#include "engine/platform/HttpClient.h"
#include "services/twitter/OAuth.h"
#include "services/twitter/ReplyParser.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using Twitter::OAuth;
using Twitter::ReplyParser;

// Whether `redacted` still shows a value after a token's name: a name followed by "=" and anything
// but the redaction mark.
bool ShowsATokenValue(std::string_view redacted)
{
    for (std::string_view name : { std::string_view("oauth_token="), std::string_view("oauth_token_secret=") })
        for (std::size_t at = redacted.find(name); at != std::string_view::npos; at = redacted.find(name, at + 1))
            if (redacted.substr(at + name.size(), 10) != "[redacted]")
                return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string reply(reinterpret_cast<const char*>(data), size);
    const std::string decoded = engine::HttpClient::UrlDecode(reply);
    FuzzCheck(decoded.size() <= reply.size(), "decoding never lengthens the text");
    if (reply.find_first_of("%+") == std::string::npos)
        FuzzCheck(decoded == reply, "text without escapes decodes to itself");
    // An escape never spans a separator, so a field's decoded value is a part of the decoded reply.
    for (const char* name : { "oauth_token", "oauth_token_secret", "user_id", "screen_name" }) {
        const std::string value = ReplyParser::FormField(reply, name);
        FuzzCheck(decoded.find(value) != std::string::npos, "a field is decoded text of its reply");
        FuzzCheck(engine::HttpClient::UrlDecode(ReplyParser::EncodedFormField(reply, name)) == value,
            "a field is its text as sent, decoded once");
    }

    const std::string error = ReplyParser::ErrorElement(reply);
    FuzzCheck(error.empty() || reply.find("<error>" + error + "</error>") != std::string::npos, "an error is the text of an element");

    const std::string redacted = OAuth::Redact(reply);
    FuzzCheck(!ShowsATokenValue(redacted), "no token value reaches the log");
    FuzzCheck(OAuth::Redact(redacted) == redacted, "a redacted reply redacts to itself");
    if (reply.find("oauth_token") == std::string::npos)
        FuzzCheck(redacted == reply, "a reply without tokens is logged as it came");
    return 0;
}
