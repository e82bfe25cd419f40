#include "engine/platform/UrlOpener.h"

#include "engine/core/Log.h"
#include "engine/core/RunBackend.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>

extern char** environ;

namespace engine {

namespace {

// What is kept of a program's output for the log: xdg-open's complaints are a few lines, a browser's
// may run on.
constexpr std::size_t KEPT_OUTPUT = 64 * 1024;

std::string ReadFromStart(int file)
{
    std::string text(KEPT_OUTPUT, '\0');
    std::size_t length = 0;
    while (length < text.size()) {
        // At its own offset: the browser xdg-open started may still write through the same file.
        const ssize_t read = ::pread(file, text.data() + length, text.size() - length, static_cast<off_t>(length));
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            break;
        length += static_cast<std::size_t>(read);
    }
    text.resize(length);
    return text;
}

} // namespace

struct DesktopUrlOpener::Runs {
    struct Ended {
        std::string url;
        bool failed;
        std::string output;
    };

    mutable std::mutex mutex;
    int started = 0;
    std::vector<Ended> ended;
};

UrlOpener& UrlOpener::Current()
{
    return RunBackend<UrlOpener>::Current([] { return std::make_unique<DesktopUrlOpener>(); });
}

void UrlOpener::Use(std::unique_ptr<UrlOpener> opener) { RunBackend<UrlOpener>::Use(std::move(opener)); }

bool UrlOpener::IsOpenable(std::string_view url)
{
    if (!url.starts_with("https://") || url.size() <= 8)
        return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f)
            return false;
    return true;
}

DesktopUrlOpener::DesktopUrlOpener(std::string program)
    : _program(std::move(program))
    , _runs(std::make_shared<Runs>())
{
}

DesktopUrlOpener::~DesktopUrlOpener() = default;

bool DesktopUrlOpener::Open(std::string_view url)
{
    if (!IsOpenable(url)) {
        Log::Warning("[UrlOpener] Only https addresses are opened");
        return false;
    }
    std::string address(url);
    // What xdg-open says (each way it tried to find a browser) is for the log: into a file of its own,
    // not a pipe, so that a browser it leaves running is never stopped by writing to a closed pipe.
    std::FILE* output = std::tmpfile();
    const int outputFile = output ? ::fileno(output) : -1;
    // Only xdg-open gets it, not what another thread starts meanwhile.
    if (outputFile >= 0)
        ::fcntl(outputFile, F_SETFD, FD_CLOEXEC);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (outputFile >= 0) {
        posix_spawn_file_actions_adddup2(&actions, outputFile, 1);
        posix_spawn_file_actions_adddup2(&actions, outputFile, 2);
        posix_spawn_file_actions_addclose(&actions, outputFile);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    std::string program = _program;
    char* argv[] = { program.data(), address.data(), nullptr };
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        if (output)
            std::fclose(output);
        Log::Info("[UrlOpener] Could not start " + _program + ": " + std::strerror(started));
        Log::Warning("[UrlOpener] No browser could open " + address);
        return false;
    }
    {
        std::lock_guard lock(_runs->mutex);
        ++_runs->started;
    }
    // xdg-open hands the address to the browser and ends (or stays while the browser it started runs);
    // it is waited for off the frame loop, and Poll logs how it went.
    std::thread([runs = _runs, pid, output, address = std::move(address)]() mutable {
        int status = 0;
        pid_t waited = 0;
        do
            waited = ::waitpid(pid, &status, 0);
        while (waited < 0 && errno == EINTR);
        // A status nobody can read (the child reaped elsewhere) is no failure to report.
        const bool failed = waited == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        std::string said = output ? ReadFromStart(::fileno(output)) : std::string();
        if (output)
            std::fclose(output);
        std::lock_guard lock(runs->mutex);
        runs->ended.push_back({ std::move(address), failed, std::move(said) });
    }).detach();
    return true;
}

void DesktopUrlOpener::Poll()
{
    std::vector<Runs::Ended> ended;
    {
        std::lock_guard lock(_runs->mutex);
        ended.swap(_runs->ended);
        _runs->started -= static_cast<int>(ended.size());
    }
    const std::string name = std::filesystem::path(_program).filename().string();
    for (const Runs::Ended& run : ended) {
        std::size_t start = 0;
        while (start < run.output.size()) {
            std::size_t end = run.output.find('\n', start);
            if (end == std::string::npos)
                end = run.output.size();
            if (end > start)
                Log::Info("[UrlOpener] " + name + ": " + run.output.substr(start, end - start));
            start = end + 1;
        }
        if (run.failed)
            Log::Warning("[UrlOpener] No browser could open " + run.url);
    }
}

int DesktopUrlOpener::Pending() const
{
    std::lock_guard lock(_runs->mutex);
    return _runs->started;
}

} // namespace engine
