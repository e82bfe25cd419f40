/*
 * Exercises the preferences store against real SQLite files in a temporary folder, mostly by
 * writing through one store, closing it and reading through a new one, so that the answers come
 * from the file and not from memory. The first store usually lives in a block of its own, because
 * it must be closed before the next one opens or the file is touched directly. Other tests put
 * something unusual in the store's place: rows inserted through SQLite itself, a file that is no
 * database, a path too long for SQLite, or a writer process killed in the middle of its work.
 */
#include "engine/core/Log.h"
#include "engine/platform/SqlitePreferences.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace engine;

// No store is made beforehand: the folder starts empty, so the first open of a test has to create
// the database unless the test puts a file there itself.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The random suffix keeps test processes that run side by side out of each other's
        // folders.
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
        // 0.5 is exact in binary, so the comparison after the reopen can ask for equality.
        prefs->SetFloat("volume", 0.5f);
        ASSERT_TRUE(prefs->Save());
        // Set after the save and followed only by the close, which must not write it.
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
    // The text looks like a number on purpose: the stored type decides, and no conversion is
    // tried.
    EXPECT_EQ(prefs->GetInt("text", -1), -1);
    EXPECT_EQ(prefs->GetString("missing", "fallback"), "fallback");
}

TEST_F(PreferencesTest, ValuesSetAgainAreStoredAsLastSetWhateverTheirSizeOrType)
{
    const std::string large(200000, 'L');
    {
        auto prefs = SqlitePreferences::Open(_file);
        ASSERT_TRUE(prefs);
        prefs->SetString("shrinks", large);
        prefs->SetString("grows", "small");
        prefs->SetInt("becomes text", 3);
        prefs->SetString("becomes number", "three");
        ASSERT_TRUE(prefs->Save());
        // The second save replaces rows that already exist, crossing size and type in both
        // directions: 200000 characters to 5 and back, a number to text and text to a number.
        prefs->SetString("shrinks", "small");
        prefs->SetString("grows", large);
        prefs->SetString("becomes text", "three");
        prefs->SetInt("becomes number", 3);
        ASSERT_TRUE(prefs->Save());
        // These two reads are answered by the store that wrote the values; the same checks after
        // the reopen are answered by the file.
        EXPECT_EQ(prefs->GetString("shrinks"), "small");
        EXPECT_EQ(prefs->GetInt("becomes number"), 3);
    }
    auto prefs = SqlitePreferences::Open(_file);
    ASSERT_TRUE(prefs);
    EXPECT_EQ(prefs->GetString("shrinks"), "small");
    EXPECT_EQ(prefs->GetString("grows"), large);
    EXPECT_EQ(prefs->GetString("becomes text"), "three");
    EXPECT_EQ(prefs->GetInt("becomes number"), 3);
    // The key now holds a number, so reading it as text without a default gives an empty optional.
    // The old text "three" must not linger beside it.
    EXPECT_FALSE(prefs->GetString("becomes number"));
}

TEST_F(PreferencesTest, DeletesAreSavedToo)
{
    {
        auto prefs = SqlitePreferences::Open(_file);
        prefs->SetInt("a", 1);
        prefs->SetInt("b", 2);
        prefs->Save();
        // The key was saved first, so this delete has to remove a row from the file and not merely
        // drop a pending change.
        prefs->DeleteKey("a");
        prefs->Save();
    }
    {
        auto prefs = SqlitePreferences::Open(_file);
        EXPECT_FALSE(prefs->HasKey("a"));
        EXPECT_TRUE(prefs->HasKey("b"));
        // The clearing and the new key go into one save, and their order matters: if the clearing
        // were applied last, "c" would be lost as well.
        prefs->DeleteAll();
        prefs->SetInt("c", 3);
        prefs->Save();
    }
    auto prefs = SqlitePreferences::Open(_file);
    EXPECT_FALSE(prefs->HasKey("b"));
    EXPECT_EQ(prefs->GetInt("c"), 3);
}

