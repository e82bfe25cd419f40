// The preferences store on a disk that refuses writes and syncs: the file is never set aside for
// it, what was read is kept, a failed save says why and is retried.
#include "engine/core/Log.h"
#include "engine/platform/SqlitePreferences.h"
#include "tests/support/faults/FaultyDisk.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>

using namespace engine;

// Each test starts from a database that was saved and closed on a healthy disk, holding "hatched"
// under "save" and 42 under "stars". A fault plan is put in place only afterwards, so it meets a
// store with something to lose.
class PreferencesDiskFaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _folder = std::filesystem::temp_directory_path() / ("zofzof-prefs-faults-" + std::to_string(std::random_device {}()));
        std::filesystem::create_directories(_folder);
        _file = _folder / "preferences.db";
        auto prefs = SqlitePreferences::Open(_file);
        ASSERT_TRUE(prefs);
        prefs->SetString("save", "hatched");
        prefs->SetInt("stars", 42);
        ASSERT_TRUE(prefs->Save());
    }
    // Removing the whole folder also takes the files that stand beside the database: SQLite's
    // write-ahead log and whatever was set aside.
    void TearDown() override { std::filesystem::remove_all(_folder); }

    // Operations are counted from 1, so 0 fails none of them. With fromThereOn the named operation
    // and those after it fail; without it only that one does.
    FaultyDisk::Plan Plan(int failAt, bool fromThereOn, int error = ENOSPC) const
    {
        FaultyDisk::Plan plan;
        plan.folder = _folder;
        plan.failAt = failAt;
        plan.fromThereOn = fromThereOn;
        plan.error = error;
        return plan;
    }

    // How many writes and syncs a healthy open of the store makes.
    int OperationsOfAnOpen()
    {
        // The disk has to be in place before the open for its writes to be counted. The store is
        // closed before the count is read, so the writes and syncs of the close are included.
        FaultyDisk counting(Plan(0, false));
        auto prefs = SqlitePreferences::Open(_file);
        prefs.reset();
        return FaultyDisk::Count();
    }

    bool AnythingSetAside() const { return !SqlitePreferences::SetAside(_file).empty(); }

    std::filesystem::path _folder;
    std::filesystem::path _file;
};

TEST_F(PreferencesDiskFaultTest, OneFailingWriteOrSyncWhileOpeningKeepsTheStoreAndItsValues)
{
    const int operations = OperationsOfAnOpen();
    // With a count of 0 the loops below would run no round and the test would pass without
    // checking anything.
    ASSERT_GT(operations, 0);
    for (int error : { ENOSPC, EIO }) {
        // With 5 operations, for example, this makes 10 rounds: operations 1 to 5 fail one at a
        // time with ENOSPC, then again with EIO.
        for (int failAt = 1; failAt <= operations; ++failAt) {
            SCOPED_TRACE(
                "operation " + std::to_string(failAt) + " of " + std::to_string(operations) + " fails with " + std::strerror(error));
            {
                FaultyDisk disk(Plan(failAt, false, error));
                auto prefs = SqlitePreferences::Open(_file);
                ASSERT_TRUE(prefs);
                EXPECT_EQ(prefs->GetString("save"), "hatched");
                EXPECT_EQ(prefs->GetInt("stars"), 42);
                prefs->SetInt("stars", 43);
                // The single failure may be used up before this save or may hit it, so both
                // outcomes are accepted, but a failure without a reason is not.
                EXPECT_TRUE(prefs->Save() || !prefs->Problem().empty()) << "a failed save says why";
                // Besides giving the next save a change to write, this puts back the value that
                // the reopen below and the next round expect.
                prefs->SetInt("stars", 42);
                EXPECT_TRUE(prefs->Save()) << "the failure was a single one: the next save writes";
            }
            EXPECT_FALSE(AnythingSetAside());
            // The block above closed the store while the disk was still in place, since locals are
            // destroyed in reverse order. What is read here therefore comes from the file, on a
            // healthy disk.
            auto again = SqlitePreferences::Open(_file);
            EXPECT_EQ(again->GetString("save"), "hatched");
            EXPECT_EQ(again->GetInt("stars"), 42);
        }
    }
}

TEST_F(PreferencesDiskFaultTest, ADiskFullFromAnyWriteOfTheOpenOnKeepsWhatWasReadAndSavesOnceThereIsRoom)
{
    const int operations = OperationsOfAnOpen();
    for (int failAt = 1; failAt <= operations; ++failAt) {
        SCOPED_TRACE("the disk is full from operation " + std::to_string(failAt));
        // Declared outside the block so that the same store, with its unsaved change, outlives the
        // full disk.
        std::unique_ptr<SqlitePreferences> prefs;
        {
            FaultyDisk disk(Plan(failAt, true));
            prefs = SqlitePreferences::Open(_file);
            ASSERT_TRUE(prefs);
            EXPECT_EQ(prefs->GetString("save"), "hatched") << "the game runs on what was read";
            prefs->SetInt("stars", 50);
            EXPECT_FALSE(prefs->Save());
            EXPECT_NE(prefs->Problem().find("full"), std::string::npos) << prefs->Problem();
            EXPECT_FALSE(AnythingSetAside());
        }
        // Room again: the change still pending is written by the next save.
        EXPECT_TRUE(prefs->Save());
        EXPECT_EQ(prefs->Problem(), "");
        prefs.reset();
        auto again = SqlitePreferences::Open(_file);
        EXPECT_EQ(again->GetInt("stars"), 50);
        // Back to 42, so that setting 50 in the next round is again a change from what the file
        // holds.
        again->SetInt("stars", 42);
        ASSERT_TRUE(again->Save());
    }
}

