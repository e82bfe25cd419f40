#pragma once

#include "engine/core/WallClock.h"
#include "engine/render/Image.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Plays a script with the game program (`zofzof --headless --script`) in a fresh folder of its own.
// The folder is the program's working folder, so a script's relative dump and screenshot paths land
// in it; it holds the data folder (data/, unless another run's is continued) and what the program
// logged (output.log). The folder goes with the run object, unless ZOFZOF_KEEP_SCRIPT_RUNS=1.
//
//   ScriptRun run = ScriptRun::Play("first-day.script");
//   ASSERT_EQ(run.ExitCode(), 0) << run.Output();
//   nlohmann::json save = run.Json("save.json");
class ScriptRun {
public:
    struct Options {
        // Continue the save and settings of an earlier run (its DataFolder()).
        std::optional<std::filesystem::path> dataFolder;
        std::string size = "320x180";
        std::vector<std::string> arguments; // more program arguments
        // Environment variables set for the program ("LANG=fr_FR.UTF-8"); they replace the test's own.
        std::vector<std::string> environment;
        // The consent question answered before the game starts ("refuse"), so the popup does not
        // stand over what a script plays; empty: the game asks as on a first launch.
        std::string consent = "refuse";
        // Every message on the terminal (--verbose), as the tests read them; false: the terminal as a
        // player's run shows it, warnings and errors only.
        bool verbose = true;
        // Plays the launch road (splash, consent, intro or title) as a player's run does; false: the
        // run starts at the devices (--skip-launch), as the scripts of the devices expect.
        bool launch = false;
        // Killed after this (exit code -1). Every script ends after a bounded number of frames, so
        // the limit only stops a program that froze; it is far above a script's run on a slow or
        // crowded machine (CI's machines have run the suite six times slower than a workstation).
        std::chrono::seconds limit { 900 };
        // Sends the program this signal (0: none) once its output holds `signalOnOutput`; for the
        // tests of the crash report.
        int signal = 0;
        std::string signalOnOutput;
        // Runs `action` on the test's thread, while the program plays on, once its output holds
        // `actionOnOutput` (a script step's line, say); for what must happen outside the game at one
        // point of a script, as a stand-in letting a held reply go.
        std::string actionOnOutput;
        std::function<void()> action;
        // Stops the program (SIGSTOP) for `stall` once its output holds `stallOnOutput`, then lets it
        // go on: a machine too busy to run it, one very long frame on the wall clock.
        // On the same output as the action, the program is stopped before the action runs and held
        // for `stall` once it is done.
        std::string stallOnOutput;
        std::chrono::milliseconds stall { 0 };
    };

    // `script`: a file in tests/app/scripts, or a path.
    static ScriptRun Play(const std::filesystem::path& script, const Options& options);
    static ScriptRun Play(const std::filesystem::path& script) { return Play(script, Options {}); }
    // A script given as text, written into the run's folder as play.script.
    static ScriptRun PlayText(std::string_view text, const Options& options);
    static ScriptRun PlayText(std::string_view text) { return PlayText(text, Options {}); }

    ScriptRun(ScriptRun&& other) noexcept;
    ScriptRun& operator=(ScriptRun&&) = delete;
    ~ScriptRun();

    // The program's exit status: 0 played through, 1 a step failed, 2 a bad script or option; -1
    // killed at the time limit; 128 + the signal when a signal ended it. Either of the last two adds
    // a report to Output(): the signal or the limit, the step the program was on and, after a crash,
    // the program's backtrace with source lines.
    int ExitCode() const { return _exitCode; }
    // The signal that ended the program, 0 when it exited (or was stopped at the time limit).
    int Signal() const { return _signal; }
    bool TimedOut() const { return _timedOut; }
    const std::filesystem::path& Folder() const { return _folder; }
    const std::filesystem::path& DataFolder() const { return _dataFolder; }
    // Everything the program wrote to its output and error streams.
    std::string Output() const;

    // A JSON file the script wrote (relative to the folder); null, with a test failure, when it is
    // missing or unreadable.
    nlohmann::json Json(const std::filesystem::path& file) const;
    // A PNG the script wrote; nothing, with a test failure, when it is missing or unreadable.
    std::optional<engine::Image> Png(const std::filesystem::path& file) const;
    // Compares a screenshot the script wrote with tests/app/reference/<reference>.png: at most
    // `share` of the pixels may differ by more than 24 in a channel. ZOFZOF_UPDATE_REFERENCES=1 writes
    // the reference instead; the shot is copied to the build's output folder either way.
    void ExpectMatchesReference(const std::filesystem::path& file, const std::string& reference, double share = 0.01) const;

private:
    ScriptRun() = default;
    void Run(const std::filesystem::path& script, const Options& options);

    std::filesystem::path _folder;
    std::filesystem::path _dataFolder;
    int _exitCode = -2;
    int _signal = 0;
    bool _timedOut = false;
};

// The UTC instant of a date as the save keeps it (its binary form).
engine::Instant SavedInstant(std::int64_t binary);

// Changes the player's save that a data folder (a run's DataFolder()) keeps, as more sessions of play
// would have; a test failure when the save cannot be opened or written.
void EditSave(const std::filesystem::path& dataFolder, const std::function<void(nlohmann::json&)>& edit);

// A value inside a JSON dump by a '/'-path of keys and list indices ("_currentDevicesData/_devices/0");
// null when the path does not lead anywhere.
const nlohmann::json& JsonAt(const nlohmann::json& root, std::string_view path);
