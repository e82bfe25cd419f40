// The services file as the game reads it at start: any text gives settings; the warnings about bad
// lines are a handful at most and never quote the file (a mistyped line may hold the consumer
// secret); and the settings read, written back as "key = value" lines, read as the same settings.
#include "FuzzCheck.h"
#include "engine/core/Log.h"
#include "services/settings/ServiceSettings.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

std::string Line(std::string_view key, const std::string& value) { return std::string(key) + " = " + value + "\n"; }

std::string Write(const ServiceSettings& settings)
{
    std::string text = "# written back\n";
    text += Line("consent_host", settings.consentHost);
    text += Line("publisher_web_host", settings.publisherWebHost);
    text += Line("social_api_host", settings.socialApiHost);
    text += Line("social_consumer_key", settings.socialConsumerKey);
    text += Line("social_consumer_secret", settings.socialConsumerSecret);
    text += Line("store_page_prefix", settings.storePagePrefix);
    text += Line("application_id", settings.applicationId);
    if (settings.rewardCodesUrl)
        text += Line("reward_codes_url", *settings.rewardCodesUrl);
    if (settings.rewardCodesKeyHex)
        text += Line("reward_codes_key", *settings.rewardCodesKeyHex);
    if (settings.rewardCodesIvHex)
        text += Line("reward_codes_iv", *settings.rewardCodesIvHex);
    text += Line("ca_file", settings.caFile.string());
    for (const auto& [name, id] : settings.socialUserIds)
        text += Line("social_user_" + name, id);
    return text;
}

bool Same(const ServiceSettings& a, const ServiceSettings& b)
{
    return a.consentHost == b.consentHost && a.publisherWebHost == b.publisherWebHost && a.socialApiHost == b.socialApiHost
        && a.socialConsumerKey == b.socialConsumerKey && a.socialConsumerSecret == b.socialConsumerSecret
        && a.socialUserIds == b.socialUserIds && a.storePagePrefix == b.storePagePrefix && a.applicationId == b.applicationId
        && a.rewardCodesUrl == b.rewardCodesUrl && a.rewardCodesKeyHex == b.rewardCodesKeyHex && a.rewardCodesIvHex == b.rewardCodesIvHex
        && a.caFile == b.caFile;
}

// A warning with its numbers taken out: one of the fixed texts, whatever the file held.
bool IsAFixedText(std::string_view message)
{
    std::string shape;
    for (char c : message)
        if (c < '0' || c > '9')
            shape += c;
    return shape == "[ServiceSettings] Skipping line  of the services file: it is not \"key = value\""
        || shape == "[ServiceSettings] Skipping line  of the services file: no known setting"
        || shape == "[ServiceSettings]  more lines of the services file were skipped ( in all)";
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ServiceSettings settings;
    {
        engine::LogCapture log;
        settings = ServiceSettings::Parse(text);
        FuzzCheck(log.Entries().size() <= 6, "a few bad lines are named, the rest counted");
        for (const auto& entry : log.Entries())
            FuzzCheck(entry.level == engine::LogLevel::Warning && IsAFixedText(entry.message), "no warning quotes the file");
    }
    const std::string written = Write(settings);
    engine::LogCapture log;
    FuzzCheck(Same(ServiceSettings::Parse(written), settings), "settings written back read the same");
    FuzzCheck(log.Entries().empty(), "settings written back read without a warning");
    return 0;
}
