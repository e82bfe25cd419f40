// The devices app played through the program: a creature dies and is buried, the empty slot opens the
// phone on its devices app and the freed slot is given a new device.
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

    const std::string& output = run.Output();
    const std::size_t opened = output.rfind("[InputManager] Setting CurrentState: Phone");
    ASSERT_NE(opened, std::string::npos) << "the empty slot opened the phone";
    EXPECT_NE(output.find("[InputManager] Setting CurrentState: Game", opened), std::string::npos) << "and the phone went away";
    EXPECT_EQ(output.find("[PhoneScreenManager]"), std::string::npos) << "nothing opened a missing app";

    run.ExpectMatchesReference("shots/devices.png", "phone_devices");
}
