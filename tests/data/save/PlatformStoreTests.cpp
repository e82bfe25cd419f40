/*
 * Runs the folder-backed cloud save and the credential stores against real files and the real
 * session instead of fakes. Each test starts with an empty temporary folder that is deleted
 * afterwards. To tell what reached the disk from what one object only holds in memory, several
 * tests open a second store on the same path and read through that. The keyring tests depend on
 * the session bus of the machine and skip where no keyring answers.
 */
#include "engine/platform/CredentialStore.h"
#include "engine/platform/FileCredentialStore.h"
#include "engine/platform/LocalCloudSave.h"
#include "engine/platform/SecretServiceCredentialStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class PlatformStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep runs side by side out of each other's files.
        folder = std::filesystem::temp_directory_path()
            / ("zofzof-stores-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed never reached TearDown, and a later process can get the same id,
        // so leftovers go first.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    static unsigned Mode(const std::filesystem::path& file)
    {
        struct stat status {};
        ::stat(file.c_str(), &status);
        // st_mode also carries the file type: a regular file with mode 0600 reads 0100600 until
        // the mask leaves the nine permission bits.
        return status.st_mode & 0777;
    }

    std::filesystem::path folder;
};

TEST_F(PlatformStoreTest, LocalCloudVariablesReachTheFolderOnlyWhenPushed)
{
    {
        engine::LocalCloudSave cloud(folder / "cloud");
        cloud.SetString("GAMEDATA", "first");
        EXPECT_EQ(cloud.GetString("GAMEDATA"), "first");
        EXPECT_EQ(engine::LocalCloudSave(folder / "cloud").GetString("GAMEDATA"), "") << "not pushed yet";
        EXPECT_TRUE(cloud.Push().succeeded);
    }
    // The object that pushed is gone, so this value can only come from the folder.
    engine::LocalCloudSave again(folder / "cloud");
    EXPECT_EQ(again.GetString("GAMEDATA"), "first");
    EXPECT_EQ(again.GetString("MISSING"), "");

    // Set again, longer and then shorter: the last value is the one kept and pushed.
    again.SetString("GAMEDATA", std::string(100000, 'x'));
    again.SetString("GAMEDATA", "second");
    EXPECT_EQ(again.GetString("GAMEDATA"), "second");
    EXPECT_TRUE(again.Push().succeeded);
    EXPECT_EQ(engine::LocalCloudSave(folder / "cloud").GetString("GAMEDATA"), "second");
}

TEST_F(PlatformStoreTest, AFailedLocalPushIsReportedAndKeptForTheNextPush)
{
    engine::LocalCloudSave cloud(folder / "cloud");
    cloud.SetString("GAMEDATA", "value");
    std::filesystem::remove_all(folder / "cloud");
    // A plain file at the folder's path makes the push fail even for root, whom permission bits
    // would not stop.
    std::ofstream(folder / "cloud") << "a file where the folder should be";
    engine::CloudPushResult result = cloud.Push();
    EXPECT_FALSE(result.succeeded);
    EXPECT_FALSE(result.error.empty());
    std::filesystem::remove(folder / "cloud");
    // No value is set between the two pushes, so the second one succeeds with what the failed one
    // kept, and has to make the folder again.
    EXPECT_TRUE(cloud.Push().succeeded);
    EXPECT_EQ(engine::LocalCloudSave(folder / "cloud").GetString("GAMEDATA"), "value");
}

TEST_F(PlatformStoreTest, CloudVariableNamesCannotLeaveTheFolder)
{
    for (const char* name : { "../escape", "a/b", ".hidden", "" })
        EXPECT_FALSE(engine::LocalCloudSave::IsValidName(name)) << name;
    EXPECT_TRUE(engine::LocalCloudSave::IsValidName("GAMEDATA"));
}

TEST_F(PlatformStoreTest, FileCredentialsAreReadableByTheUserOnly)
{
    std::filesystem::path file = folder / "credentials.json";
    engine::FileCredentialStore store(file);
    ::umask(0);
    // With the mask cleared nothing strips bits from a new file, so 0600 has to come from the
    // store itself. The mask belongs to the whole process and is set again right after.
    EXPECT_TRUE(store.Store("token", "s3cr3t"));
    ::umask(022);
    EXPECT_EQ(Mode(file), 0600u);
    EXPECT_EQ(engine::FileCredentialStore(file).Read("token"), "s3cr3t");
    EXPECT_TRUE(store.Remove("token"));
    EXPECT_EQ(store.Read("token"), std::nullopt);

    ::chmod(file.c_str(), 0644);
    // This read is what narrows the mode, as nothing is stored between the change to 0644 and the
    // check below.
    EXPECT_EQ(store.Read("token"), std::nullopt);
    EXPECT_EQ(Mode(file), 0600u) << "a widened file is narrowed again";
}

TEST_F(PlatformStoreTest, AnUnreadableCredentialFileIsIgnored)
{
    std::filesystem::path file = folder / "credentials.json";
    std::ofstream(file) << "{not json";
    ::chmod(file.c_str(), 0600);
    engine::FileCredentialStore store(file);
    EXPECT_EQ(store.Read("token"), std::nullopt);
    EXPECT_TRUE(store.Store("token", "new"));
    EXPECT_EQ(store.Read("token"), "new");
}

TEST_F(PlatformStoreTest, WithoutASessionBusTheKeyringIsNotUsed)
{
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied before the variable is unset, since the pointer from getenv need not stay valid after
    // that; later the pointer is only tested for null.
    std::string saved = bus ? bus : "";
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_FALSE(engine::SecretServiceCredentialStore::IsAvailable());
    if (bus)
        ::setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
}

TEST_F(PlatformStoreTest, TheKeyringKeepsSecretsWhereOneRuns)
{
    if (!engine::SecretServiceCredentialStore::IsAvailable())
        GTEST_SKIP() << "no Secret Service on this machine";
    engine::SecretServiceCredentialStore store;
    // This goes into the real keyring of whoever runs the test, hence a key of its own that is
    // removed at the end.
    ASSERT_TRUE(store.Store("zofzof.test", "value"));
    EXPECT_EQ(store.Read("zofzof.test"), "value");
    EXPECT_TRUE(store.Remove("zofzof.test"));
    EXPECT_EQ(store.Read("zofzof.test"), std::nullopt);
}

} // namespace
