#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The programs that reach the user's service manager; tests put recording fakes in their place.
struct ServiceManagerCommands {
    std::string systemdRun = "systemd-run";
    std::string systemctl = "systemctl";
    // How long one call may take; the game's close waits on them.
    std::chrono::milliseconds timeLimit = std::chrono::seconds(3);
    // How long StopAll may take in all, however many timers the manager lists; the start waits on it.
    std::chrono::milliseconds stopAllTimeLimit = std::chrono::seconds(3);

    // The real ones, or the ones ZOFZOF_SYSTEMD_RUN and ZOFZOF_SYSTEMCTL name.
    static ServiceManagerCommands FromEnvironment();
};

// Hands reminders to the user's service manager as transient timers, so they show while the game
// is closed. Each timer runs `program --data-dir FOLDER --show-reminder ID` (FOLDER as the kernel
// resolves it, see ResolvedFolder), which shows the reminder and drops it from the schedule. The
// timers of one data folder share a name prefix made from that path, so every spelling of the folder
// names the same timers. Once a call has run out of time, the calls after it are not made (they fail
// at once) until Available() finds the manager answering again, so a hung manager holds the game for
// one time limit, not one per call.
class ReminderHandover {
public:
    ReminderHandover(std::filesystem::path dataFolder, std::string program, ServiceManagerCommands commands);

    // Whether a user service manager answers.
    bool Available() const;
    // Starts a timer for reminder `id` at the given time, replacing one of the same id.
    bool Arm(int id, std::int64_t fireAtUnixSeconds) const;
    // Stops the timer of reminder `id`.
    void Stop(int id) const;
    // Stops every timer of this data folder, also those an earlier build named after another spelling
    // of it (found by the folder their command names, asked for all of them at once), within
    // stopAllTimeLimit: what is left then stays armed.
    void StopAll() const;

    std::string UnitName(int id) const;

private:
    std::filesystem::path _dataFolder;
    std::string _program;
    ServiceManagerCommands _commands;
    std::string _prefix;
    mutable bool _unanswered = false;

    // When a series of calls must be done by; none: each call has its own time limit only.
    using Deadline = std::optional<std::chrono::steady_clock::time_point>;

    // Runs a service manager command (keeping its output when one is given), unless one has run out of
    // time or the deadline has passed; the call is cut short at the deadline.
    int Call(const std::vector<std::string>& argv, std::string* output, Deadline deadline) const;
    int Run(const std::vector<std::string>& argv, Deadline deadline = std::nullopt) const;
    int Read(const std::vector<std::string>& argv, std::string& output, Deadline deadline) const;
    std::vector<std::string> TimersOfThisFolderUnderOtherNames(Deadline deadline) const;
};

} // namespace engine
