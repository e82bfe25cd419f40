/*
 * Plays a script through the real program in a process of its own and keeps what it left behind
 * for the tests to check. Play and PlayText make a fresh folder and hand the script to Run, which
 * builds the arguments, has Spawn start and watch the process, and turns its ending into an exit
 * code. The log, saves and pictures stay in that folder until the ScriptRun is destroyed, so
 * Output, Json and Png must be called before then. EditSave changes a stored save between runs,
 * and JsonAt reads values out of a dumped one.
 */
#include "tests/app/ScriptRun.h"

#include "data/save/DateTime.h"
#include "data/save/PlayerData.h"
#include "engine/platform/SqlitePreferences.h"
#include "engine/render/PngCodec.h"
#include "tests/support/TerminalSpawn.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <regex>
#include <spawn.h>
#include <sstream>
#include <string_view>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

// Only the exact value "1" keeps the folders; "0", "true" or an empty value do not.
bool KeepRuns()
{
    const char* keep = std::getenv("ZOFZOF_KEEP_SCRIPT_RUNS");
    return keep && std::string(keep) == "1";
}

// create_directory returns false when the folder is already there, so a number another test
// process has drawn leads to a new draw instead of a shared folder. Any other error throws, which
// ends the loop.
std::filesystem::path FreshFolder()
{
    std::random_device random;
    for (;;) {
        auto folder = std::filesystem::temp_directory_path() / ("zofzof-script-" + std::to_string(random()));
        if (std::filesystem::create_directory(folder))
            return folder;
    }
}

// A file that is missing or cannot be opened reads as empty text. Spawn and Output rely on this
// when there is no log yet.
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

struct Ending {
    int status = 0; // waitpid's
    // To be looked at before status, which then tells of the kill at the time limit and not of the
    // program's own end.
    bool timedOut = false;
    // When false, there was no process and status means nothing.
    bool spawned = true;
    std::chrono::steady_clock::duration ran {};
};

