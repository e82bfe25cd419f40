#pragma once

#include <string>
#include <string_view>

namespace PhoneUI::Social {

// The social network's screen name as the player sees it. The sign-in reply carries it form-encoded
// ("a%20b"), and the save keeps it so: it is decoded here, and only here.
class SocialScreenName {
public:
    // "@" and the decoded name. A name whose decoding is not well-formed text shows as saved; one
    // with no character that draws (empty, or direction marks only) shows `fallback` instead: the
    // player's name, which the social app shows where no account is linked.
    static std::string Shown(std::string_view saved, std::string_view fallback);
};

} // namespace PhoneUI::Social
