#pragma once

#include <string_view>

// The running application's version and the unique identifier of this build, stamped on every save.
class ApplicationVersion {
public:
    static std::string_view Version();
    static std::string_view BuildGuid();
};
