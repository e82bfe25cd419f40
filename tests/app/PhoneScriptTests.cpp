// The phone played through the program: opened from the HUD's phone button, its name window opened
// and cancelled, and the phone put away with the back key.
#include "tests/app/ScriptRun.h"

#include <gtest/gtest.h>

#include <string>

TEST(PhoneScriptTest, TheHudOpensThePhoneOnItsHomeScreenAndTheBackKeyPutsItAway)
{
    ScriptRun::Options options;
    options.size = "640x360";
    ScriptRun run = ScriptRun::Play("phone-home.script", options);
    ASSERT_EQ(run.ExitCode(), 0) << run.Output();

    const std::string& output = run.Output();
    const std::size_t opened = output.rfind("[InputManager] Setting CurrentState: Phone");
    ASSERT_NE(opened, std::string::npos) << "the phone took the input";
    const std::size_t back = output.find("[InputManager] Setting CurrentState: Game", opened);
    EXPECT_NE(back, std::string::npos) << "the back key handed it back to the game";
    EXPECT_EQ(output.find("[InputManager] Setting CurrentState: Phone", opened + 1), std::string::npos);
    EXPECT_EQ(output.find("[PhoneScreenManager]"), std::string::npos) << "nothing opened a missing app";

    EXPECT_EQ(JsonAt(run.Json("saves/closed.json"), "_playerName"), JsonAt(run.Json("saves/open.json"), "_playerName"))
        << "a cancelled name window changes nothing";

    run.ExpectMatchesReference("shots/home.png", "phone_home");
    run.ExpectMatchesReference("shots/name.png", "phone_name_window");
    run.ExpectMatchesReference("shots/closed.png", "phone_closed");
}