// Runs the program in `folder` with its output in `log`, killed at the time limit.
Ending Spawn(std::vector<std::string> arguments, const std::filesystem::path& folder, const std::filesystem::path& log,
    const ScriptRun::Options& options)
{
    const std::vector<std::string>& environment = options.environment;
    // The variables a test sets go in first; inherited ones follow unless a test has set the same
    // name, so no name is passed twice with different values.
    std::vector<std::string> variables = environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view existing(*entry);
        const std::string_view name = existing.substr(0, existing.find('='));
        // Whole names are compared, up to the "=": setting "TZ=UTC" drops an inherited
        // "TZ=Asia/Tokyo" but leaves "TZDIR=..." alone.
        const bool replaced = std::any_of(
            environment.begin(), environment.end(), [&](const std::string& set) { return set.substr(0, set.find('=')) == name; });
        if (!replaced)
            variables.emplace_back(existing);
    }
    // Two rasterizer threads (llvmpipe starts one a core otherwise): a 320x180 frame gains nothing
    // from more, and the suite runs many programs at once. The pictures are the same either way.
    const bool threadsSet = std::any_of(
        variables.begin(), variables.end(), [](const std::string& variable) { return variable.starts_with("LP_NUM_THREADS="); });
    if (!threadsSet)
        variables.emplace_back("LP_NUM_THREADS=2");
    // The pointers lead into the strings of variables, so they are collected only once that list
    // is complete: adding to it later could move the strings and leave the pointers dangling. The
    // same holds for arguments and argv below.
    std::vector<char*> envp;
    for (auto& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    arguments.insert(arguments.begin(), ZOFZOF_PROGRAM);
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries these actions out in the order they are added. Changing the folder in the
    // child makes the script's relative paths, such as shots/egg.png, land in the run's folder,
    // and leaves the test process where it is.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the opening of the log, or errors would go to the test's own output. Both
    // streams then share one file position, so neither writes over the other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const TerminalSpawnAttributes attributes;
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, attributes.get(), argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    Ending ending;
    if (spawned != 0) {
        ending.spawned = false;
        return ending;
    }
    const auto started = std::chrono::steady_clock::now();
    const auto deadline = started + options.limit;
    // Each flag starts as done when the test did not ask for that event, and each event happens at
    // most once.
    bool signalled = options.signal == 0;
    bool acted = !options.action;
    bool stalled = options.stall.count() <= 0;
    // With WNOHANG a result of 0 means the child is still running. Once it has ended, this call
    // collects it and fills in status, and the loop stops, so no signal goes to a process id that
    // may have been given to another process.
    while (waitpid(child, &ending.status, WNOHANG) == 0) {
        const auto now = std::chrono::steady_clock::now();
        // The log is read again in full on each round, but only while an event is still waiting
        // for its text.
        if (!signalled || !acted || !stalled) {
            const std::string output = ReadText(log);
            const bool stall = !stalled && output.find(options.stallOnOutput) != std::string::npos;
            // A stall on the action's output stops the program first, so that it does not play on
            // while a busy machine is slow to carry the action out.
            if (stall)
                kill(child, SIGSTOP);
            if (!acted && output.find(options.actionOnOutput) != std::string::npos) {
                options.action();
                acted = true;
            }
            if (stall) {
                // The program stays stopped for this long while the clock of the time limit runs
                // on, so a long stall uses up the limit.
                std::this_thread::sleep_for(options.stall);
                kill(child, SIGCONT);
                stalled = true;
            }
            // Comes after SIGCONT, so when a stall and a signal wait for the same text, the
            // program is running again when it gets the signal.
            if (!signalled && output.find(options.signalOnOutput) != std::string::npos) {
                kill(child, options.signal);
                signalled = true;
            }
        }
        if (now > deadline) {
            kill(child, SIGKILL);
            // Waits without WNOHANG: SIGKILL cannot be caught, and collecting the child keeps it
            // from staying behind as a zombie.
            waitpid(child, &ending.status, 0);
            ending.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ending.ran = std::chrono::steady_clock::now() - started;
    return ending;
}

// The last script step the program logged ("first-day.script:23: wait 4s"); empty before the first.
std::string LastStep(const std::string& output)
{
    static const std::regex step(R"(\[Script\] (\S+:\d+: [^\n]*))");
    std::string last;
    // Each match replaces the one before, so the last step logged is left. The group leaves out
    // the "[Script] " prefix.
    for (auto match = std::sregex_iterator(output.begin(), output.end(), step); match != std::sregex_iterator(); ++match)
        last = (*match)[1];
    return last;
}

// The program's own frames of a backtrace ("zofzof(+0x1a2b)[0x...]") as function and source line,
// read by addr2line from the program's debug information.
std::string SourceLines(const std::string& output)
{
    // Captures the offset of a frame that has no function name: "(+0x1a2b)[0x55d0]" gives 0x1a2b.
    // A frame written as "(main+0x10)" does not match.
    static const std::regex frame(R"(\(\+(0x[0-9a-f]+)\) ?\[0x[0-9a-f]+\])");
    const std::string program = std::filesystem::path(ZOFZOF_PROGRAM).filename().string();
    std::string command = "addr2line -C -f -p -i -e '" + std::string(ZOFZOF_PROGRAM) + "'";
    bool any = false;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        // Frames of libraries are left out by the program's name: their offsets count from another
        // file and would give wrong lines here.
        if (line.find(program + "(+") != std::string::npos && std::regex_search(line, match, frame)) {
            command += " " + match[1].str();
            any = true;
        }
    }
    // Given no addresses, addr2line reads them from standard input and would wait there.
    if (!any)
        return {};
    std::string text;
    // If addr2line is not installed, the shell's complaint is hidden and the text stays empty, so
    // the report just goes without source lines.
    if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, read);
        pclose(pipe);
    }
    return text;
}

} // namespace

// A path that exists from the current folder is used as it is; any other relative name is looked
// up among the test scripts. It is made absolute because the program runs in another folder, where
// a relative path would no longer lead to the script.
ScriptRun ScriptRun::Play(const std::filesystem::path& script, const Options& options)
{
    ScriptRun run;
    run._folder = FreshFolder();
    const std::filesystem::path file = script.is_absolute() || std::filesystem::exists(script)
        ? std::filesystem::absolute(script)
        : std::filesystem::path(APP_TEST_SCRIPTS) / script;
    run.Run(file, options);
    return run;
}

ScriptRun ScriptRun::PlayText(std::string_view text, const Options& options)
{
    ScriptRun run;
    run._folder = FreshFolder();
    const std::filesystem::path file = run._folder / "play.script";
    // The unnamed stream is closed at the end of this statement, so the whole text is in the file
    // before the program starts.
    std::ofstream(file, std::ios::binary) << text;
    run.Run(file, options);
    return run;
}

