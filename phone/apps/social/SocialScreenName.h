#pragma once

#include <string>
#include <string_view>

namespace PhoneUI::Social {

// The social network's screen name as the player sees it. The sign-in reply carries it form-encoded
// ("a%20b"), and the save keeps it so: it is decoded here, and only here.
class SocialScreenName {
public:
    // "@" and the decoded name. A name whose decoding is not well-formed text shows as saved.
    static std::string Shown(std::string_view saved);
};

} // namespace PhoneUI::Social
