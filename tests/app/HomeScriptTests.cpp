// The start, egg, home and failure screens played through the program: a new device powered on, an
// egg hatched, the home menu walked, and a neglected creature buried.
#include "tests/app/ScriptRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Ends in a slash so a field name can follow directly. It stops at the device, since the test
// reads deviceSkinID beside the fields under creatureData/.
constexpr const char* SLOT_0 = "_currentDevicesData/_devices/0/";

const nlohmann::json& Slot0(const nlohmann::json& save, const std::string& field) { return JsonAt(save, SLOT_0 + field); }

} // namespace

TEST(HomeScriptTest, ANewDeviceHatchesItsEggWalksTheMenuAndIsBuriedAfterElevenDaysAlone)
{
    ScriptRun run = ScriptRun::Play("home-life.script");
    // A failed script ends the test here with its output, before the saves and pictures are read.
    ASSERT_EQ(run.ExitCode(), 0) << run.Output();

    // The script has already run to its end, so each save is a snapshot taken on the way and
    // nothing is played between the checks.
    const nlohmann::json powered = run.Json("saves/powered.json");
    EXPECT_EQ(Slot0(powered, "creatureData/isInitialized"), false);

    const nlohmann::json egg = run.Json("saves/egg.json");
    EXPECT_EQ(Slot0(egg, "creatureData/isInitialized"), true);
    EXPECT_EQ(Slot0(egg, "creatureData/eggID"), 0) << "the plain egg";
    // An initialized slot with eggID 0 but isHatched false is an egg chosen and still waiting.
    EXPECT_EQ(Slot0(egg, "creatureData/isHatched"), false);

    const nlohmann::json hatched = run.Json("saves/hatched.json");
    EXPECT_EQ(Slot0(hatched, "creatureData/isHatched"), true) << run.Output();

    const nlohmann::json home = run.Json("saves/home.json");
    EXPECT_EQ(Slot0(home, "creatureData/failState"), 0);
    EXPECT_EQ(Slot0(home, "creatureData/isHatched"), true) << "the dimmed stars icon led nowhere";

    const nlohmann::json dead = run.Json("saves/dead.json");
    EXPECT_EQ(Slot0(dead, "creatureData/failState"), 1) << "dead of neglect";

    const nlohmann::json buried = run.Json("saves/buried.json");
    EXPECT_EQ(Slot0(buried, "creatureData/isInitialized"), false) << "the slot starts again";
    EXPECT_EQ(Slot0(buried, "deviceSkinID"), "none") << "the device is lost with its creature";
    const nlohmann::json& history = JsonAt(buried, "_creatureHistoryData/_creatures");
    ASSERT_TRUE(history.is_array()) << buried.dump(1);
    // Must hold before history[0] is read, as indexing a const array past its end is undefined.
    ASSERT_EQ(history.size(), 1u);
    // A match at the very start gives position 0, so find is compared with npos.
    EXPECT_EQ(history[0].value("_photoPath", "").find("history_") != std::string::npos, true) << "the history photo was taken";

    run.ExpectMatchesReference("shots/home.png", "home_script_menu");
    run.ExpectMatchesReference("shots/fail.png", "home_script_fail");
}
