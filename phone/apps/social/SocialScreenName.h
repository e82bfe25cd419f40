#pragma once

#include <string>
#include <string_view>

namespace PhoneUI::Social {

// The social network's screen name as the player sees it. The sign-in reply carries it form-encoded
// ("a%20b"), and saves from before it was decoded there keep it so.
class SocialScreenName {
public:
    // "@" and the decoded name. A name whose decoding is not well-formed text shows as saved.
    static std::string Shown(std::string_view saved);
};

} // namespace PhoneUI::Social
