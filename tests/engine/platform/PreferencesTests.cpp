#include "engine/core/Log.h"
#include "engine/platform/SqlitePreferences.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace engine;

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _folder = std::filesystem::temp_directory_path() / ("zofzof-prefs-" + std::to_string(std::random_device {}()));
        std::filesystem::create_directories(_folder);
        _file = _folder / "preferences.db";
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    std::filesystem::path _folder;
    std::filesystem::path _file;
};

TEST_F(PreferencesTest, ValuesSurviveAReopenOnlyOnceSaved)
{
    {
        auto prefs = SqlitePreferences::Open(_file);
        ASSERT_TRUE(prefs);
        prefs->SetString("name", "Zof");
        prefs->SetInt("count", 42);
        prefs->SetFloat("volume", 0.5f);
        ASSERT_TRUE(prefs->Save());
        prefs->SetString("unsaved", "lost");
    }
    auto prefs = SqlitePreferences::Open(_file);
    ASSERT_TRUE(prefs);
    EXPECT_EQ(prefs->GetString("name"), "Zof");
    EXPECT_EQ(prefs->GetInt("count"), 42);
    EXPECT_EQ(prefs->GetFloat("volume"), 0.5f);
    EXPECT_FALSE(prefs->HasKey("unsaved"));
}

TEST_F(PreferencesTest, AKeyReadAsAnotherTypeAnswersTheDefault)
{
    auto prefs = SqlitePreferences::Open(_file);
    prefs->SetString("text", "7");
    EXPECT_EQ(prefs->GetInt("text", -1), -1);
    EXPECT_EQ(prefs->GetString("missing", "fallback"), "fallback");
}

TEST_F(PreferencesTest, DeletesAreSavedToo)
{
    {
        auto prefs = SqlitePreferences::Open(_file);
        prefs->SetInt("a", 1);
        prefs->SetInt("b", 2);
        prefs->Save();
        prefs->DeleteKey("a");
        prefs->Save();
    }
    {
        auto prefs = SqlitePreferences::Open(_file);
        EXPECT_FALSE(prefs->HasKey("a"));
        EXPECT_TRUE(prefs->HasKey("b"));
        prefs->DeleteAll();
        prefs->SetInt("c", 3);
        prefs->Save();
    }
    auto prefs = SqlitePreferences::Open(_file);
    EXPECT_FALSE(prefs->HasKey("b"));
    EXPECT_EQ(prefs->GetInt("c"), 3);
}

TEST_F(PreferencesTest, AnUnreadableFileIsKeptAsideAndANewStoreStarts)
{
    std::ofstream(_file) << "this is not a database, but it is the player's file";
    LogCapture log;
    auto prefs = SqlitePreferences::Open(_file);
    ASSERT_TRUE(prefs);
    EXPECT_FALSE(prefs->HasKey("anything"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not read"));
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(_folder)) {
        if (entry.path().filename().string().starts_with("preferences.db.unreadable-")) {
            std::ifstream stream(entry.path());
            std::string text((std::istreambuf_iterator<char>(stream)), {});
            EXPECT_EQ(text, "this is not a database, but it is the player's file");
            ++kept;
        }
    }
    EXPECT_EQ(kept, 1);
}

TEST_F(PreferencesTest, AProcessKilledWhileSavingLeavesOldOrNewValuesNeverAMix)
{
    for (int round = 0; round < 5; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Log::SetConsoleEnabled(false);
            auto prefs = SqlitePreferences::Open(_file);
            if (!prefs)
                _exit(2);
            std::string padding(4096, 'x');
            for (int i = 0;; ++i) {
                // Two keys written in one save must always be read back together.
                prefs->SetString("first", std::to_string(i) + padding);
                prefs->SetString("second", std::to_string(i) + padding);
                prefs->SetInt("counter", i);
                prefs->Save();
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(60 + 37 * round));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";

        auto prefs = SqlitePreferences::Open(_file);
        ASSERT_TRUE(prefs);
        auto first = prefs->GetString("first");
        auto second = prefs->GetString("second");
        ASSERT_EQ(first.has_value(), second.has_value());
        if (first) {
            EXPECT_EQ(*first, *second);
            EXPECT_EQ(std::to_string(*prefs->GetInt("counter")), first->substr(0, first->size() - 4096));
        }
    }
}
