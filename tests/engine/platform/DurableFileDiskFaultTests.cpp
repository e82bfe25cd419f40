// A durable write on a disk that refuses one of its writes or syncs reports it, the last one (the
// folder's sync, which keeps the new name across a power cut) included.
#include "engine/platform/DurableFile.h"
#include "tests/support/faults/FaultyDisk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

// A first run without a fault counts the disk operations of one write. The loop then repeats that
// write once per operation, failing a different one each time, so a step added to the write is
// covered without changing the test.
TEST(DurableFileDiskFaultTest, EveryFailingWriteOrSyncIsReportedAndTheOldBytesStayUntilTheRename)
{
    const std::filesystem::path folder
        = std::filesystem::temp_directory_path() / ("zofzof-durable-faults-" + std::to_string(std::random_device {}()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "state.json";
    ASSERT_EQ(engine::WriteFileDurably(file, "old", 0600), "");

    FaultyDisk::Plan plan;
    plan.folder = folder;
    int operations = 0;
    {
        FaultyDisk counting(plan);
        ASSERT_EQ(engine::WriteFileDurably(file, "new", 0600), "");
        // Read while the counting disk is still in place, before its scope ends.
        operations = FaultyDisk::Count();
    }
    ASSERT_GE(operations, 3) << "a write, the file's sync and the folder's";
    for (int failAt = 1; failAt <= operations; ++failAt) {
        SCOPED_TRACE("operation " + std::to_string(failAt) + " of " + std::to_string(operations) + " fails");
        // Puts the old content back before each round, with no faulty disk in place, so each
        // failure starts from the same file.
        ASSERT_EQ(engine::WriteFileDurably(file, "old", 0600), "");
        plan.failAt = failAt;
        plan.error = EIO;
        std::string error;
        {
            FaultyDisk disk(plan);
            error = engine::WriteFileDurably(file, "new", 0600);
        }
        EXPECT_NE(error, "") << "the failure is reported";
        // The last operation is the folder's sync, which comes after the rename. The new bytes may
        // already be in the file by then, so only the error text is checked.
        if (failAt < operations)
            EXPECT_EQ(engine::ReadWholeFile(file), "old") << "nothing replaced the file";
        else
            EXPECT_NE(error.find("folder"), std::string::npos) << error;
        EXPECT_FALSE(std::filesystem::exists(folder / "state.json.tmp"));
    }
    std::filesystem::remove_all(folder);
}