// Sets the exit code tests check: the program's own when it exited, -1 at the time limit, -2 when
// it could not be started, and 128 plus the signal's number when a signal ended it.
void ScriptRun::Run(const std::filesystem::path& script, const Options& options)
{
    // A folder passed in lets a run go on from the save of an earlier one. It belongs to the
    // caller, who has to keep it until this run is over; only the default one lies in the run's
    // own folder.
    _dataFolder = options.dataFolder ? *options.dataFolder : _folder / "data";
    std::filesystem::create_directories(_dataFolder);
    std::vector<std::string> arguments { "--headless", "--size", options.size, "--data-dir", _dataFolder.string(), "--script",
        script.string() };
    // Verbose: the tests read every message the program logs, as a terminal shows it.
    if (options.verbose)
        arguments.push_back("--verbose");
    if (!options.launch)
        arguments.push_back("--skip-launch");
    if (!options.consent.empty()) {
        arguments.push_back("--consent");
        arguments.push_back(options.consent);
    }
    arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
    const Ending ending = Spawn(arguments, _folder, _folder / "output.log", options);
    if (!ending.spawned) {
        _exitCode = -2;
        return;
    }
    // The time limit counts even if the program managed to exit just before the kill reached it.
    if (WIFEXITED(ending.status) && !ending.timedOut) {
        _exitCode = WEXITSTATUS(ending.status);
        return;
    }
    // Killed: say by what, when, and on which step, after what the program wrote.
    const std::string output = Output();
    const std::string step = LastStep(output);
    const auto seconds = std::chrono::duration_cast<std::chrono::milliseconds>(ending.ran).count() / 1000.0;
    std::ostringstream report;
    report << "\n[ScriptRun] ";
    if (ending.timedOut) {
        _timedOut = true;
        _exitCode = -1;
        report << "Stopped at the time limit of " << options.limit.count() << " s";
    } else {
        _signal = WIFSIGNALED(ending.status) ? WTERMSIG(ending.status) : 0;
        // The shell's convention: signal 11 gives 139.
        _exitCode = 128 + _signal;
        // sigabbrev_np returns null for a number it does not know, hence the "?".
        report << "The program died of signal " << _signal << " (" << (sigabbrev_np(_signal) ? sigabbrev_np(_signal) : "?") << ", "
               << strsignal(_signal) << ") after " << seconds << " s";
        if (WCOREDUMP(ending.status))
            report << ", leaving a core";
    }
    report << (step.empty() ? std::string(", before the first step") : ", on the step " + step) << "\n";
    if (const std::string lines = SourceLines(output); !lines.empty())
        report << "[ScriptRun] The program's frames of its backtrace:\n" << lines;
    // Appended to the log, so that Output, and with it the failure messages of the tests, ends
    // with the reason.
    std::ofstream(_folder / "output.log", std::ios::binary | std::ios::app) << report.str();
}

ScriptRun::ScriptRun(ScriptRun&& other) noexcept
    : _folder(std::move(other._folder))
    , _dataFolder(std::move(other._dataFolder))
    , _exitCode(other._exitCode)
    , _signal(other._signal)
    , _timedOut(other._timedOut)
{
    // A moved-from path may still hold its old value. Emptied, it tells the other object's
    // destructor that the folder is no longer its own; otherwise that would delete the files this
    // run still needs.
    other._folder.clear();
}

ScriptRun::~ScriptRun()
{
    if (_folder.empty())
        return;
    if (KeepRuns()) {
        std::printf("script run kept in %s\n", _folder.c_str());
        return;
    }
    // The overload with an error code does not throw on a file system error, which in a destructor
    // would end the whole test program.
    std::error_code error;
    std::filesystem::remove_all(_folder, error);
}

std::string ScriptRun::Output() const { return ReadText(_folder / "output.log"); }

// A missing or broken file fails the test and gives a null JSON value. The test goes on, and
// JsonAt on that value finds nothing but null.
nlohmann::json ScriptRun::Json(const std::filesystem::path& file) const
{
    const auto path = _folder / file;
    if (!std::filesystem::exists(path)) {
        ADD_FAILURE() << "the script wrote no " << file << "; the program said:\n" << Output();
        return nullptr;
    }
    try {
        return nlohmann::json::parse(ReadText(path));
    } catch (const nlohmann::json::exception& error) {
        ADD_FAILURE() << file << " is not JSON: " << error.what();
        return nullptr;
    }
}

