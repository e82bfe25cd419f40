#include "engine/core/Services.h"
#include "engine/platform/DurableFile.h"
#include "engine/platform/FileLock.h"
#include "engine/platform/NotificationService.h"
#include "engine/platform/ReminderHandover.h"
#include "tests/support/TestRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace engine;
using namespace std::chrono_literals;

// A fake user service manager: systemd-run and systemctl are scripts that append their command
// line to one log; systemctl answers `show-environment` as the test says a manager runs or not.
class ReminderHandoverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _folder = std::filesystem::temp_directory_path() / ("zofzof-reminders-" + std::to_string(std::random_device {}()));
        std::filesystem::create_directories(_folder);
        TestRun::Current().clock().Set(Instant { 1'800'000'000s }); // 2027-01-15 08:00:00 UTC
        WriteCommand("systemd-run", "exit 0");
        ManagerRuns(true);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    void WriteCommand(const std::string& name, const std::string& tail)
    {
        auto path = _folder / name;
        std::ofstream(path) << "#!/bin/sh\necho \"" << name << " $*\" >> '" << (_folder / "commands.log").string() << "'\n" << tail << "\n";
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    void ManagerRuns(bool runs) { WriteCommand("systemctl", runs ? "exit 0" : "[ \"$2\" = show-environment ] && exit 1; exit 0"); }
    std::string Commands()
    {
        std::ifstream in(_folder / "commands.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The handover of the data folder `data`, each call held to `callLimit` and StopAll to `stopAllLimit`.
    ReminderHandover Handover(std::chrono::milliseconds callLimit = TIME_LIMIT, std::chrono::milliseconds stopAllLimit = 60s,
        const std::string& folder = "data") const
    {
        return ReminderHandover(_folder / folder, "/opt/zofzof/zofzof",
            { (_folder / "systemd-run").string(), (_folder / "systemctl").string(), callLimit, stopAllLimit });
    }
    // The timers stopped by their names (not by the pattern of this folder's own), in the order asked.
    std::vector<std::string> StoppedByName()
    {
        std::vector<std::string> stopped;
        std::istringstream lines(Commands());
        const std::string stop = "systemctl --user stop ";
        for (std::string line; std::getline(lines, line);) {
            if (!line.starts_with(stop) || line.find('*') != std::string::npos)
                continue;
            std::istringstream words(line.substr(stop.size()));
            for (std::string word; words >> word;)
                stopped.push_back(word);
        }
        return stopped;
    }
    // One start of the game on the same schedule file.
    std::unique_ptr<LocalNotificationService> Start(RecordingNotifier*& shown)
    {
        auto notifier = std::make_unique<RecordingNotifier>();
        shown = notifier.get();
        return std::make_unique<LocalNotificationService>(
            (_folder / "notifications.json").string(), std::move(notifier), std::make_unique<ReminderHandover>(Handover()));
    }

    // A game that had these reminders scheduled closes, handing them over.
    void CloseWith(std::initializer_list<LocalNotification> reminders)
    {
        RecordingNotifier* shown = nullptr;
        auto game = Start(shown);
        for (const LocalNotification& reminder : reminders)
            game->Schedule(reminder);
        game->HandOver();
    }

    // Short, so that a fake manager that hangs costs the tests little.
    static constexpr std::chrono::milliseconds TIME_LIMIT { 300 };
    std::filesystem::path _folder;
};

TEST_F(ReminderHandoverTest, AtCloseThePendingRemindersBecomeTimersAndComeBackAtTheNextStart)
{
    RecordingNotifier* shown = nullptr;
    const std::string unit = Handover().UnitName(1);
    {
        auto game = Start(shown);
        game->Schedule({ .id = 1, .delay = 60s, .title = "Hungry", .message = "Feed me" });
        game->Schedule({ .id = 2, .delay = 36h, .title = "Lonely" });
        game->Schedule({ .id = 3, .delay = 0s, .title = "Now" });
        game->HandOver();
        ASSERT_EQ(shown->shown.size(), 1u) << "what is due at close shows at once";
        EXPECT_EQ(shown->shown[0].title, "Now");
    }
    const std::string commands = Commands();
    EXPECT_NE(commands.find("systemd-run --user --quiet --collect --unit=" + unit
                  + " --on-calendar=2027-01-15 08:01:00 UTC"
                    " --timer-property=AccuracySec=1s -- /opt/zofzof/zofzof --data-dir "
                  + (_folder / "data").string() + " --show-reminder 1"),
        std::string::npos)
        << commands;
    EXPECT_NE(commands.find("--on-calendar=2027-01-16 20:00:00 UTC"), std::string::npos) << commands;
    EXPECT_EQ(commands.find("--show-reminder 3"), std::string::npos) << "a reminder already shown is not handed over";

    auto next = Start(shown);
    ASSERT_EQ(next->Pending().size(), 2u);
    EXPECT_TRUE(next->Pending()[0].handedOver);
    next->TakeBack();
    EXPECT_NE(Commands().find("systemctl --user stop " + unit.substr(0, unit.size() - 1) + "*.timer"), std::string::npos);
    EXPECT_FALSE(next->Pending()[0].handedOver);
    TestRun::Current().clock().Advance(61s);
    next->ShowDue();
    ASSERT_EQ(shown->shown.size(), 1u) << "taken back, the game shows it itself";
    EXPECT_EQ(shown->shown[0].message, "Feed me");

    ReminderHandover otherFolder(_folder / "other", "/opt/zofzof/zofzof", {});
    EXPECT_NE(otherFolder.UnitName(1), unit) << "two data folders keep their timers apart";
}

// The service manager runs a timer's command in a folder of its own: the data folder it names is the
// absolute one a relative folder meant where the game ran, and the timers' names are the same either way.
TEST_F(ReminderHandoverTest, ATimerNamesTheDataFolderAbsolutely)
{
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(_folder);
    const ReminderHandover relative(
        "data/../data", "/opt/zofzof/zofzof", { (_folder / "systemd-run").string(), (_folder / "systemctl").string(), TIME_LIMIT });
    const bool armed = relative.Arm(1, 1'800'000'060);
    std::filesystem::current_path(before);
    ASSERT_TRUE(armed);
    EXPECT_NE(Commands().find("-- /opt/zofzof/zofzof --data-dir " + (_folder / "data").string() + " --show-reminder 1"), std::string::npos)
        << Commands();
    EXPECT_EQ(relative.UnitName(1), Handover().UnitName(1));
}

TEST_F(ReminderHandoverTest, ATimerShowsItsReminderOnceAndTheGameDoesNotShowItAgain)
{
    RecordingNotifier* shown = nullptr;
    CloseWith({ { .id = 1, .delay = 60s, .title = "Hungry" }, { .id = 2, .delay = 1h, .title = "Sleepy" } });
    TestRun::Current().clock().Advance(61s);
    auto next = Start(shown); // the game starts...
    RecordingNotifier* timerShown = nullptr;
    // Each timer's run is kept alive while its notifier is read: the notifier goes with it.
    auto timer = Start(timerShown);
    EXPECT_TRUE(timer->ShowPending(1)); // ...while the timer that fell due runs
    EXPECT_EQ(timerShown->shown.size(), 1u);
    auto laterTimer = Start(timerShown);
    EXPECT_FALSE(laterTimer->ShowPending(1)) << "shown once";
    EXPECT_TRUE(timerShown->shown.empty());

    next->TakeBack();
    next->ShowDue();
    EXPECT_TRUE(shown->shown.empty());
    ASSERT_EQ(next->Pending().size(), 1u);
    EXPECT_EQ(next->Pending()[0].id, 2);
}

// A timer the start could not stop (the manager did not answer, or an earlier build named it after
// another spelling of the folder) fires after the game took its reminder back: the game shows it, the
// timer does not, so it shows once.
TEST_F(ReminderHandoverTest, ATimerThatOutlivedTheHandoverLeavesATakenBackReminderToTheGame)
{
    RecordingNotifier* shown = nullptr;
    CloseWith({ { .id = 1, .delay = 60s, .title = "Hungry" } });
    auto next = Start(shown);
    next->TakeBack();
    TestRun::Current().clock().Advance(61s);
    RecordingNotifier* timerShown = nullptr;
    auto timer = Start(timerShown);
    EXPECT_FALSE(timer->ShowPending(1));
    EXPECT_TRUE(timerShown->shown.empty());
    next->ShowDue();
    ASSERT_EQ(shown->shown.size(), 1u);
    EXPECT_EQ(shown->shown[0].title, "Hungry");
}

// Two reminders set to one time: both timers read the schedule, and each drops only its own from what
// is there when it writes, so neither stays for the next start to show again.
TEST_F(ReminderHandoverTest, TwoTimersOfOneSecondEachShowTheirOwnAndLeaveNeitherBehind)
{
    RecordingNotifier* shown = nullptr;
    CloseWith({ { .id = 1, .delay = 60s, .title = "Breakfast" }, { .id = 2, .delay = 60s, .title = "Walk" } });
    TestRun::Current().clock().Advance(61s);
    RecordingNotifier* firstShown = nullptr;
    RecordingNotifier* secondShown = nullptr;
    auto first = Start(firstShown);
    auto second = Start(secondShown);
    EXPECT_TRUE(first->ShowPending(1));
    EXPECT_TRUE(second->ShowPending(2));
    ASSERT_EQ(firstShown->shown.size(), 1u);
    EXPECT_EQ(firstShown->shown[0].title, "Breakfast");
    ASSERT_EQ(secondShown->shown.size(), 1u);
    EXPECT_EQ(secondShown->shown[0].title, "Walk");

    auto next = Start(shown);
    EXPECT_TRUE(next->Pending().empty()) << "a reminder shown stayed in the schedule";
    next->TakeBack();
    next->ShowDue();
    EXPECT_TRUE(shown->shown.empty());
}

// A timer that fires as the game starts has read the schedule while its reminder was still handed over;
// the start takes it back before the timer shows it: the timer reads again and leaves it to the game.
TEST_F(ReminderHandoverTest, ATimerThatReadTheScheduleBeforeTheTakeBackLeavesTheReminderToTheGame)
{
    RecordingNotifier* shown = nullptr;
    CloseWith({ { .id = 1, .delay = 60s, .title = "Hungry" }, { .id = 2, .delay = 1h, .title = "Sleepy" } });
    TestRun::Current().clock().Advance(61s);
    RecordingNotifier* timerShown = nullptr;
    auto timer = Start(timerShown);
    auto next = Start(shown);
    next->TakeBack();
    EXPECT_FALSE(timer->ShowPending(1));
    next->ShowDue();
    EXPECT_EQ(shown->shown.size() + timerShown->shown.size(), 1u) << "shown once in all";
    EXPECT_EQ(shown->shown.size(), 1u) << "by the game";
    RecordingNotifier* laterShown = nullptr;
    auto later = Start(laterShown);
    ASSERT_EQ(later->Pending().size(), 1u);
    EXPECT_FALSE(later->Pending()[0].handedOver) << "the timer wrote back the schedule as it had read it";
}

namespace {

// Whether a lock on `file` is waited for: /proc/locks lists each waiter, as "->", with the file's inode.
bool SomeoneWaitsOn(const std::filesystem::path& file)
{
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0)
        return false;
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);)
        if (line.find(" -> ") != std::string::npos && line.find(":" + std::to_string(status.st_ino) + " ") != std::string::npos)
            return true;
    return false;
}

} // namespace

// While the game changes the schedule (here the test holds its lock, as the start's take-back does), a
// timer's run waits, then reads what the game wrote: a reminder taken back meanwhile is not shown.
TEST_F(ReminderHandoverTest, ATimersRunWaitsWhileTheGameChangesTheSchedule)
{
    RecordingNotifier* shown = nullptr;
    CloseWith({ { .id = 1, .delay = 60s, .title = "Hungry" } });
    TestRun::Current().clock().Advance(61s);
    const std::filesystem::path schedule = _folder / "notifications.json";
    RecordingNotifier* timerShown = nullptr;
    auto timer = Start(timerShown);
    std::atomic<bool> timerDone = false;
    bool timerShowed = false;
    std::optional<FileLock> gameChanging;
    gameChanging.emplace(_folder / "notifications.json.lock");
    ASSERT_TRUE(gameChanging->Held());
    std::thread run([&] {
        timerShowed = timer->ShowPending(1);
        timerDone = true;
    });
    // Either the run waits on the lock or it has gone on without it.
    while (!timerDone && !SomeoneWaitsOn(_folder / "notifications.json.lock"))
        std::this_thread::yield();
    const bool ranThrough = timerDone;
    // The take-back, as the game writes it.
    std::ofstream(schedule, std::ios::trunc)
        << R"([{"id": 1, "fireAt": 1800000060, "title": "Hungry", "message": "", "handedOver": false}])";
    gameChanging.reset();
    run.join();
    EXPECT_FALSE(ranThrough) << "the timer's run did not wait for the game";
    EXPECT_FALSE(timerShowed);
    EXPECT_TRUE(timerShown->shown.empty());
    auto next = Start(shown);
    next->ShowDue();
    EXPECT_EQ(shown->shown.size(), 1u) << "the game shows what it took back";
}

// Each write of the schedule goes through a temporary file of its own: another writer's, half
// written, is neither taken over nor renamed in place of the schedule. What a writer that ended
// mid-write left (a process number above any the system gives) goes at the next start; a live
// writer's (this process's parent) stays.
TEST_F(ReminderHandoverTest, AWriteOfTheScheduleLeavesAnotherWritersTemporaryFileAloneAndAnEndedOnesGoes)
{
    const std::filesystem::path another = _folder / "notifications.json.tmp";
    std::ofstream(another) << "[{\"id\": 9";
    const std::string live = "notifications.json." + std::to_string(::getppid()) + "-1.tmp";
    std::ofstream(_folder / live) << "[{\"id\": 8";
    std::ofstream(_folder / "notifications.json.99999999-4.tmp") << "[{\"id\": 7";
    RecordingNotifier* shown = nullptr;
    auto game = Start(shown);
    game->Schedule({ .id = 1, .delay = 60s, .title = "Hungry" });
    game->Schedule({ .id = 2, .delay = 1h, .title = "Sleepy" });
    EXPECT_EQ(ReadWholeFile(another), "[{\"id\": 9");
    EXPECT_EQ(Start(shown)->Pending().size(), 2u);
    std::vector<std::string> temporary;
    for (const auto& entry : std::filesystem::directory_iterator(_folder))
        if (const std::string name = entry.path().filename().string(); name.starts_with("notifications.json") && name.ends_with(".tmp"))
            temporary.push_back(name);
    std::sort(temporary.begin(), temporary.end());
    EXPECT_EQ(temporary, (std::vector<std::string> { live, "notifications.json.tmp" })) << "a temporary file of the game's own was left";
}

// An earlier build named the timers after the folder as typed: the start finds those of its folder
// by the folder their command names (any spelling of it), and leaves the other folders' timers alone.
// The command's words are read back as they were armed: a folder may hold the options' words and
// " ; ", and the service manager keeps a "$" doubled.
TEST_F(ReminderHandoverTest, StoppingEveryTimerFindsThoseNamedAfterAnotherSpellingOfTheFolderOnly)
{
    std::filesystem::create_directories(_folder / "data");
    std::filesystem::create_directories(_folder / "other");
    std::filesystem::create_directory_symlink(_folder / "data", _folder / "link");
    const std::string folder = _folder.string();
    struct Case {
        const char* name;
        std::string gameFolder; // under the test's folder
        std::vector<std::pair<std::string, std::string>> timers; // unit, the data folder its command names as stored
        std::vector<std::string> stopped;
    };
    const std::vector<Case> cases {
        { "other spellings of the folder", "data",
            { { "zofzof-reminder-0badf00d-1", folder + "/data/" }, { "zofzof-reminder-0ddba11a-1", folder + "/other" },
                { "zofzof-reminder-5ca1ab1e-1", folder + "/link" }, { "zofzof-reminder-f00dcafe-1", "data" } },
            { "zofzof-reminder-0badf00d-1.timer", "zofzof-reminder-5ca1ab1e-1.timer" } },
        { "a folder named with the command's words", "data",
            { { "zofzof-reminder-0badf00d-1", folder + "/data --show-reminder 1 ; x" },
                { "zofzof-reminder-5ca1ab1e-1", folder + "/data" } },
            { "zofzof-reminder-5ca1ab1e-1.timer" } },
        { "a folder named with dollar signs", "a$$b",
            { { "zofzof-reminder-0badf00d-1", folder + "/a$$b" }, { "zofzof-reminder-5ca1ab1e-1", folder + "/a$$$$b" } },
            { "zofzof-reminder-5ca1ab1e-1.timer" } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::filesystem::remove(_folder / "commands.log");
        std::string listed;
        std::string shown;
        for (const auto& [unit, dataFolder] : test.timers) {
            listed += " " + unit + ".timer";
            shown += unit + ".service) echo 'ExecStart={ path=/opt/zofzof/zofzof ; argv[]=/opt/zofzof/zofzof --data-dir " + dataFolder
                + " --show-reminder 1 ; ignore_errors=no ; start_time=[n/a] ; stop_time=[n/a] ; pid=0 ; code=(null) ; status=0/0 }' ;;\n";
        }
        // `systemctl show` answers a block for each unit asked about, as the real one does.
        WriteCommand("systemctl",
            "case \"$2\" in\n"
            "list-units) printf '%s loaded active waiting a timer\\n'"
                + listed
                + " ;;\n"
                  "show) shift 3\n"
                  "for unit; do\n"
                  "case \"$unit\" in\n"
                + shown
                + "esac\n"
                  "echo \"Id=$unit\"; echo\n"
                  "done ;;\n"
                  "esac\n"
                  "exit 0");
        // Run from the folder a relative one would be read against.
        const std::filesystem::path before = std::filesystem::current_path();
        std::filesystem::current_path(_folder);
        Handover(TIME_LIMIT, 60s, test.gameFolder).StopAll();
        std::filesystem::current_path(before);
        EXPECT_EQ(StoppedByName(), test.stopped) << Commands();
    }
}

// However many timers of other names the service manager lists, the start asks about them in one call.
TEST_F(ReminderHandoverTest, TimersOfOtherNamesAreAskedAboutInOneCall)
{
    const std::string ours = (_folder / "data").string();
    for (int listed : { 500, 60'000 }) {
        SCOPED_TRACE(std::to_string(listed) + " timers listed");
        std::filesystem::remove(_folder / "commands.log");
        // Only the commands of one call are logged: the listing is long.
        WriteCommand("systemctl",
            "case \"$2\" in\n"
            "list-units) seq 0 "
                + std::to_string(listed - 1)
                + " | sed 's/.*/zofzof-reminder-0badf00d-&.timer loaded active waiting a timer/' ;;\n"
                  "show) shift 3\n"
                  "for unit; do\n"
                  "folder=/elsewhere; [ \"$unit\" = zofzof-reminder-0badf00d-7.service ] && folder='"
                + ours
                + "'\n"
                  "echo \"ExecStart={ path=/opt/zofzof/zofzof ; argv[]=/opt/zofzof/zofzof --data-dir $folder --show-reminder 7 ; "
                  "ignore_errors=no ; start_time=[n/a] ; stop_time=[n/a] ; pid=0 ; code=(null) ; status=0/0 }\"\n"
                  "echo \"Id=$unit\"; echo\n"
                  "done ;;\n"
                  "esac\n"
                  "exit 0");
        // Time enough for a long listing on a busy machine: what is counted here is calls.
        Handover(60s, 60s).StopAll();
        std::istringstream lines(Commands());
        int shows = 0;
        for (std::string line; std::getline(lines, line);)
            shows += line.starts_with("systemctl --user show ") ? 1 : 0;
        EXPECT_EQ(shows, 1);
        EXPECT_EQ(StoppedByName(), std::vector<std::string> { "zofzof-reminder-0badf00d-7.timer" });
    }
}

// The start's stop of every timer has one time limit in all: a manager that takes long to answer
// about the timers of other names is left before the start has waited each call's limit.
TEST_F(ReminderHandoverTest, StoppingEveryTimerEndsWhenItsTimeIsSpent)
{
    WriteCommand("systemctl",
        "case \"$2\" in\n"
        "list-units) echo 'zofzof-reminder-0badf00d-1.timer loaded active waiting a timer' ;;\n"
        "show) sleep 30\n"
        "echo 'ExecStart={ path=/opt/zofzof/zofzof ; argv[]=/opt/zofzof/zofzof --data-dir "
            + (_folder / "data").string()
            + " --show-reminder 1 ; ignore_errors=no ; start_time=[n/a] ; stop_time=[n/a] ; pid=0 ; code=(null) ; status=0/0 }'\n"
              "echo Id=zofzof-reminder-0badf00d-1.service ;;\n"
              "esac\n"
              "exit 0");
    // Each call may take longer than the manager does here; all of them together may not.
    Handover(120s, TIME_LIMIT).StopAll();
    const std::string unit = Handover().UnitName(1);
    EXPECT_NE(Commands().find("systemctl --user stop " + unit.substr(0, unit.size() - 1) + "*.timer"), std::string::npos)
        << "this folder's own timers are stopped first";
    EXPECT_TRUE(StoppedByName().empty()) << "the answer that came after the time limit was acted on";
}

// The service manager expands "${NAME}" in a command's words and reads "$$" as "$": a folder named
// with them is escaped so that the command names that folder, not one the expansion makes up. The
// program is not: systemd-run looks it up as written, and would find none under an escaped name.
TEST_F(ReminderHandoverTest, ADollarSignInTheDataFolderOrTheProgramsPathReachesTheTimersCommandAsWritten)
{
    const std::filesystem::path folder = _folder / "cost ${HOME} $$";
    std::filesystem::create_directories(folder);
    const ReminderHandover handover(
        folder, "/opt/zof$zof/zofzof", { (_folder / "systemd-run").string(), (_folder / "systemctl").string(), TIME_LIMIT });
    ASSERT_TRUE(handover.Arm(1, 1'800'000'060));
    EXPECT_NE(Commands().find(" -- /opt/zof$zof/zofzof --data-dir " + (_folder / "cost $${HOME} $$$$").string() + " --show-reminder 1\n"),
        std::string::npos)
        << Commands();
}

TEST_F(ReminderHandoverTest, WithoutAServiceManagerTheRemindersWaitForTheNextStart)
{
    ManagerRuns(false);
    RecordingNotifier* shown = nullptr;
    CloseWith({ { .id = 1, .delay = 60s, .title = "Hungry" } });
    EXPECT_EQ(Commands().find("systemd-run"), std::string::npos);
    TestRun::Current().clock().Advance(2h);
    auto next = Start(shown);
    ASSERT_EQ(next->Pending().size(), 1u);
    EXPECT_FALSE(next->Pending()[0].handedOver);
    next->TakeBack();
    next->ShowDue();
    ASSERT_EQ(shown->shown.size(), 1u);
    EXPECT_EQ(shown->shown[0].title, "Hungry");
}

TEST_F(ReminderHandoverTest, ReschedulingOrCancellingStopsTheTimersHandedOver)
{
    RecordingNotifier* shown = nullptr;
    const std::string unit = Handover().UnitName(1);
    CloseWith({ { .id = 1, .delay = 60s, .title = "Hungry" } });
    std::filesystem::remove(_folder / "commands.log");
    auto next = Start(shown);
    next->Schedule({ .id = 1, .delay = 2h, .title = "Hungry again" });
    EXPECT_NE(Commands().find("systemctl --user stop " + unit + ".timer"), std::string::npos) << Commands();
    next->HandOver();
    std::filesystem::remove(_folder / "commands.log");
    Start(shown)->CancelAll();
    EXPECT_NE(Commands().find("systemctl --user stop " + unit.substr(0, unit.size() - 1) + "*.timer"), std::string::npos) << Commands();
    EXPECT_TRUE(Start(shown)->Pending().empty());
}

// A manager that hangs holds the close for about one time limit however many reminders there are,
// and what it did not take waits in the file for the next start, as after a failed call.
TEST_F(ReminderHandoverTest, AServiceManagerThatHangsDoesNotHoldTheCloseAndTheRemindersWait)
{
    struct Case {
        const char* hangs;
        const char* systemctl; // the fake's tail
        const char* systemdRun;
    };
    const Case cases[] = {
        { "systemctl show-environment", "[ \"$2\" = show-environment ] && exec sleep 30; exit 0", "exit 0" },
        { "systemctl stop", "[ \"$2\" = stop ] && exec sleep 30; exit 0", "exit 0" },
        { "systemd-run", "exit 0", "sleep 30" },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.hangs);
        std::filesystem::remove(_folder / "notifications.json");
        TestRun::Current().clock().Set(Instant { 1'800'000'000s });
        WriteCommand("systemctl", test.systemctl);
        WriteCommand("systemd-run", test.systemdRun);
        RecordingNotifier* shown = nullptr;
        const auto before = std::chrono::steady_clock::now();
        {
            auto game = Start(shown);
            for (int id = 1; id <= 4; ++id)
                game->Schedule({ .id = id, .delay = id * 1h, .title = "Reminder" });
            game->HandOver();
        }
        const auto took = std::chrono::steady_clock::now() - before;
        // Far below the 30 s a call that hangs would hold, so that a busy machine's slow starts of the
        // fake commands do not count.
        EXPECT_LT(took, std::chrono::seconds(10)) << "the close waited on a call that hangs";
        auto next = Start(shown);
        ASSERT_EQ(next->Pending().size(), 4u);
        for (const auto& entry : next->Pending())
            EXPECT_FALSE(entry.handedOver) << entry.id;
        WriteCommand("systemctl", "exit 0");
        WriteCommand("systemd-run", "exit 0");
        TestRun::Current().clock().Advance(1h);
        next->TakeBack();
        next->ShowDue();
        ASSERT_EQ(shown->shown.size(), 1u) << "the game shows what waited";
    }
}
