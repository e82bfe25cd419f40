// The devices app played through the program: a creature dies and is buried, the empty slot opens the
// phone on its devices app, the freed slot is given a new device and a second egg hatches on it.
#include "tests/app/ScriptRun.h"

#include <gtest/gtest.h>

#include <string>

TEST(PhoneDevicesScriptTest, ABuriedCreaturesSlotIsGivenANewDevice)
{
    ScriptRun::Options options;
    options.size = "640x360";
    ScriptRun run = ScriptRun::Play("phone-devices.script", options);
    ASSERT_EQ(run.ExitCode(), 0) << run.Output();
    const std::string skin = "_currentDevicesData/_devices/0/deviceSkinID";
    EXPECT_EQ(JsonAt(run.Json("saves/dead.json"), "_currentDevicesData/_devices/0/creatureData/failState"), 1) << "dead";
    EXPECT_EQ(JsonAt(run.Json("saves/buried.json"), skin), "none") << "the burial frees the slot";
    EXPECT_EQ(JsonAt(run.Json("saves/devices-open.json"), skin), "none");
    EXPECT_EQ(JsonAt(run.Json("saves/new-device.json"), skin), "zof-sunset") << "the first device's own skin is put on";
    EXPECT_EQ(JsonAt(run.Json("saves/new-device.json"), "_currentDevicesData/_devices/0/creatureData/isInitialized"), false);

    // The new device's tab pulled: it powers on and its egg selection takes the plain egg.
    const nlohmann::json chosen = run.Json("saves/egg-chosen.json");
    EXPECT_EQ(JsonAt(chosen, "_currentDevicesData/_devices/0/creatureData/isInitialized"), true) << "an egg was chosen";
    EXPECT_EQ(JsonAt(chosen, "_currentDevicesData/_devices/0/creatureData/eggID"), 0);
    EXPECT_EQ(JsonAt(chosen, "_currentDevicesData/_devices/0/creatureData/isHatched"), false);

    // And it hatches: the second generation, with the first creature in the history as failed.
    const nlohmann::json hatched = run.Json("saves/second-hatch.json");
    EXPECT_EQ(JsonAt(hatched, skin), "zof-sunset");
    EXPECT_EQ(JsonAt(hatched, "_currentDevicesData/_devices/0/creatureData/isHatched"), true);
    EXPECT_EQ(JsonAt(hatched, "_currentDevicesData/_devices/0/creatureData/failState"), 0);
    EXPECT_EQ(JsonAt(hatched, "_eggData/eggs/0/id"), 0);
    EXPECT_EQ(JsonAt(hatched, "_eggData/eggs/0/hatchCount"), 2) << "the plain egg hatched twice";
    EXPECT_EQ(JsonAt(hatched, "_creatureHistoryData/_totalCount"), 1);
    EXPECT_EQ(JsonAt(hatched, "_creatureHistoryData/_creatures/0/_state"), 1) << "the buried creature is in the history as failed";

    const std::string& output = run.Output();
    const std::size_t opened = output.rfind("[InputManager] Setting CurrentState: Phone");
    ASSERT_NE(opened, std::string::npos) << "the empty slot opened the phone";
    EXPECT_NE(output.find("[InputManager] Setting CurrentState: Game", opened), std::string::npos) << "and the phone went away";
    EXPECT_EQ(output.find("[PhoneScreenManager]"), std::string::npos) << "nothing opened a missing app";

    run.ExpectMatchesReference("shots/devices.png", "phone_devices");
}
