#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Brackle::Localisation {

// The device language as an English word without blanks ("English", "French", "ChineseSimplified"),
// read from the POSIX locale the messages would use. Tests replace it with an override.
class SystemLanguage {
public:
    // The override when set, else the language of LocaleFromEnvironment(); empty when unknown.
    static std::string Name();
    // The first non-empty of LC_ALL, LC_MESSAGES and LANG (their POSIX precedence); empty when none is set.
    static std::string LocaleFromEnvironment();
    // The language of a POSIX locale name such as "fr_FR.UTF-8", "zh_TW" or "sr_RS@latin"; empty for
    // "C", "POSIX" and codes this table does not know.
    static std::string FromLocale(std::string_view locale);

    static void SetOverride(std::optional<std::string> name);
};

} // namespace Brackle::Localisation
