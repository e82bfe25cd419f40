/*
 * Finds the services file and parses it into a ServiceSettings. DefaultFile picks the path, Read
 * loads the whole file and Parse goes through it line by line, sorting each key into a plain
 * string, an optional, the ca_file setting or a per-user entry. Keys that do not appear keep the
 * struct's defaults, and bad lines are counted and skipped, so a partly broken file still yields
 * its good lines.
 */
#include "services/settings/ServiceSettings.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

engine::RunLocal<ServiceSettings> ServiceSettings::_current;

namespace {

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    // The '\r' goes too, so a file with Windows line ends parses the same.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::filesystem::path ServiceSettings::DefaultFile()
{
    // Only a path starting with "/" counts; if the variable is unset, empty or relative, the file
    // is sought in .config under HOME, or under the working directory when HOME is unset.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        return std::filesystem::path(config) / "zofzof" / "services.conf";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".config" / "zofzof" / "services.conf";
}

ServiceSettings ServiceSettings::Read(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives the defaults, without a warning.
    if (!in)
        return {};
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

ServiceSettings ServiceSettings::Parse(std::string_view text)
{
    ServiceSettings settings;
    const std::map<std::string_view, std::string*> strings {
        { "consent_host", &settings.consentHost },
        { "publisher_web_host", &settings.publisherWebHost },
        { "social_api_host", &settings.socialApiHost },
        { "social_consumer_key", &settings.socialConsumerKey },
        { "social_consumer_secret", &settings.socialConsumerSecret },
        { "store_page_prefix", &settings.storePagePrefix },
        { "application_id", &settings.applicationId },
    };
    // Optionals tell an absent key from an empty one: a line "key =" stores an empty string, while
    // no line leaves the default.
    const std::map<std::string_view, std::optional<std::string>*> optionals {
        { "reward_codes_url", &settings.rewardCodesUrl },
        { "reward_codes_key", &settings.rewardCodesKeyHex },
        { "reward_codes_iv", &settings.rewardCodesIvHex },
    };
    constexpr std::string_view USER_PREFIX = "social_user_";
    // A bad line is named by its number only: its text may be a secret with a mistyped or missing
    // "=". Only the first few are named, so a large broken file neither floods the log nor holds the
    // start.
    constexpr int NAMED_BAD_LINES = 5;
    int badLines = 0;
    auto skip = [&badLines](int number, const char* what) {
        if (++badLines <= NAMED_BAD_LINES)
            engine::Log::Warning("[ServiceSettings] Skipping line " + std::to_string(number) + " of the services file: " + what);
    };
    int number = 0;
    while (!text.empty()) {
        ++number;
        std::size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        // The last line may lack a newline; the whole rest is then consumed, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == '#')
            continue;
        // Splits at the first "=", so "a = b=c" gives the key "a" and the value "b=c".
        std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            skip(number, "it is not \"key = value\"");
            continue;
        }
        std::string_view key = Trim(line.substr(0, equals));
        std::string value(Trim(line.substr(equals + 1)));
        // Assignments overwrite, so the last of several lines with the same key wins.
        // "social_user_7" stores its value under "7"; the bare prefix names no user and is skipped
        // as unknown.
        if (auto found = strings.find(key); found != strings.end())
            *found->second = std::move(value);
        else if (auto optional = optionals.find(key); optional != optionals.end())
            *optional->second = std::move(value);
        else if (key == "ca_file")
            settings.caFile = value;
        else if (key.starts_with(USER_PREFIX) && key.size() > USER_PREFIX.size())
            settings.socialUserIds[std::string(key.substr(USER_PREFIX.size()))] = std::move(value);
        else
            skip(number, "no known setting");
    }
    // With 8 bad lines, 5 have been named above and this line reports 3 more, 8 in all.
    if (badLines > NAMED_BAD_LINES)
        engine::Log::Warning("[ServiceSettings] " + std::to_string(badLines - NAMED_BAD_LINES)
            + " more lines of the services file were skipped (" + std::to_string(badLines) + " in all)");
    return settings;
}
