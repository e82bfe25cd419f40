#pragma once

#include "engine/core/Forward.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

// The game's three log levels over spdlog. Messages are written exactly as given.
class Log {
public:
    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

    using Sink = std::function<void(const LogEntry&)>;
    // Every message also reaches the installed sinks; returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Silences the console (tests that expect many errors); sinks still see everything.
    static void SetConsoleEnabled(bool enabled);
    // The least level the console shows (Info, everything, unless set); the file and sinks get all.
    static void SetConsoleLevel(LogLevel least);
    // Writes every message to `path` as well, flushed as written. Once the file has reached `maxBytes`
    // it becomes path's ".1" sibling (zofzof.1.log), pushing older ones up to `keptOlder`; the oldest
    // goes. False, with the reason in `error`, when the file cannot be opened.
    static bool OpenFile(const std::filesystem::path& path, std::size_t maxBytes, std::size_t keptOlder, std::string& error);
    static void CloseFile();
};

// Records every message logged while it is alive; tests assert on expected warnings and errors.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return _entries; }
    bool Contains(LogLevel level, std::string_view text) const;
    bool ContainsExactly(LogLevel level, std::string_view message) const;
    int Count(LogLevel level) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<LogEntry> _entries;
    int _sinkId;
};

} // namespace engine
