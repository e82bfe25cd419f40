/*
 * Delivers each message to the console, then to an optional size-rotated file, then to the
 * installed sinks. Info, Warning and Error all go through Write, which works on one process-wide
 * state built on first use. The console switch and level filter the console alone. LogCapture is a
 * sink bound to an object's lifetime: it registers on construction, collects entries for queries,
 * and unregisters on destruction.
 */
#include "engine/core/Log.h"

#include "engine/core/Object.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

namespace engine {

namespace {

spdlog::level::level_enum SpdLevel(LogLevel level)
{
    return level == LogLevel::Info ? spdlog::level::info : level == LogLevel::Warning ? spdlog::level::warn : spdlog::level::err;
}

struct LogState {
    // Writes to stderr, which leaves stdout free for program output. This call also registers the
    // name with spdlog, which rejects a second logger of the same name, so it must run only once.
    std::shared_ptr<spdlog::logger> console = spdlog::stderr_color_mt("zofzof");
    std::shared_ptr<spdlog::logger> file;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    bool consoleEnabled = true;
    LogLevel consoleLevel = LogLevel::Info;

    // Gives lines such as "[W] text", with only the bracketed level letter coloured.
    LogState() { console->set_pattern("%^[%L]%$ %v"); }
};

LogState& State()
{
    // Built at the first call, so logging already works while other static objects are being
    // initialised.
    static LogState state;
    return state;
}

// Each run of line breaks becomes one space.
std::string OneLine(std::string_view message)
{
    std::string line;
    line.reserve(message.size());
    bool inBreak = false;
    for (const char character : message) {
        const bool isBreak = character == '\r' || character == '\n';
        // Only the first character of a run adds a space: "a\r\n\nb" becomes "a b".
        if (isBreak && !inBreak)
            line += ' ';
        else if (!isBreak)
            line += character;
        inBreak = isBreak;
    }
    return line;
}

} // namespace

void Log::Info(std::string_view message, const Object* context) { Write(LogLevel::Info, message, context); }
void Log::Warning(std::string_view message, const Object* context) { Write(LogLevel::Warning, message, context); }
void Log::Error(std::string_view message, const Object* context) { Write(LogLevel::Error, message, context); }

void Log::Write(LogLevel level, std::string_view message, const Object* context)
{
    auto& state = State();
    const auto spdLevel = SpdLevel(level);
    // The text is passed as an argument, never as the format string, so braces in a message are
    // printed as they are.
    auto write = [&](spdlog::logger& logger, std::string_view text) {
        if (context)
            logger.log(spdLevel, "{} (on {})", text, context->Name());
        else
            logger.log(spdLevel, "{}", text);
    };
    // The terminal gives a message one line; the file and the sinks keep it as written.
    if (state.consoleEnabled && level >= state.consoleLevel) {
        if (message.find_first_of("\r\n") == std::string_view::npos)
            write(*state.console, message);
        else
            write(*state.console, OneLine(message));
    }
    if (state.file)
        write(*state.file, message);
    if (state.sinks.empty())
        return;
    // The entry carries the bare message; the "(on name)" suffix reaches only the console and the
    // file.
    LogEntry entry { level, std::string(message) };
    // A sink may remove itself while we walk; walk a copy.
    auto sinks = state.sinks;
    // Because of the copy, a sink removed during this walk still gets this entry, and one added
    // during it starts with the next message.
    for (auto& [id, sink] : sinks)
        sink(entry);
}

int Log::AddSink(Sink sink)
{
    auto& state = State();
    // Ids count up and are not handed out again after a removal, so removing a stale id leaves
    // newer sinks alone.
    int id = state.nextId++;
    state.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id)
{
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }

void Log::SetConsoleLevel(LogLevel least) { State().consoleLevel = least; }

bool Log::OpenFile(const std::filesystem::path& path, std::size_t maxBytes, std::size_t keptOlder, std::string& error)
{
    auto& state = State();
    // The old file is let go before the new one is opened, so the same path can be reopened; after
    // a failure no file is being written.
    state.file.reset();
    try {
        // Rotating at start-up too would cost the previous run's log on every start; it rotates by size.
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path.string(), maxBytes, keptOlder, false);
        // Built directly rather than through spdlog's registry, so a later OpenFile can use the
        // same logger name again.
        state.file = std::make_shared<spdlog::logger>("zofzof-file", std::move(sink));
    } catch (const spdlog::spdlog_ex& failure) {
        error = failure.what();
        return false;
    }
    state.file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%L] %v");
    state.file->set_level(spdlog::level::info);
    // A crash or a kill must not cost the last lines a bug report needs.
    state.file->flush_on(spdlog::level::info);
    return true;
}

void Log::CloseFile() { State().file.reset(); }

// The sink keeps a pointer to this object, so the capture must stay at one address until its
// destructor removes the sink.
LogCapture::LogCapture()
    : _sinkId(Log::AddSink([this](const LogEntry& entry) { _entries.push_back(entry); }))
{
}

LogCapture::~LogCapture() { Log::RemoveSink(_sinkId); }

bool LogCapture::Contains(LogLevel level, std::string_view text) const
{
    // The level must match exactly, not merely be reached; an empty text matches any entry of that
    // level.
    return std::any_of(_entries.begin(), _entries.end(),
        [&](const LogEntry& entry) { return entry.level == level && entry.message.find(text) != std::string::npos; });
}

bool LogCapture::ContainsExactly(LogLevel level, std::string_view message) const
{
    return std::any_of(
        _entries.begin(), _entries.end(), [&](const LogEntry& entry) { return entry.level == level && entry.message == message; });
}

int LogCapture::Count(LogLevel level) const
{
    return static_cast<int>(
        std::count_if(_entries.begin(), _entries.end(), [level](const LogEntry& entry) { return entry.level == level; }));
}

} // namespace engine
