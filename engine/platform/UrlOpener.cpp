#include "engine/platform/UrlOpener.h"

#include "engine/core/Log.h"
#include "engine/core/RunBackend.h"

#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace engine {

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

bool DesktopUrlOpener::Open(std::string_view url)
{
    if (!IsOpenable(url)) {
        Log::Warning("[UrlOpener] Only https addresses are opened");
        return false;
    }
    std::string program = "xdg-open";
    std::string address(url);
    char* argv[] = { program.data(), address.data(), nullptr };
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("[UrlOpener] Could not start xdg-open");
        return false;
    }
    // xdg-open hands the address to the browser and ends; it is reaped off the frame loop.
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return true;
}

} // namespace engine
