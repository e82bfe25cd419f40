// A quit signal asks the program to quit; a second one, of either kind, ends a quit that hangs.
#include "tests/support/TerminalSpawn.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

// Far above what a busy machine takes to start a small program or to deliver a signal.
constexpr auto PATIENCE = std::chrono::seconds(60);

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

// The program whose quit hangs, its output in a file of its own; killed at the end if still running.
class HangingQuit {
public:
    HangingQuit()
        : _output(std::filesystem::temp_directory_path() / ("zofzof-quit-" + std::to_string(std::random_device {}()) + ".txt"))
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, _output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const TerminalSpawnAttributes attributes;
        char program[] = HANGING_QUIT_PROGRAM;
        char* argv[] = { program, nullptr };
        if (posix_spawn(&_pid, program, &actions, attributes.get(), argv, environ) != 0)
            _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~HangingQuit()
    {
        if (_pid > 0 && !_ended) {
            kill(_pid, SIGKILL);
            waitpid(_pid, &_status, 0);
        }
        std::filesystem::remove(_output);
    }
    HangingQuit(const HangingQuit&) = delete;
    HangingQuit& operator=(const HangingQuit&) = delete;

    bool Started() const { return _pid > 0; }
    void Send(int signal) const { kill(_pid, signal); }
    std::string Output() const { return ReadText(_output); }

    // Whether the output came to hold `text` while the program ran.
    bool WaitForOutput(const std::string& text)
    {
        const auto deadline = std::chrono::steady_clock::now() + PATIENCE;
        while (Output().find(text) == std::string::npos) {
            if (Ended() || std::chrono::steady_clock::now() > deadline)
                return Output().find(text) != std::string::npos;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }
    // The signal that ended the program; 0 when it has not ended (or exited).
    int WaitForEnd()
    {
        const auto deadline = std::chrono::steady_clock::now() + PATIENCE;
        while (!Ended() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return _ended && WIFSIGNALED(_status) ? WTERMSIG(_status) : 0;
    }

private:
    bool Ended()
    {
        if (!_ended && waitpid(_pid, &_status, WNOHANG) == _pid)
            _ended = true;
        return _ended;
    }

    std::filesystem::path _output;
    pid_t _pid = -1;
    int _status = 0;
    bool _ended = false;
};

} // namespace

TEST(QuitSignalTest, ASecondSignalOfEitherKindEndsAQuitThatHangs)
{
    struct Case {
        int first;
        int second;
    };
    const Case cases[] = { { SIGINT, SIGTERM }, { SIGTERM, SIGINT }, { SIGINT, SIGINT }, { SIGTERM, SIGTERM } };
    for (const Case& c : cases) {
        const std::string first = sigabbrev_np(c.first);
        SCOPED_TRACE(first + " then " + sigabbrev_np(c.second));
        HangingQuit program;
        ASSERT_TRUE(program.Started());
        ASSERT_TRUE(program.WaitForOutput("ready\n")) << program.Output();
        program.Send(c.first);
        ASSERT_TRUE(program.WaitForOutput("quitting on SIG" + first + "\n")) << "the first signal asks to quit: " << program.Output();
        program.Send(c.second);
        EXPECT_EQ(program.WaitForEnd(), c.second) << "the second signal ends the program: " << program.Output();
    }
}
