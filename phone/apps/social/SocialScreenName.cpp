#include "phone/apps/social/SocialScreenName.h"

#include "engine/core/Unicode.h"
#include "engine/core/Utf8.h"
#include "engine/platform/HttpClient.h"

#include <algorithm>

namespace PhoneUI::Social {

std::string SocialScreenName::Shown(std::string_view saved, std::string_view fallback)
{
    std::string name = engine::HttpClient::UrlDecode(saved);
    // Control characters (a line break, a NUL) or broken bytes from a bad reply are not a name.
    const bool control = std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    if (control || !engine::Utf8::IsValid(name))
        name = std::string(saved);
    // "@" alone greets nobody.
    if (!engine::Unicode::AnyDraws(name))
        return std::string(fallback);
    return "@" + name;
}

} // namespace PhoneUI::Social