// Rows that another program (or a damaged disk) left with odd keys neither stop the store from
// opening nor cost the player the entries that are sound.
TEST_F(PreferencesTest, RowsWithMissingOrOddKeysDoNotStopTheStore)
{
    {
        auto prefs = SqlitePreferences::Open(_file);
        ASSERT_TRUE(prefs);
        prefs->SetString("name", "Zof");
        prefs->SetInt("count", 42);
        ASSERT_TRUE(prefs->Save());
    }
    sqlite3* database = nullptr;
    // The store is closed by now, so these rows arrive as another program would write them,
    // without passing through its checks.
    ASSERT_EQ(sqlite3_open(_file.c_str(), &database), SQLITE_OK);
    // Two rows have no key at all, one has an empty key, one a blob of the bytes 'a', 0, 'b', and
    // one the number 7. The last three have ordinary keys but a type or value that does not fit.
    const char* rows = "INSERT INTO preferences (key, type, value) VALUES"
                       " (NULL, 0, 'no key'), (NULL, 1, 3), ('', 0, 'empty key'), (x'610062', 0, 'blob key'),"
                       " (7, 1, 8), ('odd type', 9, 'text'), ('no value', 1, NULL), ('text as float', 2, 'abc')";
    EXPECT_EQ(sqlite3_exec(database, rows, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
    sqlite3_close(database);

    LogCapture log;
    auto prefs = SqlitePreferences::Open(_file);
    ASSERT_TRUE(prefs);
    EXPECT_EQ(prefs->GetString("name"), "Zof");
    EXPECT_EQ(prefs->GetInt("count"), 42);
    EXPECT_EQ(prefs->GetString(""), "empty key");
    // The length is given because the key contains a zero byte; built from the literal alone, the
    // view would end after "a".
    EXPECT_EQ(prefs->GetString(std::string_view("a\0b", 3)), "blob key");
    EXPECT_EQ(prefs->GetInt("7"), 8);
    EXPECT_EQ(prefs->GetString("odd type"), "text");
    // A missing value read as a number gives 0, and so does the text 'abc' read as a float below:
    // neither is an error.
    EXPECT_EQ(prefs->GetInt("no value"), 0);
    EXPECT_EQ(prefs->GetFloat("text as float"), 0.f);
    // Only the two NULL keys count as missing. The empty string is a key like any other and was
    // read above.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Skipped 2 entries without a key"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "the file is not set aside";
    // Reading past the odd rows is not enough: the store must still be able to write with them in
    // the table.
    prefs->SetInt("count", 43);
    EXPECT_TRUE(prefs->Save());
}

TEST_F(PreferencesTest, AnUnreadableFileIsKeptAsideAndANewStoreStarts)
{
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // store opens.
    std::ofstream(_file) << "this is not a database, but it is the player's file";
    LogCapture log;
    auto prefs = SqlitePreferences::Open(_file);
    ASSERT_TRUE(prefs);
    EXPECT_FALSE(prefs->HasKey("anything"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not read"));
    int kept = 0;
    // The set-aside name ends in a part the test does not know, so the folder is searched by
    // prefix, and the count shows that exactly one file was kept.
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

// SQLite refuses a path of about 500 bytes (its journal's name included): a store in a folder whose
// path is longer opens, saves and reads back all the same, also read only, as a set-aside file is, and
// also once the folder is made anew.
TEST_F(PreferencesTest, AStoreInAFolderWithAPathTooLongForSqliteIsKeptAllTheSame)
{
    std::filesystem::path folder = _folder;
    // Each turn adds 101 characters, a slash and a name of 100. From a path of 40 it takes six
    // turns to reach 646. Short names keep each part below the usual limit of 255 bytes, so only
    // the whole path is too long.
    while (folder.string().size() < 600)
        folder /= std::string(100, 'f');
    const std::filesystem::path file = folder / "preferences.db";
    {
        // The test has not created the nested folders, so the open has to make them.
        auto prefs = SqlitePreferences::Open(file);
        ASSERT_TRUE(prefs);
        EXPECT_EQ(prefs->Problem(), "");
        prefs->SetString("name", "Zof");
        ASSERT_TRUE(prefs->Save()) << prefs->Problem();
    }
    // The database must really stand at the long path, not somewhere shorter that only the store
    // knows.
    EXPECT_TRUE(std::filesystem::exists(file));
    auto reopened = SqlitePreferences::Open(file);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetString("name"), "Zof");
    reopened.reset();
    auto read = SqlitePreferences::ReadSetAside(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetString("name"), "Zof");

    // A folder made again under the same path is a new one, also to the store.
    std::filesystem::remove_all(_folder / std::string(100, 'f'));
    {
        auto prefs = SqlitePreferences::Open(file);
        ASSERT_TRUE(prefs);
        // If the store still reached the removed folder in some other way, the old name would show
        // up here.
        EXPECT_FALSE(prefs->HasKey("name"));
        prefs->SetString("name", "Zof again");
        ASSERT_TRUE(prefs->Save()) << prefs->Problem();
    }
    EXPECT_EQ(SqlitePreferences::Open(file)->GetString("name"), "Zof again");
}

TEST_F(PreferencesTest, AProcessKilledWhileSavingLeavesOldOrNewValuesNeverAMix)
{
    // The file is kept from round to round, and the wait before the kill grows from 60 to 208 ms
    // in steps of 37, so the kills land at different points of the writing.
    for (int round = 0; round < 5; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Log::SetConsoleEnabled(false);
            auto prefs = SqlitePreferences::Open(_file);
            // _exit leaves without running the exit handlers and buffers the child inherited from
            // the test process. Ending this way is no signal, so the parent's check below reports
            // it.
            if (!prefs)
                _exit(2);
            // The padding makes each of the two values longer than 4096 bytes, so a save has more
            // to write than a single small row.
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
        // Waiting until the child is gone makes sure that its file locks are released before the
        // parent opens the store.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";

        auto prefs = SqlitePreferences::Open(_file);
        ASSERT_TRUE(prefs);
        auto first = prefs->GetString("first");
        auto second = prefs->GetString("second");
        // A kill before the first save completes leaves neither key, which is fine; one without
        // the other would be half a save.
        ASSERT_EQ(first.has_value(), second.has_value());
        if (first) {
            EXPECT_EQ(*first, *second);
            // The counter belongs to the same save. For 12, "first" is "12" and 4096 times 'x',
            // 4098 characters in all, so cutting off the last 4096 leaves "12" to compare.
            EXPECT_EQ(std::to_string(*prefs->GetInt("counter")), first->substr(0, first->size() - 4096));
        }
    }
}
