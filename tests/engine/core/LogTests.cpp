// The terminal shows what needs attention and the log file keeps everything, as written, bounded on
// disk by its rotation.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace {

// Binary mode keeps "\r\n" as it is on disk, which the checks for text kept as written depend on.
// A file that cannot be opened reads as empty text.
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Gives a test its own folder under the system's temporary path, with a random number in the name
// so that runs side by side do not share files.
class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _folder = std::filesystem::temp_directory_path() / ("zofzof-log-" + std::to_string(std::random_device {}()));
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override
    {
        // The log is global to the process. Closing it before the folder is removed keeps later
        // tests from writing to a deleted file, and lets systems that lock open files delete it.
        engine::Log::CloseFile();
        engine::Log::SetConsoleLevel(engine::LogLevel::Info);
        std::filesystem::remove_all(_folder);
    }
    std::filesystem::path _folder;
};

} // namespace

TEST_F(LogFileTest, TheTerminalShowsWarningsAndErrorsAndTheFileEveryMessageAsWritten)
{
    std::string error;
    // The limit of 1 MiB is far above what is written here, so no rotation interferes.
    ASSERT_TRUE(engine::Log::OpenFile(_folder / "zofzof.log", 1024 * 1024, 1, error)) << error;
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    engine::LogCapture capture;
    ::testing::internal::CaptureStderr();
    engine::Log::Info("[Save] Wrote {\"_playData\": 1}");
    engine::Log::Warning("[Save] The backup is old");
    engine::Log::Error("[Render] No shader");
    engine::Log::Error("[Input] No device.\r\nInput will not work!\n");
    const std::string terminal = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(terminal.find("Wrote"), std::string::npos) << terminal;
    EXPECT_NE(terminal.find("[W] [Save] The backup is old\n"), std::string::npos) << terminal;
    EXPECT_NE(terminal.find("[E] [Render] No shader\n"), std::string::npos) << terminal;
    // The "\r\n" inside the message becomes one space, and so does the newline at its end, which
    // is why a space stands before the line's own "\n".
    EXPECT_NE(terminal.find("[E] [Input] No device. Input will not work! \n"), std::string::npos) << "one line: " << terminal;
    // Three messages reach the Warning level, and the one with line breaks still takes a single
    // line.
    EXPECT_EQ(std::count(terminal.begin(), terminal.end(), '\n'), 3) << terminal;
    EXPECT_EQ(capture.Entries().size(), 4u) << "sinks (the tests' captures) still see everything";
    EXPECT_EQ(capture.Entries().back().message, "[Input] No device.\r\nInput will not work!\n");

    const std::string file = ReadText(_folder / "zofzof.log");
    EXPECT_NE(file.find(" [I] [Save] Wrote {\"_playData\": 1}\n"), std::string::npos) << file;
    EXPECT_NE(file.find(" [W] [Save] The backup is old\n"), std::string::npos) << file;
    EXPECT_NE(file.find(" [E] [Render] No shader\n"), std::string::npos) << file;
    EXPECT_NE(file.find(" [E] [Input] No device.\r\nInput will not work!\n"), std::string::npos) << file;

    // The level can change while the file is open, and counts from the next message on.
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    ::testing::internal::CaptureStderr();
    engine::Log::Info("[Save] Wrote again");
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("[I] [Save] Wrote again"), std::string::npos) << "verbose";
}

TEST_F(LogFileTest, AFullFileMovesAsideAndOnlyTheOneBeforeIsKept)
{
    constexpr std::size_t LIMIT = 4096;
    std::string error;
    ASSERT_TRUE(engine::Log::OpenFile(_folder / "zofzof.log", LIMIT, 1, error)) << error;
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    // Each message is 57 to 59 characters before anything the log adds, so 400 of them make over
    // 23000 bytes, more than five times LIMIT. The file therefore rotates several times, and older
    // ones have to be dropped.
    for (int i = 0; i < 400; ++i)
        engine::Log::Info("[Test] message " + std::to_string(i) + " " + std::string(40, 'x'));
    engine::Log::CloseFile();

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(_folder))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order. Sorted, "zofzof.1.log" comes first because '1'
    // sorts before 'l'.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string> { "zofzof.1.log", "zofzof.log" }));
    const std::string current = ReadText(_folder / "zofzof.log");
    const std::string before = ReadText(_folder / "zofzof.1.log");
    EXPECT_LE(current.size(), LIMIT);
    EXPECT_LE(before.size(), LIMIT);
    // The older file must be well filled, so a rotation that comes far too early fails here.
    EXPECT_GT(before.size(), LIMIT / 2);
    EXPECT_NE(current.find("[Test] message 399 "), std::string::npos) << "the newest message is in the current file";
    EXPECT_EQ(before.find("[Test] message 0 "), std::string::npos) << "the oldest went";
    // A rotation falls between messages and does not cut one in two.
    EXPECT_EQ(before.back(), '\n');
}

TEST_F(LogFileTest, AFileThatCannotBeOpenedIsAnError)
{
    // A path below a regular file can be neither created nor opened, whatever rights the test runs
    // with.
    std::ofstream(_folder / "taken") << "a file, not a folder";
    std::string error;
    EXPECT_FALSE(engine::Log::OpenFile(_folder / "taken" / "zofzof.log", 1024, 1, error));
    EXPECT_FALSE(error.empty());
    engine::Log::Info("[Test] still logs"); // no file, no crash
}