TEST_F(PreferencesDiskFaultTest, AFailedCommitLogsItsCauseNotTheRollback)
{
    auto prefs = SqlitePreferences::Open(_file);
    // At 200000 bytes the value needs several pages even at SQLite's largest page size of 65536,
    // so the save has plenty to write.
    prefs->SetString("big", std::string(200000, 'x'));
    LogCapture log;
    {
        FaultyDisk disk(Plan(1, true));
        EXPECT_FALSE(prefs->Save());
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "database or disk is full")) << "the cause is named";
    // SQLite may roll a transaction back by itself when the disk is full. An explicit rollback
    // after that fails with this message, which would hide the real cause if it were logged as the
    // error.
    EXPECT_FALSE(log.Contains(LogLevel::Error, "no transaction is active"));
    EXPECT_TRUE(prefs->Save()) << "the pending change is retried";
    // A second store reads the file while the first is still open, so the key cannot come from the
    // first one's memory.
    EXPECT_TRUE(SqlitePreferences::Open(_file)->HasKey("big"));
}

TEST_F(PreferencesDiskFaultTest, AStoreThatCannotBeReadAtAllIsNeverWrittenOver)
{
    // SQLite cannot open what stands there (here a folder): that is no damaged database, so it
    // stays, and the store that holds nothing never writes.
    const std::filesystem::path other = _folder / "other.db";
    // The inner folder serves as a marker: if it still exists at the end, nothing was moved away
    // or replaced.
    std::filesystem::create_directories(other / "inside");
    auto prefs = SqlitePreferences::Open(other);
    ASSERT_TRUE(prefs);
    EXPECT_FALSE(prefs->HasKey("save"));
    prefs->SetString("save", "a new game");
    EXPECT_FALSE(prefs->Save());
    EXPECT_NE(prefs->Problem().find("could not be read"), std::string::npos) << prefs->Problem();
    prefs.reset();
    EXPECT_TRUE(std::filesystem::exists(other / "inside"));
    EXPECT_TRUE(SqlitePreferences::SetAside(other).empty());
}

TEST_F(PreferencesDiskFaultTest, TheCheckpointAtCloseThatFailsIsLoggedAndLosesNothing)
{
    auto prefs = SqlitePreferences::Open(_file);
    prefs->SetInt("stars", 7);
    ASSERT_TRUE(prefs->Save());
    LogCapture log;
    {
        FaultyDisk disk(Plan(1, true, EIO));
        // The save was committed before the fault began, so only the work of closing meets the
        // failing disk.
        prefs.reset();
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "The checkpoint at close")) << "the failure is seen";
    EXPECT_EQ(SqlitePreferences::Open(_file)->GetInt("stars"), 7) << "the write-ahead log still holds the change";
}

TEST_F(PreferencesDiskFaultTest, OnlyAFileThatIsNoDatabaseIsSetAsideAndItStaysReadable)
{
    auto prefs = SqlitePreferences::Open(_file);
    // Closing first brings the saved values from the write-ahead log into the database file, so
    // the copy made below is complete by itself.
    prefs.reset();
    const std::filesystem::path copy = _folder / "copy.db";
    std::filesystem::copy_file(_file, copy);
    // SQLite's file header is 100 bytes long, so what remains begins like a database but lacks the
    // rest of its first page.
    std::filesystem::resize_file(_file, 100);
    auto fresh = SqlitePreferences::Open(_file);
    ASSERT_TRUE(fresh);
    EXPECT_FALSE(fresh->HasKey("save"));
    const auto aside = SqlitePreferences::SetAside(_file);
    ASSERT_EQ(aside.size(), 1u);
    // A second unreadable file in the same second does not replace the first.
    fresh.reset();
    std::filesystem::resize_file(_file, 100);
    // The store returned is dropped at once: opening alone is what sets the file aside.
    SqlitePreferences::Open(_file);
    EXPECT_EQ(SqlitePreferences::SetAside(_file).size(), 2u);
    // A set-aside file that is whole reads back.
    std::filesystem::copy_file(copy, aside[0], std::filesystem::copy_options::overwrite_existing);
    // The whole copy now stands under the first set-aside name, so this read has to find the
    // values saved in SetUp.
    auto read = SqlitePreferences::ReadSetAside(aside[0]);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetString("save"), "hatched");
    EXPECT_EQ(read->GetInt("stars"), 42);
}
