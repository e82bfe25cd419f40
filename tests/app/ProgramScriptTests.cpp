// `zofzof --script` as a user runs it: a bad script or a failing step ends the program with the line
// to blame, the script's clock is the game's, and a restart or a second run carries the save on.
#include "engine/platform/Crypto.h"
#include "tests/app/ScriptRun.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>

using namespace std::chrono;

namespace {

int SessionCount(const nlohmann::json& save) { return JsonAt(save, "_playData/_sessionCount").get<int>(); }

engine::Instant LastSession(const nlohmann::json& save)
{
    const nlohmann::json& dates = JsonAt(save, "_playData/_sessionDates");
    EXPECT_TRUE(dates.is_array() && !dates.empty()) << save.dump().substr(0, 400);
    return dates.is_array() && !dates.empty() ? SavedInstant(dates.back().get<std::int64_t>()) : engine::Instant {};
}

engine::Instant Utc(int year, unsigned month, unsigned day, int hour)
{
    const sys_days date { std::chrono::year { year } / std::chrono::month { month } / std::chrono::day { day } };
    return date + hours { hour };
}

} // namespace

TEST(ProgramScriptTest, ABadScriptStopsBeforeTheGameStarts)
{
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        { "wait 1 frame\n\nflap wings\n", "play.script:3: unknown step \"flap\"" },
        { "zone Europe/Nowhere\n", "play.script:1: unknown time zone \"Europe/Nowhere\"" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ScriptRun run = ScriptRun::PlayText(c.text);
        EXPECT_EQ(run.ExitCode(), 2);
        EXPECT_NE(run.Output().find(c.error), std::string::npos) << run.Output();
        EXPECT_FALSE(std::filesystem::exists(run.DataFolder() / "preferences.db")) << "the game did not start";
    }
    ScriptRun missing = ScriptRun::Play("/nonexistent/day.script");
    EXPECT_EQ(missing.ExitCode(), 2);
    EXPECT_NE(missing.Output().find("/nonexistent/day.script: cannot read the script"), std::string::npos) << missing.Output();
}

TEST(ProgramScriptTest, AFailingStepEndsTheRunWithItsLineAndKeepsTheSave)
{
    ScriptRun run = ScriptRun::PlayText("wait 2s\ndump save before.json\ntouch down on \"No Such Thing\"\ndump save never.json\n");
    EXPECT_EQ(run.ExitCode(), 1);
    EXPECT_NE(run.Output().find("play.script:3: no active object named \"No Such Thing\" in the scene"), std::string::npos) << run.Output();
    EXPECT_TRUE(std::filesystem::exists(run.Folder() / "before.json"));
    EXPECT_FALSE(std::filesystem::exists(run.Folder() / "never.json"));
    EXPECT_TRUE(std::filesystem::exists(run.DataFolder() / "preferences.db"));
}