std::optional<engine::Image> ScriptRun::Png(const std::filesystem::path& file) const
{
    const auto path = _folder / file;
    const std::string bytes = ReadText(path);
    auto image = engine::PngCodec::Decode(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    if (!image)
        ADD_FAILURE() << "no readable PNG " << file << "; the program said:\n" << Output();
    return image;
}

// Compares pixel by pixel and lets a share of the pixels differ, so small differences in drawing
// do not fail the test.
void ScriptRun::ExpectMatchesReference(const std::filesystem::path& file, const std::string& reference, double share) const
{
    auto image = Png(file);
    if (!image)
        return;
    std::filesystem::create_directories(APP_TEST_OUTPUT);
    // Copied before anything is compared, so the picture can be looked at when a check below stops
    // the test.
    std::filesystem::copy_file(
        _folder / file, std::filesystem::path(APP_TEST_OUTPUT) / (reference + ".png"), std::filesystem::copy_options::overwrite_existing);
    const auto referencePath = std::filesystem::path(APP_TEST_REFERENCES) / (reference + ".png");
    // In update mode the new picture replaces the reference first; the comparison below then reads
    // it back and finds no difference.
    if (const char* update = std::getenv("ZOFZOF_UPDATE_REFERENCES"); update && std::string(update) == "1")
        std::filesystem::copy_file(_folder / file, referencePath, std::filesystem::copy_options::overwrite_existing);
    const std::string bytes = ReadText(referencePath);
    auto expected = engine::PngCodec::Decode(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    ASSERT_TRUE(expected) << "missing reference " << referencePath;
    // Equal sizes are required before the loop, which uses one index for both pictures.
    ASSERT_EQ(image->width(), expected->width());
    ASSERT_EQ(image->height(), expected->height());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < image->pixels().size(); ++i) {
        const auto& a = image->pixels()[i];
        const auto& b = expected->pixels()[i];
        // A pixel counts once, however many of its channels are off: 100 against 124 is still
        // equal, 100 against 125 is not. Alpha is not compared.
        if (std::abs(a.r - b.r) > 24 || std::abs(a.g - b.g) > 24 || std::abs(a.b - b.b) > 24)
            ++differing;
    }
    // With a share of 0.01, a 320x180 picture of 57,600 pixels may have 576 that differ.
    EXPECT_LE(static_cast<double>(differing), share * static_cast<double>(image->pixels().size()))
        << reference << ": the picture is in " << APP_TEST_OUTPUT;
}

// Changes the save in place in the program's preferences store. The function returns nothing
// because ASSERT_* needs that; a failed check leaves only this function, and the calling test runs
// on.
void EditSave(const std::filesystem::path& dataFolder, const std::function<void(nlohmann::json&)>& edit)
{
    auto store = engine::SqlitePreferences::Open(dataFolder / "preferences.db");
    ASSERT_NE(store, nullptr);
    // With no save stored yet, the edit starts from an empty object.
    nlohmann::json save = nlohmann::json::parse(store->GetString(PlayerData::KEY).value_or("{}"));
    edit(save);
    store->SetString(PlayerData::KEY, save.dump());
    ASSERT_TRUE(store->Save());
}

// Follows keys parted by slashes, as in "_devices/0/creatureData", where 0 picks the first element
// of an array. Whatever is not found gives null instead of an exception. The result refers into
// root, which must outlive it; an empty path gives root itself.
const nlohmann::json& JsonAt(const nlohmann::json& root, std::string_view path)
{
    // Static, so that the reference returned for a missing value stays valid after the call.
    static const nlohmann::json none;
    const nlohmann::json* at = &root;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string key(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        std::size_t index = 0;
        auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
        // A key is an index only in an array and only if all of it is a number: "0x" is not. In an
        // object "0" is looked up as a name.
        if (at->is_array() && error == std::errc() && end == key.data() + key.size()) {
            if (index >= at->size())
                return none;
            at = &(*at)[index];
        } else if (at->is_object() && at->contains(key)) {
            at = &(*at)[key];
        } else {
            return none;
        }
    }
    return *at;
}

engine::Instant SavedInstant(std::int64_t binary)
{
    // The top two bits hold the date's kind; the rest are UTC ticks since 0001-01-01.
    const std::int64_t ticks = binary & ((std::int64_t { 1 } << 62) - 1);
    // Ticks equal to UNIX_EPOCH_TICKS give the epoch of engine::Instant; the subtraction moves the
    // count from the year 1 to that epoch.
    return engine::Instant {} + std::chrono::duration_cast<engine::Instant::duration>(TimeSpan(ticks - DateTime::UNIX_EPOCH_TICKS));
}
