// What the terminal shows when the desktop's opener finds no browser for an address: one warning; what
// xdg-open printed while it looked goes to the log.
#include "engine/core/Log.h"
#include "engine/platform/HttpPump.h"
#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {

constexpr const char* PRIVACY = "https://www.orrimark.example/privacy-policy";

// The process's terminal (its error and output streams) written to a file while it is alive, and the
// console as a player's run has it: warnings and errors only.
class TerminalCapture {
public:
    explicit TerminalCapture(const std::filesystem::path& file)
        : _file(file)
    {
        std::fflush(stdout);
        std::fflush(stderr);
        _savedOutput = ::dup(1);
        _savedError = ::dup(2);
        const int capture = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(capture, 1);
        ::dup2(capture, 2);
        ::close(capture);
        Log::SetConsoleEnabled(true);
        Log::SetConsoleLevel(LogLevel::Warning);
    }
    ~TerminalCapture() { Stop(); }
    TerminalCapture(const TerminalCapture&) = delete;
    TerminalCapture& operator=(const TerminalCapture&) = delete;

    // The lines written while it captured.
    std::vector<std::string> Lines()
    {
        Stop();
        std::ifstream in(_file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

private:
    void Stop()
    {
        if (_savedError < 0)
            return;
        Log::SetConsoleLevel(LogLevel::Info);
        std::fflush(stdout);
        std::fflush(stderr);
        ::dup2(_savedOutput, 1);
        ::dup2(_savedError, 2);
        ::close(_savedOutput);
        ::close(_savedError);
        _savedError = -1;
    }

    std::filesystem::path _file;
    int _savedOutput = -1;
    int _savedError = -1;
};

class DesktopUrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _folder = std::filesystem::temp_directory_path() / ("zofzof-opener-" + std::to_string(std::random_device {}()));
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    // A stand-in for xdg-open: a script that says `lines` lines on each stream, as xdg-open says each
    // way it tries to find a browser, then exits with `status`.
    std::string FakeOpener(int lines, int status) const
    {
        const std::filesystem::path path = _folder / ("xdg-open-" + std::to_string(status));
        std::ofstream(path) << "#!/bin/sh\n"
                            << "i=0\n"
                            << "while [ $i -lt " << lines << " ]; do\n"
                            << "  i=$((i + 1))\n"
                            << "  echo \"xdg-open: browser $i: not found\" >&2\n"
                            << "  echo \"tried browser $i for $1\"\n"
                            << "done\n"
                            << "exit " << status << "\n";
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path.string();
    }

    // Takes in the opener's runs until every one it started has ended; a run that never ends fails the
    // test after a minute, far beyond what a script of echoes takes on the busiest machine.
    static void WaitForTheRuns(DesktopUrlOpener& opener)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (opener.Pending() > 0 && std::chrono::steady_clock::now() < limit) {
            opener.Poll();
            std::this_thread::yield();
        }
        opener.Poll();
        EXPECT_EQ(opener.Pending(), 0) << "the opener's program did not end";
    }

    std::filesystem::path _folder;
};

TEST_F(DesktopUrlOpenerTest, AMachineWithoutABrowserGetsOneLineOnTheTerminalAndTheRestInTheLog)
{
    struct Case {
        const char* machine;
        std::string program;
        std::vector<std::string> terminal;
        bool opened;
        int logged; // lines of the opener's own words in the log
    };
    const std::string warning = std::string("[W] [UrlOpener] No browser could open ") + PRIVACY;
    const Case cases[] = {
        { "xdg-open finds no browser, in 17 lines", FakeOpener(17, 3), { warning }, true, 34 },
        { "no xdg-open", (_folder / "no-such-opener").string(), { warning }, false, 1 },
        { "a browser takes the address", FakeOpener(2, 0), {}, true, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.machine);
        LogCapture log;
        std::vector<std::string> terminal;
        {
            TerminalCapture capture(_folder / "terminal.txt");
            DesktopUrlOpener opener(c.program);
            EXPECT_EQ(opener.Open(PRIVACY), c.opened);
            WaitForTheRuns(opener);
            terminal = capture.Lines();
        }
        EXPECT_EQ(terminal, c.terminal);
        int logged = 0;
        for (const LogEntry& entry : log.Entries())
            if (entry.level == LogLevel::Info && entry.message.starts_with("[UrlOpener] "))
                ++logged;
        EXPECT_EQ(logged, c.logged);
    }
}

// The frame loop takes in the opener's runs: the platform's pump polls the current opener each frame.
TEST(UrlOpenerPollTest, ThePlatformsPumpPollsTheCurrentOpenerEachFrame)
{
    class CountingOpener final : public UrlOpener {
    public:
        explicit CountingOpener(int& polls)
            : _polls(polls)
        {
        }
        bool Open(std::string_view) override { return false; }
        void Poll() override { ++_polls; }

    private:
        int& _polls;
    };
    int polls = 0;
    UrlOpener::Use(std::make_unique<CountingOpener>(polls));
    HttpPump pump;
    pump.BeginFrame();
    pump.BeginFrame();
    EXPECT_EQ(polls, 2);
    UrlOpener::Use(nullptr);
}

} // namespace