// The game reads the script's clock: its session starts at the time the script set before the first
// frame, and a screenshot is the frame at the size asked for.
TEST(ProgramScriptTest, TheScriptsClockIsTheGamesAndItsDumpsAreWritten)
{
    ScriptRun run = ScriptRun::PlayText("zone Asia/Tokyo\nclock to 2027-05-04 19:00\nwait 2s\ndump save out/save.json\n"
                                        "dump settings out/settings.json\nscreenshot out/shot.png\n");
    ASSERT_EQ(run.ExitCode(), 0) << run.Output();
    const nlohmann::json save = run.Json("out/save.json");
    ASSERT_EQ(SessionCount(save), 1);
    const engine::Instant started = LastSession(save);
    EXPECT_GE(started, Utc(2027, 5, 4, 10));
    EXPECT_LT(started, Utc(2027, 5, 4, 10) + seconds { 3 });
    const nlohmann::json settings = run.Json("out/settings.json");
    EXPECT_EQ(JsonAt(settings, "_helpEnabled"), true);
    auto shot = run.Png("out/shot.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 320);
    EXPECT_EQ(shot->height(), 180);
}

// "The game closed for 30 hours": the restart ends the run as quitting does and starts the game
// again on the same data, the clock 30 hours on; a second program run goes on from the first's data.
// A session after the first counts once a minute of it has passed, so these runs take long frames.
TEST(ProgramScriptTest, ARestartAndASecondRunCarryTheSaveOn)
{
    ScriptRun::Options options;
    options.arguments = { "--fixed-step", "0.5" };
    ScriptRun run = ScriptRun::PlayText("wait 2s\ndump save before.json\nrestart after 30h\nwait 62s\ndump save after.json\n", options);
    ASSERT_EQ(run.ExitCode(), 0) << run.Output();
    const nlohmann::json before = run.Json("before.json");
    const nlohmann::json after = run.Json("after.json");
    ASSERT_EQ(SessionCount(before), 1);
    EXPECT_EQ(SessionCount(after), 2);
    EXPECT_GE(JsonAt(after, "_playData/_totalPlayTime").get<double>(), 55 + JsonAt(before, "_playData/_totalPlayTime").get<double>());
    // Two seconds in the first run, 30 hours away, a minute in the second before its session counts.
    const auto gap = LastSession(after) - LastSession(before);
    EXPECT_GE(gap, hours { 30 } + seconds { 60 });
    EXPECT_LT(gap, hours { 30 } + seconds { 66 });

    options.dataFolder = run.DataFolder();
    ScriptRun next = ScriptRun::PlayText("clock to 2026-03-05 09:00\nwait 62s\ndump save next.json\n", options);
    ASSERT_EQ(next.ExitCode(), 0) << next.Output();
    const nlohmann::json save = next.Json("next.json");
    EXPECT_EQ(SessionCount(save), 3);
    EXPECT_GE(LastSession(save), Utc(2026, 3, 5, 9) + seconds { 60 });
    EXPECT_LT(LastSession(save), Utc(2026, 3, 5, 9) + seconds { 62 });
}

// A program that does not end by itself is reported with what ended it and the step it was on, so a
// failure seen once names its cause: a signal apart from the time limit, and a crash's backtrace.
TEST(ProgramScriptTest, AProgramEndedBySignalOrTimeLimitIsReportedWithItsStep)
{
    constexpr const char* LONG_WAIT = "clock to 2026-03-02 08:00\nwait 1 frame\nwait 3000s\n";
    const std::string onTheWait = "play.script:3: wait 3000s";

    ScriptRun::Options crash;
    crash.signal = SIGSEGV;
    crash.signalOnOutput = onTheWait;
    ScriptRun crashed = ScriptRun::PlayText(LONG_WAIT, crash);
    const std::string output = crashed.Output();
    EXPECT_FALSE(crashed.TimedOut());
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's own handler reports the fault and exits.
    EXPECT_NE(output.find("AddressSanitizer"), std::string::npos) << output;
#else
    EXPECT_EQ(crashed.Signal(), SIGSEGV) << output;
    EXPECT_EQ(crashed.ExitCode(), 128 + SIGSEGV);
    const std::size_t report = output.find("[ScriptRun] The program died of signal 11 (SEGV");
    ASSERT_NE(report, std::string::npos) << output;
    const std::string line = output.substr(report, output.find('\n', report) - report);
    EXPECT_NE(line.find(", on the step "), std::string::npos) << line;
    EXPECT_TRUE(line.ends_with(onTheWait)) << line;
    // The program's own report, and its frames resolved to the game's functions and source lines
    // (the signal lands on whichever thread; the handler's own frame is always the game's).
    EXPECT_NE(output.find("[Crash] The program died of signal 11 (SEGV) during the script step "), std::string::npos) << output;
    EXPECT_NE(output.find(onTheWait, output.find("[Crash]")), std::string::npos) << output;
    EXPECT_NE(output.find("[ScriptRun] The program's frames of its backtrace:"), std::string::npos) << output;
    EXPECT_NE(output.find("CrashReport.cpp:"), std::string::npos) << output;
#endif

    ScriptRun::Options slow;
    slow.limit = std::chrono::seconds(1);
    ScriptRun stopped = ScriptRun::PlayText(LONG_WAIT, slow);
    EXPECT_TRUE(stopped.TimedOut());
    EXPECT_EQ(stopped.ExitCode(), -1);
    EXPECT_EQ(stopped.Signal(), 0);
    EXPECT_NE(stopped.Output().find("[ScriptRun] Stopped at the time limit of 1 s"), std::string::npos) << stopped.Output();
}

// SIGTERM and SIGINT (a session ending, a terminal's Ctrl+C) quit a headless run as closing the
// window does: the quit hooks push the save's last copy out, the store is written and folded back
// into its file, and the program exits instead of dying by the signal.
TEST(ProgramScriptTest, AQuitSignalEndsTheRunThroughTheQuitPath)
{
    constexpr const char* PLAY_THEN_WAIT = "wait 2s\npress centre\nwait 1s\nwait 3000s\n";
    for (int signal : { SIGTERM, SIGINT }) {
        const std::string name = sigabbrev_np(signal);
        SCOPED_TRACE(name);
        ScriptRun::Options options;
        options.signal = signal;
        options.signalOnOutput = "play.script:4: wait 3000s";
        ScriptRun run = ScriptRun::PlayText(PLAY_THEN_WAIT, options);
        const std::string output = run.Output();
        EXPECT_FALSE(run.TimedOut());
        EXPECT_EQ(run.Signal(), 0) << output;
        EXPECT_EQ(run.ExitCode(), 0) << output;
        EXPECT_NE(output.find("[App] Quitting on SIG" + name), std::string::npos) << output;
        // What the quit path alone leaves: the store folded back into its file, and the save's copy
        // pushed at quit.
        EXPECT_FALSE(std::filesystem::exists(run.DataFolder() / "preferences.db-wal")) << "the store was not closed";
        std::ifstream file(run.DataFolder() / "cloud" / "GAMEDATA", std::ios::binary);
        const std::string pushed((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const std::optional<std::string> copy = engine::Crypto::Base64DecodeText(pushed);
        ASSERT_TRUE(copy) << "no copy pushed at quit";
        EXPECT_EQ(JsonAt(nlohmann::json::parse(*copy, nullptr, false), "_playData/_sessionCount"), 1) << *copy;
    }
}
