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

// The message box takes the taps that read it: the phone's first-open message, read by taps where the
// box covers the phone's Close button, goes on to its second line with the phone up; once the box has
// closed, the same tap reaches Close and puts the phone away.
TEST(PhoneScriptTest, TapsOnTheMessageBoxOverCloseReadTheMessageAndLeaveThePhoneUp)
{
    ScriptRun::Options options;
    options.size = "640x360";
    ScriptRun run = ScriptRun::Play("phone-message-box.script", options);
    ASSERT_EQ(run.ExitCode(), 0) << run.Output();

    const std::string& output = run.Output();
    const std::size_t opened = output.rfind("[InputManager] Setting CurrentState: Phone");
    ASSERT_NE(opened, std::string::npos) << "the phone took the input";
    const std::size_t read = output.find("screenshot shots/read.png", opened);
    ASSERT_NE(read, std::string::npos);
    const std::size_t away = output.find("[InputManager] Setting CurrentState: Game", opened);
    ASSERT_NE(away, std::string::npos) << "Close put the phone away";
    EXPECT_GT(away, read) << "the phone stayed up while the box was read";

    run.ExpectMatchesReference("shots/second-line.png", "phone_message_second_line");
    run.ExpectMatchesReference("shots/read.png", "phone_home");
}
