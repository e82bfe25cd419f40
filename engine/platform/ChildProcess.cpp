#include "engine/platform/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <optional>

extern char** environ;

namespace engine {

namespace {

// The child's result once it has exited (its exit status, or -1 when it did not exit normally or can
// no longer be waited for); nothing while it runs.
std::optional<int> Reaped(pid_t child, int options)
{
    int status = 0;
    while (true) {
        const pid_t result = ::waitpid(child, &status, options);
        if (result == child)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (result == 0)
            return std::nullopt;
        if (errno != EINTR)
            return -1;
    }
}

} // namespace

int RunAndWait(const std::vector<std::string>& argv, std::chrono::milliseconds timeLimit)
{
    if (argv.empty())
        return -1;
    std::vector<char*> pointers;
    for (const auto& argument : argv)
        pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Nothing to read either: a prompt for input would wait for ever.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // A group of its own, so that at the time limit whatever it started goes with it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t child = 0;
    const int started = posix_spawnp(&child, pointers[0], &actions, &attributes, pointers.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return -1;

    // A program that hangs (a service manager that does not answer) must not hold the game: poll, a
    // little longer each time, until the limit.
    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    auto pause = std::chrono::microseconds(200);
    while (true) {
        if (auto result = Reaped(child, WNOHANG))
            return *result;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            ::kill(-child, SIGKILL);
            Reaped(child, 0);
            return RUN_TIMED_OUT;
        }
        pause = std::min({ pause * 2, std::chrono::microseconds(20'000),
            std::chrono::duration_cast<std::chrono::microseconds>(deadline - now) + std::chrono::microseconds(1) });
        const timespec sleep { 0, static_cast<long>(pause.count() * 1000) };
        ::nanosleep(&sleep, nullptr);
    }
}

} // namespace engine
