#include "engine/platform/ReminderHandover.h"

#include "engine/core/Log.h"
#include "engine/platform/ChildProcess.h"
#include "engine/platform/ResolvedFolder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>

namespace engine {

namespace {

// FNV-1a: the same name for the same folder in every build, unlike std::hash.
std::uint32_t StableHash(const std::string& text)
{
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

constexpr const char* UNIT_PREFIX = "zofzof-reminder-";
constexpr const char* DATA_FOLDER_OPTION = "--data-dir";
constexpr const char* SHOW_REMINDER_OPTION = "--show-reminder";
// The most timers of other names a start asks about: more than the folders a player uses, few enough
// that one call's words and answer stay small.
constexpr std::size_t OTHER_TIMERS_ASKED_ABOUT = 1000;

// The service manager expands "${NAME}" in a command's words and reads "$$" as "$": a word that holds
// a "$" reaches the program as written only so escaped.
std::string ForTheServiceManager(const std::string& word)
{
    std::string escaped;
    for (char c : word) {
        escaped += c;
        if (c == '$')
            escaped += '$';
    }
    return escaped;
}

// A word as the service manager stores it, back as it was given: "$$" is "$".
std::string AsGiven(const std::string& stored)
{
    std::string word;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        word += stored[i];
        if (stored[i] == '$' && i + 1 < stored.size() && stored[i + 1] == '$')
            ++i;
    }
    return word;
}

// The data folder named by a command as `systemctl show` prints ExecStart
// ("{ path=… ; argv[]=PROGRAM --data-dir FOLDER --show-reminder ID ; ignore_errors=… ; … }", the words
// joined by spaces as stored); nothing when it names none. A folder may hold " ; " and the options'
// words, so each end is found where only the manager's own text can be: the words end before the last
// " ; ignore_errors=", the folder before the last " --show-reminder " (the id after it is a number).
std::optional<std::filesystem::path> CommandDataFolder(const std::string& execStart)
{
    const std::string argvField = " ; argv[]=";
    const std::string endField = " ; ignore_errors=";
    const std::size_t argv = execStart.find(argvField);
    const std::size_t end = execStart.rfind(endField);
    if (argv == std::string::npos || end == std::string::npos || end < argv + argvField.size())
        return std::nullopt;
    const std::string words = execStart.substr(argv + argvField.size(), end - argv - argvField.size());
    const std::string folderOption = std::string(" ") + DATA_FOLDER_OPTION + " ";
    const std::string idOption = std::string(" ") + SHOW_REMINDER_OPTION + " ";
    const std::size_t folder = words.find(folderOption);
    const std::size_t id = words.rfind(idOption);
    if (folder == std::string::npos || id == std::string::npos || id < folder + folderOption.size())
        return std::nullopt;
    std::string_view number = std::string_view(words).substr(id + idOption.size());
    if (number.starts_with('-'))
        number.remove_prefix(1);
    if (number.empty() || !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const std::size_t begin = folder + folderOption.size();
    return std::filesystem::path(AsGiven(words.substr(begin, id - begin)));
}

struct ShownUnit {
    std::string id;
    std::string execStart;
};

// `systemctl show`'s answer for several units: a block of "NAME=value" lines each, blank lines between.
std::vector<ShownUnit> ShownUnits(const std::string& shown)
{
    std::vector<ShownUnit> units(1);
    std::istringstream lines(shown);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) {
            if (!units.back().id.empty() || !units.back().execStart.empty())
                units.emplace_back();
        } else if (line.starts_with("Id=")) {
            units.back().id = line.substr(3);
        } else if (line.starts_with("ExecStart=")) {
            units.back().execStart = line.substr(10);
        }
    }
    return units;
}

std::string CalendarTime(std::int64_t unixSeconds)
{
    std::time_t time = static_cast<std::time_t>(unixSeconds);
    std::tm utc {};
    gmtime_r(&time, &utc);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

} // namespace

ServiceManagerCommands ServiceManagerCommands::FromEnvironment()
{
    ServiceManagerCommands commands;
    if (const char* run = std::getenv("ZOFZOF_SYSTEMD_RUN"); run && *run)
        commands.systemdRun = run;
    if (const char* control = std::getenv("ZOFZOF_SYSTEMCTL"); control && *control)
        commands.systemctl = control;
    return commands;
}

ReminderHandover::ReminderHandover(std::filesystem::path dataFolder, std::string program, ServiceManagerCommands commands)
    // The service manager starts a timer's command in a folder of its own, where a relative folder
    // would name another one; the path as written (`data/`, `data/../data` through a symlink) may name
    // another folder than the game opens, or the same one under another unit name.
    : _dataFolder(ResolvedFolder(dataFolder))
    , _program(std::move(program))
    , _commands(std::move(commands))
{
    char hash[16];
    std::snprintf(hash, sizeof hash, "%08x", StableHash(_dataFolder.string()));
    _prefix = std::string(UNIT_PREFIX) + hash + "-";
}

std::string ReminderHandover::UnitName(int id) const { return _prefix + std::to_string(id); }

int ReminderHandover::Call(const std::vector<std::string>& argv, std::string* output, Deadline deadline) const
{
    if (output)
        output->clear();
    if (_unanswered)
        return RUN_TIMED_OUT;
    std::chrono::milliseconds limit = _commands.timeLimit;
    if (deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
        if (left <= std::chrono::milliseconds::zero()) {
            Log::Warning("[Notifications] The time for stopping the reminders' timers ran out; a timer left armed shows nothing");
            return RUN_TIMED_OUT;
        }
        limit = std::min(limit, left);
    }
    const int status = output ? RunAndRead(argv, *output, limit) : RunAndWait(argv, limit);
    if (status == RUN_TIMED_OUT) {
        _unanswered = true;
        Log::Warning("[Notifications] " + argv.front() + " did not answer in time; the service manager is left alone until it answers");
    }
    return status;
}

int ReminderHandover::Run(const std::vector<std::string>& argv, Deadline deadline) const { return Call(argv, nullptr, deadline); }

int ReminderHandover::Read(const std::vector<std::string>& argv, std::string& output, Deadline deadline) const
{
    return Call(argv, &output, deadline);
}

bool ReminderHandover::Available() const
{
    _unanswered = false;
    return Run({ _commands.systemctl, "--user", "show-environment" }) == 0;
}

bool ReminderHandover::Arm(int id, std::int64_t fireAtUnixSeconds) const
{
    const std::string unit = UnitName(id);
    // A timer of the same name from an earlier close would make the new one fail to start.
    Stop(id);
    // The program goes as written: systemd-run looks it up by that name, before the manager expands anything.
    const int status = Run({ _commands.systemdRun, "--user", "--quiet", "--collect", "--unit=" + unit,
        "--on-calendar=" + CalendarTime(fireAtUnixSeconds), "--timer-property=AccuracySec=1s", "--", _program, DATA_FOLDER_OPTION,
        ForTheServiceManager(_dataFolder.string()), SHOW_REMINDER_OPTION, std::to_string(id) });
    if (status != 0)
        Log::Warning("[Notifications] The service manager took no timer for reminder " + std::to_string(id));
    return status == 0;
}

void ReminderHandover::Stop(int id) const { Run({ _commands.systemctl, "--user", "stop", UnitName(id) + ".timer" }); }

void ReminderHandover::StopAll() const
{
    // However many timers the manager lists, the start waits on it for one time limit in all.
    const Deadline deadline = std::chrono::steady_clock::now() + _commands.stopAllTimeLimit;
    Run({ _commands.systemctl, "--user", "stop", _prefix + "*.timer" }, deadline);
    std::vector<std::string> others = TimersOfThisFolderUnderOtherNames(deadline);
    if (others.empty())
        return;
    others.insert(others.begin(), { _commands.systemctl, "--user", "stop" });
    Run(others, deadline);
}

std::vector<std::string> ReminderHandover::TimersOfThisFolderUnderOtherNames(Deadline deadline) const
{
    // An earlier build named the timers after the folder as it was typed: `data/`, or a symlink, gave
    // other names than the folder's own. Their commands still say which folder they are for.
    std::string listed;
    if (Read({ _commands.systemctl, "--user", "list-units", "--all", "--plain", "--no-legend", "--no-pager",
                 std::string(UNIT_PREFIX) + "*.timer" },
            listed, deadline)
        != 0)
        return {};
    const std::string suffix = ".timer";
    std::set<std::string> asked;
    std::vector<std::string> show { _commands.systemctl, "--user", "show", "--property=Id,ExecStart" };
    std::istringstream lines(listed);
    for (std::string line; std::getline(lines, line);) {
        // A line is the unit's name, its states and its description (which may be its command).
        std::string timer;
        std::istringstream(line) >> timer;
        if (!timer.starts_with(UNIT_PREFIX) || timer.starts_with(_prefix) || !timer.ends_with(suffix))
            continue;
        const std::string service = timer.substr(0, timer.size() - suffix.size()) + ".service";
        if (asked.contains(service))
            continue;
        if (asked.size() == OTHER_TIMERS_ASKED_ABOUT) {
            Log::Warning("[Notifications] The service manager lists more than " + std::to_string(OTHER_TIMERS_ASKED_ABOUT)
                + " reminder timers of other names; the start looks at the first of them only");
            break;
        }
        asked.insert(service);
        show.push_back(service);
    }
    if (asked.empty())
        return {};
    // One question for all of them, so that the start does not wait on one call each.
    std::string shown;
    if (Read(show, shown, deadline) != 0)
        return {};
    std::vector<std::string> found;
    for (const ShownUnit& unit : ShownUnits(shown)) {
        if (!asked.contains(unit.id))
            continue;
        const std::optional<std::filesystem::path> folder = CommandDataFolder(unit.execStart);
        // A relative folder was read from the service manager's own folder, which is not known here.
        if (!folder || !folder->is_absolute() || ResolvedFolder(*folder) != _dataFolder)
            continue;
        const std::string timer = unit.id.substr(0, unit.id.size() - std::string(".service").size()) + suffix;
        if (std::find(found.begin(), found.end(), timer) == found.end())
            found.push_back(timer);
    }
    return found;
}

} // namespace engine
