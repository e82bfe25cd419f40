#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// An analytics SDK as the game uses it: a session, and named events with string parameters.
class AnalyticsSdk {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    virtual ~AnalyticsSdk() = default;
    virtual void StartSession(const std::string& appIdentifier, bool logging) = 0;
    virtual void LogEvent(const std::string& name, const Parameters& parameters) = 0;

    // The current run's SDK: JSON lines in the data folder unless replaced.
    static AnalyticsSdk& Current();
    static void Use(std::unique_ptr<AnalyticsSdk> sdk);
};

// Writes each event of a started session as one JSON line ({"event":..., "time":..., "parameters":
// {...}}) to analytics.jsonl in the data folder. Bounded: past maxBytes the file becomes
// analytics.1.jsonl (replacing the older one) and a new one starts, so two files at most are kept.
class JsonLinesAnalytics final : public AnalyticsSdk {
public:
    static constexpr std::size_t DEFAULT_MAX_BYTES = std::size_t { 1 } << 20;

    explicit JsonLinesAnalytics(std::filesystem::path folder, std::size_t maxBytes = DEFAULT_MAX_BYTES);

    void StartSession(const std::string& appIdentifier, bool logging) override;
    void LogEvent(const std::string& name, const Parameters& parameters) override;

    std::filesystem::path CurrentFile() const { return _folder / "analytics.jsonl"; }
    std::filesystem::path OlderFile() const { return _folder / "analytics.1.jsonl"; }

private:
    std::filesystem::path _folder;
    std::size_t _maxBytes;
    bool _started = false;
};

// Records what the game hands the SDK, for tests.
class FakeAnalyticsSdk final : public AnalyticsSdk {
public:
    struct Event {
        std::string name;
        Parameters parameters;
    };
    void StartSession(const std::string& appIdentifier, bool) override { sessions.push_back(appIdentifier); }
    void LogEvent(const std::string& name, const Parameters& parameters) override { events.push_back({ name, parameters }); }

    std::vector<std::string> sessions;
    std::vector<Event> events;
};

} // namespace engine
