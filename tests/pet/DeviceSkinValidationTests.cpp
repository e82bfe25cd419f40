/*
 * Checks what a device's data container does with the skin id in a save slot. Validation happens
 * when the container is constructed: a locked, unknown or unavailable skin becomes an empty id in
 * memory, while the stored record stays as it was. SetDeviceSkin, in contrast, writes the save at
 * once, but only when the id differs. With no catalogue to judge by, the saved id is kept.
 */
#include "pet/device/DeviceDataContainer.h"

#include "data/catalogues/DeviceDatabase.h"
#include "data/save/PlayerData.h"
#include "engine/core/Log.h"
#include "tests/pet/CareRulesTest.h"
#include "tests/support/RuntimeTest.h"
#include "tests/support/SaveWorld.h"

#include <filesystem>
#include <optional>

namespace {

// The test catalogues: "zof-sunset" unlocked by default, "zof-midnight" locked, and "hidden-sunset"
// whose device is not available in the game.
class DeviceSkinValidationTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        _world.emplace(ZOFZOF_ASSETS_DIR "/../tests/data/catalogues", analytics);
        PlayerData::Data();
    }
    void TearDown() override
    {
        _world.reset();
        RuntimeTest::TearDown();
    }

    RecordingCareAnalytics analytics;

private:
    std::optional<SaveWorld> _world;
};

} // namespace

TEST_F(DeviceSkinValidationTest, OnlyKnownAvailableUnlockedSkinsStayAndTheCreatureStaysEitherWay)
{
    struct SkinCase {
        const char* id;
        bool unlockFirst;
        const char* expected;
    };
    // The empty id and both spellings of "none" pass unchanged. "zof-midnight" appears twice to
    // show that the unlock alone decides its fate, and "hidden-sunset" is refused even when
    // unlocked.
    const SkinCase cases[] = {
        { "", false, "" },
        { "none", false, "none" },
        { "NONE", false, "NONE" },
        { "zof-sunset", false, "zof-sunset" },
        { "zof-midnight", false, "" },
        { "zof-midnight", true, "zof-midnight" },
        { "no-such-skin", false, "" },
        { "hidden-sunset", true, "" },
    };
    for (const SkinCase& skin : cases) {
        SCOPED_TRACE(std::string("skin '") + skin.id + "'" + (skin.unlockFirst ? " unlocked" : ""));
        // The store is emptied and the loaded record dropped before Data builds a new one,
        // otherwise an unlock or a slot from the case before would leak into this one.
        prefs().DeleteAll();
        PlayerData::Unload();
        PlayerData& player = PlayerData::Data();
        if (skin.unlockFirst) {
            player.UnlockDeviceSkin(skin.id);
            ASSERT_TRUE(player.IsDeviceSkinUnlocked(skin.id)); // so only the availability can refuse it
        }
        PlayerCurrentDevicesData::DeviceData& slot = player.CurrentDevicesData().GetSlot(3);
        slot.deviceSkinID = skin.id;
        slot.creatureData.isInitialized = true;
        slot.creatureData.eggID = EggID::Plain;
        // The slot was edited in memory only, so this is the save from before those edits. It may
        // hold nothing, in which case there is no backup to check.
        const std::optional<std::string> stored = prefs().GetString(PlayerData::KEY);

        engine::LogCapture log;
        DeviceDataContainer container(slot);
        EXPECT_EQ(container.DeviceSkin(), skin.expected);
        // A warning is due exactly when the id was changed: the locked "zof-midnight" ends as an
        // empty id and must warn, while "none" stays "none" and must not.
        const bool emptied = std::string(skin.id) != skin.expected;
        EXPECT_EQ(
            log.ContainsExactly(engine::LogLevel::Warning, std::string("DEVICE SKIN '") + skin.id + "' IS NOT VALID, CHANGING TO DEFAULT"),
            emptied);
        EXPECT_TRUE(container.CreatureRecord().IsInitialized());
        EXPECT_EQ(container.CreatureRecord().EggID(), EggID::Plain);
        // The next write of the record keeps the change; the save as it was stays as the backup.
        EXPECT_EQ(prefs().GetString(PlayerData::KEY), stored);
        if (emptied && stored) {
            EXPECT_EQ(prefs().GetString(PlayerData::UNREADABLE_BACKUP_KEY), stored);
        }
    }
}

TEST_F(DeviceSkinValidationTest, ASkinChangeWritesOnlyWhenTheIdChanges)
{
    PlayerCurrentDevicesData::DeviceData& slot = PlayerData::Data().CurrentDevicesData().GetSlot(0);
    DeviceDataContainer container(slot);
    const std::string skin = container.DeviceSkin();
    // Counted after the container is built, so that only writes made by SetDeviceSkin are
    // measured.
    int writes = prefs().SaveCount();
    container.SetDeviceSkin(skin);
    EXPECT_EQ(prefs().SaveCount(), writes);
    engine::LogCapture log;
    // This skin is still locked here, yet it is accepted: the setter does not repeat the check
    // made at construction.
    container.SetDeviceSkin("zof-midnight");
    EXPECT_EQ(prefs().SaveCount(), writes + 1);
    EXPECT_TRUE(log.ContainsExactly(engine::LogLevel::Info, "[DeviceDataContainer] Setting DeviceSkin: DeviceSkin.zof-midnight"));
    // Parsed from the store rather than read from the live record, which would hold the new id
    // even if nothing had been written.
    PlayerData stored = JsonSerialize::Json::Deserialize<PlayerData>(*prefs().GetString(PlayerData::KEY));
    EXPECT_EQ(stored.CurrentDevicesData().GetSlot(0).deviceSkinID, "zof-midnight");
}

TEST_F(DeviceSkinValidationTest, WithoutADeviceCatalogueNoSavedDeviceIsThrownAway)
{
    PlayerCurrentDevicesData::DeviceData& slot = PlayerData::Data().CurrentDevicesData().GetSlot(2);
    slot.deviceSkinID = "zof-midnight";
    const std::filesystem::path empty = dataFolder() / "no-catalogues";
    std::filesystem::create_directories(empty);
    // The loaded catalogues go first, so the next lookup has to use the empty folder. The
    // assertion confirms this before the container is built; with the catalogue present, this
    // locked skin would be emptied.
    SaveWorld::UnloadCatalogues();
    TestRun::Current().UseAssets(empty);
    ASSERT_EQ(DeviceDatabase::Instance(), nullptr);
    DeviceDataContainer container(slot);
    EXPECT_EQ(container.DeviceSkin(), "zof-midnight");
}
