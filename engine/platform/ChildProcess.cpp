#include "engine/platform/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

extern char** environ;

namespace engine {

namespace {

// What RunAndRead keeps of a program's output; the rest is read and dropped, so that the program never
// waits on a full pipe.
constexpr std::size_t OUTPUT_LIMIT = 1024 * 1024;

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

// Takes in what the pipe holds now, without waiting; false once the writer has closed it.
bool Drain(int pipe, std::string& output)
{
    char buffer[4096];
    while (true) {
        const ssize_t count = ::read(pipe, buffer, sizeof buffer);
        if (count > 0) {
            const std::size_t room = OUTPUT_LIMIT - std::min(OUTPUT_LIMIT, output.size());
            output.append(buffer, std::min(static_cast<std::size_t>(count), room));
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        return count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

// Runs the program with its output to /dev/null, or into `output` when one is given.
int Run(const std::vector<std::string>& argv, std::string* output, std::chrono::milliseconds timeLimit)
{
    if (argv.empty())
        return -1;
    std::vector<char*> pointers;
    for (const auto& argument : argv)
        pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);

    // The read end does not wait, so that the time limit holds; the write end is the child's only.
    int pipe[2] = { -1, -1 };
    if (output) {
        if (::pipe2(pipe, O_CLOEXEC) != 0)
            return -1;
        ::fcntl(pipe[0], F_SETFL, O_NONBLOCK);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Nothing to read either: a prompt for input would wait for ever.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (output)
        posix_spawn_file_actions_adddup2(&actions, pipe[1], 1);
    else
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
    if (output)
        ::close(pipe[1]);
    if (started != 0) {
        if (output)
            ::close(pipe[0]);
        return -1;
    }

    // A program that hangs (a service manager that does not answer) must not hold the game: poll, a
    // little longer each time, until the limit.
    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    auto pause = std::chrono::microseconds(200);
    bool reading = output != nullptr;
    std::optional<int> result;
    while (true) {
        if (reading)
            reading = Drain(pipe[0], *output);
        if ((result = Reaped(child, WNOHANG)))
            break;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            ::kill(-child, SIGKILL);
            Reaped(child, 0);
            result = RUN_TIMED_OUT;
            break;
        }
        pause = std::min({ pause * 2, std::chrono::microseconds(20'000),
            std::chrono::duration_cast<std::chrono::microseconds>(deadline - now) + std::chrono::microseconds(1) });
        if (reading) {
            // Woken by output as well as by the pause's end.
            pollfd ready { pipe[0], POLLIN, 0 };
            ::poll(&ready, 1, static_cast<int>((pause.count() + 999) / 1000));
        } else {
            const timespec sleep { 0, static_cast<long>(pause.count() * 1000) };
            ::nanosleep(&sleep, nullptr);
        }
    }
    if (output) {
        // What it wrote just before it exited.
        if (reading)
            Drain(pipe[0], *output);
        ::close(pipe[0]);
    }
    return *result;
}

} // namespace

int RunAndWait(const std::vector<std::string>& argv, std::chrono::milliseconds timeLimit) { return Run(argv, nullptr, timeLimit); }

int RunAndRead(const std::vector<std::string>& argv, std::string& output, std::chrono::milliseconds timeLimit)
{
    output.clear();
    return Run(argv, &output, timeLimit);
}

} // namespace engine
