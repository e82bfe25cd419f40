#include "engine/platform/ReminderHandover.h"

#include "engine/core/Log.h"
#include "engine/platform/ChildProcess.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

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
    // The service manager starts a timer's command in a folder of its own: a relative folder would
    // name another one there.
    : _dataFolder(std::filesystem::absolute(dataFolder).lexically_normal())
    , _program(std::move(program))
    , _commands(std::move(commands))
{
    char hash[16];
    std::snprintf(hash, sizeof hash, "%08x", StableHash(_dataFolder.string()));
    _prefix = std::string("zofzof-reminder-") + hash + "-";
}

std::string ReminderHandover::UnitName(int id) const { return _prefix + std::to_string(id); }

int ReminderHandover::Run(const std::vector<std::string>& argv) const
{
    if (_unanswered)
        return RUN_TIMED_OUT;
    const int status = RunAndWait(argv, _commands.timeLimit);
    if (status == RUN_TIMED_OUT) {
        _unanswered = true;
        Log::Warning("[Notifications] " + argv.front() + " did not answer in time; the service manager is left alone until it answers");
    }
    return status;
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
    const int status = Run(
        { _commands.systemdRun, "--user", "--quiet", "--collect", "--unit=" + unit, "--on-calendar=" + CalendarTime(fireAtUnixSeconds),
            "--timer-property=AccuracySec=1s", "--", _program, "--data-dir", _dataFolder.string(), "--show-reminder", std::to_string(id) });
    if (status != 0)
        Log::Warning("[Notifications] The service manager took no timer for reminder " + std::to_string(id));
    return status == 0;
}

void ReminderHandover::Stop(int id) const { Run({ _commands.systemctl, "--user", "stop", UnitName(id) + ".timer" }); }

void ReminderHandover::StopAll() const { Run({ _commands.systemctl, "--user", "stop", _prefix + "*.timer" }); }

} // namespace engine
