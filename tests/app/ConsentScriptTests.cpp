#include "ScriptRun.h"
#include "tests/services/StandIns.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

std::size_t Count(const std::string& text, const std::string& line)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++count;
    return count;
}

// The popup's allow button, where the window lays it out.
const char* const ALLOW_AND_RESTART = R"(wait 3s
touch down 70% 84%
touch up
wait 1s
restart after 1h
wait 3s
press left
quit
)";

TEST(ConsentScriptTest, AFirstLaunchAsksAndASecondDoesNot)
{
    StandIns standIns;
    ASSERT_TRUE(standIns.Started());
    ScriptRun run = ScriptRun::PlayText(
        ALLOW_AND_RESTART, { .size = "640x360", .arguments = { "--services", standIns.ServicesFile().string() }, .consent = "" });
    ASSERT_EQ(run.ExitCode(), 0) << run.Output();
    std::string output = run.Output();
    EXPECT_EQ(Count(output, "[GDPR] Updating IsApplicable using isgdpr webservice..."), 1u) << output;
    EXPECT_EQ(Count(output, "[GDPR] Showing the consent popup"), 1u) << output;
    EXPECT_EQ(Count(output, "[GDPR] Cached IsApplicable value = True"), 1u) << output;
    // The tap answers the popup; the second launch answers at once with the stored consent.
    EXPECT_EQ(Count(output, "[App] Consent answered; tracking allowed"), 2u) << output;
    // Tracking allowed: each launch's "game_opened" is written to the data folder.
    std::ifstream analytics(run.DataFolder() / "analytics.jsonl");
    std::string lines((std::istreambuf_iterator<char>(analytics)), std::istreambuf_iterator<char>());
    EXPECT_EQ(Count(lines, "\"event\":\"game_opened\""), 2u) << lines;
}

TEST(ConsentScriptTest, WithTheServicesDownTheGamePlaysAndConsentTakesTheFailurePath)
{
    StandIns standIns({ "consent=refused", "codes=refused", "social=refused" });
    ASSERT_TRUE(standIns.Started());
    ScriptRun run = ScriptRun::PlayText("wait 2s\npress left\npress centre\nwait 1s\nquit\n",
        { .size = "640x360", .arguments = { "--services", standIns.ServicesFile().string() }, .consent = "" });
    ASSERT_EQ(run.ExitCode(), 0) << run.Output();
    std::string output = run.Output();
    EXPECT_EQ(Count(output, "[GDPR] isgdpr failed: "), 1u) << output;
    EXPECT_EQ(Count(output, "[GDPR] Initialization completed with failure"), 1u) << output;
    EXPECT_EQ(Count(output, "[GDPR] Showing the consent popup"), 1u) << output;
    EXPECT_EQ(Count(output, "[App] Consent answered"), 0u) << output;
    EXPECT_FALSE(std::filesystem::exists(run.DataFolder() / "analytics.jsonl"));
}

// A consent service that hangs: the request waits out its time limit and fails, and the popup then
// asks the player. The start scene waits for the answer on the same clocks as the request, so the
// popup comes also in a headless run, whose frames outrun the wall clock, as in real time. Here the
// scene is still waiting long after its ten seconds of frames; the test then lets the held request
// go (where it has not run out of time already) and stops the program a moment, for the reply.
TEST(ConsentScriptTest, AfterAServiceThatHangsTheLaunchStillReachesThePopup)
{
    StandIns standIns({ "consent=slow" }, 600);
    ASSERT_TRUE(standIns.Started());
    const char* const script = "wait 25s\n"           // the splash (about 9 s), then the scene's wait
                               "wait 1 frame\n"       // the held request let go
                               "wait 2m\n"
                               "touch down 70% 84%\n" // the popup's allow button
                               "touch up\n"
                               "wait 1s\n"
                               "quit\n";
    ScriptRun::Options options { .size = "640x360", .arguments = { "--services", standIns.ServicesFile().string() }, .consent = "" };
    options.launch = true;
    options.actionOnOutput = "play.script:2: wait 1 frame";
    bool released = false;
    options.action = [&] { released = standIns.SetFault("consent", "status500"); };
    options.stallOnOutput = options.actionOnOutput;
    options.stall = std::chrono::seconds(2);
    ScriptRun run = ScriptRun::PlayText(script, options);
    ASSERT_EQ(run.ExitCode(), 0) << run.Output();
    EXPECT_TRUE(released);
    const std::string output = run.Output();
    EXPECT_EQ(Count(output, "[StartScene] No consent answer"), 0u) << output;
    EXPECT_EQ(Count(output, "[GDPR] isgdpr failed: "), 1u) << output;
    EXPECT_EQ(Count(output, "[GDPR] Showing the consent popup"), 1u) << output;
    EXPECT_EQ(Count(output, "[App] Consent answered; tracking allowed"), 1u) << output;
    // The scene had the answer: it started analytics with it before reporting the opening.
    std::ifstream analytics(run.DataFolder() / "analytics.jsonl");
    std::string lines((std::istreambuf_iterator<char>(analytics)), std::istreambuf_iterator<char>());
    EXPECT_EQ(Count(lines, "\"event\":\"game_opened\""), 1u) << lines;
}

} // namespace
