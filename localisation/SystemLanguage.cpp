/*
 * Works out the device language from the environment's locale name. Name() returns the override if
 * there is one; otherwise the first non-empty locale variable goes to FromLocale, which looks its
 * language code up in a table. Chinese takes a path of its own, since its name depends on script
 * or territory and not on the code alone.
 */
#include "localisation/SystemLanguage.h"

#include "engine/core/RunLocal.h"
#include "localisation/InvariantText.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace Brackle::Localisation {

namespace {

// Searched from the top for an exact lower-case code. Several codes may share a name: "he" and
// "iw" are both Hebrew, and "nb", "nn" and "no" are all Norwegian. The array size must follow the
// number of rows.
constexpr std::array<std::pair<std::string_view, std::string_view>, 64> LANGUAGES { {
    { "af", "Afrikaans" },
    { "am", "Amharic" },
    { "ar", "Arabic" },
    { "az", "Azerbaijani" },
    { "be", "Belarusian" },
    { "bg", "Bulgarian" },
    { "bn", "Bengali" },
    { "bs", "Bosnian" },
    { "ca", "Catalan" },
    { "cs", "Czech" },
    { "cy", "Welsh" },
    { "da", "Danish" },
    { "de", "German" },
    { "el", "Greek" },
    { "en", "English" },
    { "eo", "Esperanto" },
    { "es", "Spanish" },
    { "et", "Estonian" },
    { "eu", "Basque" },
    { "fa", "Persian" },
    { "fi", "Finnish" },
    { "fil", "Filipino" },
    { "fo", "Faroese" },
    { "fr", "French" },
    { "ga", "Irish" },
    { "gl", "Galician" },
    { "he", "Hebrew" },
    { "hi", "Hindi" },
    { "hr", "Croatian" },
    { "hu", "Hungarian" },
    { "hy", "Armenian" },
    { "id", "Indonesian" },
    { "is", "Icelandic" },
    { "it", "Italian" },
    { "iw", "Hebrew" },
    { "ja", "Japanese" },
    { "ka", "Georgian" },
    { "kk", "Kazakh" },
    { "km", "Khmer" },
    { "ko", "Korean" },
    { "lt", "Lithuanian" },
    { "lv", "Latvian" },
    { "mk", "Macedonian" },
    { "ms", "Malay" },
    { "nb", "Norwegian" },
    { "nl", "Dutch" },
    { "nn", "Norwegian" },
    { "no", "Norwegian" },
    { "pl", "Polish" },
    { "pt", "Portuguese" },
    { "ro", "Romanian" },
    { "ru", "Russian" },
    { "sk", "Slovak" },
    { "sl", "Slovenian" },
    { "sq", "Albanian" },
    { "sr", "Serbian" },
    { "sv", "Swedish" },
    { "sw", "Swahili" },
    { "th", "Thai" },
    { "tr", "Turkish" },
    { "uk", "Ukrainian" },
    { "ur", "Urdu" },
    { "vi", "Vietnamese" },
    { "zu", "Zulu" },
} };

std::optional<std::string>& Override()
{
    static engine::RunLocal<std::optional<std::string>> name;
    return *name;
}

// Chinese is named by its script: Traditional where the locale says so or the territory writes it.
std::string_view ChineseName(std::string_view rest)
{
    // Lower case lets "Hant" and "TW" match the literals below. The script is tested before the
    // territory, so "Hant_CN" is Traditional although "cn" alone would be Simplified.
    std::string lowered = InvariantText::ToLower(rest);
    if (lowered.find("hant") != std::string::npos)
        return "ChineseTraditional";
    if (lowered.find("hans") != std::string::npos)
        return "ChineseSimplified";
    // Drops the encoding and modifier: "tw.utf-8" becomes "tw".
    std::string_view territory = std::string_view(lowered).substr(0, lowered.find_first_of(".@"));
    if (territory == "tw" || territory == "hk" || territory == "mo")
        return "ChineseTraditional";
    if (territory == "cn" || territory == "sg")
        return "ChineseSimplified";
    return "Chinese";
}

} // namespace

std::string SystemLanguage::Name()
{
    // Tests that an override is present, not that it has text: an empty name set as override is
    // returned as it is.
    if (Override())
        return *Override();
    return FromLocale(LocaleFromEnvironment());
}

std::string SystemLanguage::LocaleFromEnvironment()
{
    for (const char* variable : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return {};
}

std::string SystemLanguage::FromLocale(std::string_view locale)
{
    // For "fr_FR.UTF-8" the cut is at 2 and the code is "fr". Without a separator `end` is npos
    // and the whole name is the code, so "C" becomes "c", which is not in the table.
    std::size_t end = locale.find_first_of("_-.@");
    std::string code = InvariantText::ToLower(locale.substr(0, end));
    if (code == "zh")
        return std::string(ChineseName(end == std::string_view::npos ? std::string_view() : locale.substr(end + 1)));
    for (const auto& [isoCode, name] : LANGUAGES) {
        if (code == isoCode)
            return std::string(name);
    }
    return {};
}

// Passing nullopt takes the override away, and Name() reads the environment again.
void SystemLanguage::SetOverride(std::optional<std::string> name) { Override() = std::move(name); }

} // namespace Brackle::Localisation
