/*
 * Hands out the run's analytics SDK through RunBackend and appends events to a JSON-lines file of
 * bounded size. Events are dropped until StartSession has been called. LogEvent builds the line
 * first, because its length decides whether the file is rotated, and opens the file anew for each
 * event.
 */
#include "engine/platform/AnalyticsSdk.h"

#include "engine/core/Log.h"
#include "engine/core/RunBackend.h"
#include "engine/platform/PlatformServices.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>

namespace engine {

AnalyticsSdk& AnalyticsSdk::Current()
{
    return RunBackend<AnalyticsSdk>::Current([] { return std::make_unique<JsonLinesAnalytics>(PlatformServices::Current().DataFolder()); });
}

void AnalyticsSdk::Use(std::unique_ptr<AnalyticsSdk> sdk) { RunBackend<AnalyticsSdk>::Use(std::move(sdk)); }

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path folder, std::size_t maxBytes)
    : _folder(std::move(folder))
    , _maxBytes(maxBytes)
{
}

void JsonLinesAnalytics::StartSession(const std::string& appIdentifier, bool logging)
{
    _started = true;
    if (logging)
        Log::Info("[JsonLinesAnalytics] Session started for " + appIdentifier);
}

void JsonLinesAnalytics::LogEvent(const std::string& name, const Parameters& parameters)
{
    if (!_started)
        return;
    nlohmann::json line { { "event", name },
        { "time", std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count() } };
    if (!parameters.empty()) {
        nlohmann::json map = nlohmann::json::object();
        // When a key is repeated, the last value wins.
        for (const auto& [key, value] : parameters)
            map[key] = value;
        line["parameters"] = std::move(map);
    }
    // Text that is not UTF-8 is replaced rather than failing the event.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::error_code error;
    std::filesystem::path current = CurrentFile();
    auto size = std::filesystem::file_size(current, error);
    // A missing file sets the error and skips rotation. With a limit of 100 bytes, a file of 90
    // and a line of 20 rotate before the write. A single line longer than the limit is still
    // written whole, and after a failed rename the current file keeps growing.
    if (!error && size + text.size() > _maxBytes) {
        std::filesystem::rename(current, OlderFile(), error);
        if (error)
            Log::Warning("[JsonLinesAnalytics] Could not rotate the analytics file");
    }
    // The error is not looked at here; without a folder, the open below fails and the warning
    // follows.
    std::filesystem::create_directories(_folder, error);
    std::ofstream out(current, std::ios::binary | std::ios::app);
    out << text;
    if (!out)
        Log::Warning("[JsonLinesAnalytics] Could not write the analytics file");
}

} // namespace engine
