#include "engine/render/Image.h"
#include "engine/render/PngCodec.h"
#include "tests/app/PngFiles.h"
#include "tests/support/TerminalSpawn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

// Where a program runs: its working folder (empty: the test's) and variables set for it besides the
// test's own ("NAME=value", replacing one of the same name).
struct Launch {
    std::filesystem::path workingFolder;
    std::vector<std::string> environment;
};

// Runs the command (a program and its arguments); its exit status, or -1 when it had to be killed.
int RunCommand(std::vector<std::string> command, const Launch& launch, std::chrono::seconds limit = std::chrono::seconds(120))
{
    std::vector<char*> argv;
    for (auto& argument : command)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables = launch.environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string existing(*entry);
        const std::string name = existing.substr(0, existing.find('=') + 1);
        if (std::none_of(variables.begin(), variables.end(), [&](const std::string& set) { return set.starts_with(name); }))
            variables.push_back(existing);
    }
    std::vector<char*> envp;
    for (auto& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!launch.workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, launch.workingFolder.c_str());
    const TerminalSpawnAttributes attributes;
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, attributes.get(), argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -2;
    auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the game program with the arguments; its exit status, or -1 when it had to be killed.
int RunProgram(std::vector<std::string> arguments, const Launch& launch = {})
{
    arguments.insert(arguments.begin(), ZOFZOF_PROGRAM);
    return RunCommand(std::move(arguments), launch);
}

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

void WriteShellScript(const std::filesystem::path& path, const std::string& body)
{
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

} // namespace

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _folder = std::filesystem::temp_directory_path() / ("zofzof-app-" + std::to_string(std::random_device {}()));
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }
    std::filesystem::path _folder;
};

TEST_F(ProgramTest, HelpAndBadArgumentsAnswerWithoutStarting)
{
    EXPECT_EQ(RunProgram({ "--help" }), 0);
    EXPECT_EQ(RunProgram({ "--frames", "many" }), 2);
    EXPECT_EQ(RunProgram({ "--size", "10x" }), 2);
    EXPECT_EQ(RunProgram({ "--no-such-option" }), 2);
    // A folder is no script: refused before the game starts, as a missing file is.
    EXPECT_EQ(RunProgram({ "--headless", "--data-dir", _folder.string(), "--script", _folder.string() }), 2);
    EXPECT_FALSE(std::filesystem::exists(_folder / "preferences.db")) << "the game never started";
}

// An empty --data-dir names no folder: it is refused before anything is written, where the log would
// have gone to the working folder and the save to the default one.
TEST_F(ProgramTest, AnEmptyDataFolderIsRefusedBeforeAnythingIsWritten)
{
    std::filesystem::create_directories(_folder / "working");
    const Launch launch { _folder / "working",
        { "HOME=" + (_folder / "home").string(), "XDG_DATA_HOME=" + (_folder / "home/data").string(),
            "XDG_CACHE_HOME=" + (_folder / "home/cache").string(), "XDG_CONFIG_HOME=" + (_folder / "home/config").string() } };
    const std::vector<std::vector<std::string>> runs { { "--headless", "--frames", "1", "--size", "320x180", "--data-dir", "" },
        { "--data-dir", "", "--show-reminder", "1" } };
    for (const auto& arguments : runs)
        EXPECT_EQ(RunProgram(arguments, launch), 2) << arguments.back();
    EXPECT_TRUE(std::filesystem::is_empty(_folder / "working"));
    EXPECT_FALSE(std::filesystem::exists(_folder / "home"));
}

// Also in a folder whose path is longer than SQLite takes for a file (about 500 bytes).
TEST_F(ProgramTest, TheGameStartsHeadlessAndKeepsItsSaveInTheDataFolder)
{
    std::filesystem::path deep = _folder;
    while (deep.string().size() < 600)
        deep /= std::string(100, 'd');
    for (const std::filesystem::path& folder : { _folder, deep }) {
        SCOPED_TRACE(std::to_string(folder.string().size()) + " bytes");
        ASSERT_EQ(RunProgram({ "--headless", "--frames", "90", "--size", "320x180", "--data-dir", folder.string() }), 0);
        EXPECT_TRUE(std::filesystem::exists(folder / "preferences.db"));
        // The consent service asked is the tests' loopback port, which refuses it: no name is looked up.
        const std::string log = ReadText(folder / "zofzof.log");
        EXPECT_NE(log.find("[GDPR] Playing offline"), std::string::npos) << log;
        EXPECT_EQ(log.find("resolve"), std::string::npos) << log;
    }
}

// Runs the program headless for some frames (with `extra` arguments) and compares the last frame with
// its reference picture.
static void ExpectRunMatchesReference(
    const std::filesystem::path& folder, std::vector<std::string> extra, const std::string& name, int frames)
{
    auto shot = folder / (name + ".png");
    std::vector<std::string> arguments { "--headless", "--seed", "7", "--frames", std::to_string(frames), "--size", "320x180", "--data-dir",
        folder.string(), "--screenshot", shot.string() };
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    ASSERT_EQ(RunProgram(arguments), 0);
    auto image = ReadPng(shot);
    ASSERT_TRUE(image) << "no screenshot at " << shot;
    std::filesystem::create_directories(APP_TEST_OUTPUT);
    std::filesystem::copy_file(
        shot, std::filesystem::path(APP_TEST_OUTPUT) / (name + ".png"), std::filesystem::copy_options::overwrite_existing);

    auto referencePath = std::filesystem::path(APP_TEST_REFERENCES) / (name + ".png");
    if (const char* update = std::getenv("ZOFZOF_UPDATE_REFERENCES"); update && std::string(update) == "1")
        std::filesystem::copy_file(shot, referencePath, std::filesystem::copy_options::overwrite_existing);
    auto reference = ReadPng(referencePath);
    ASSERT_TRUE(reference) << "missing reference " << referencePath;
    ASSERT_EQ(image->width(), reference->width());
    ASSERT_EQ(image->height(), reference->height());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < image->pixels().size(); ++i) {
        const auto& a = image->pixels()[i];
        const auto& b = reference->pixels()[i];
        if (std::abs(a.r - b.r) > 24 || std::abs(a.g - b.g) > 24 || std::abs(a.b - b.b) > 24)
            ++differing;
    }
    EXPECT_LE(differing, image->pixels().size() / 200) << name << ": the picture is in " << APP_TEST_OUTPUT;
}

// Runs a scene headless for some frames and compares the last frame with its reference picture.
static void ExpectSceneMatchesReference(const std::filesystem::path& folder, const std::string& scene, const std::string& name, int frames)
{
    ExpectRunMatchesReference(folder, { "--scene", scene }, name, frames);
}

// The launch road of a new player, from the start scene to the devices: play starts, the camera flies
// from the start view to the first device, which stands there with its skin and shadow. A second
// launch on the same save lands there again.
// The splash, intro and title wait for the player (the launch scripts play them); past them, a new
// player's devices stand ready, and again after a restart.
TEST_F(ProgramTest, PastTheLaunchANewPlayerLandsOnTheDevicesAndAgainAfterARestart)
{
    // Consent answered beforehand: this picture is of the devices, not of the consent popup.
    ExpectRunMatchesReference(_folder, { "--consent", "refuse", "--skip-launch" }, "launch_devices", 150);
    EXPECT_TRUE(std::filesystem::exists(_folder / "preferences.db"));
    ExpectRunMatchesReference(_folder, { "--consent", "refuse", "--skip-launch" }, "launch_devices", 150);
}

TEST_F(ProgramTest, AHeadlessScreenshotShowsTheRendererFixture)
{
    ExpectSceneMatchesReference(_folder, "Scenes/Dev/render_fixture", "render_fixture", 3);
}

// Half a second in: the creature's clip has swapped its frame and lifted it, and the burst is in the air.
TEST_F(ProgramTest, AHeadlessScreenshotShowsAnAnimatedSpriteAndAParticleBurst)
{
    ExpectSceneMatchesReference(_folder, "Scenes/Dev/anim_fixture", "anim_fixture", 16);
}

TEST_F(ProgramTest, AMissingSceneFailsClearly)
{
    EXPECT_NE(RunProgram({ "--headless", "--frames", "1", "--scene", "../../etc/passwd", "--data-dir", _folder.string() }), 0);
}

// A reminder pending when the game closes becomes a timer of the user's service manager, which runs
// the timer's command from a folder of its own: the data folder the command names is absolute, so
// that the reminder shows while the game is closed, also when the game was given a relative folder.
TEST_F(ProgramTest, AReminderHandedOverFromARelativeDataFolderShowsWhileTheGameIsClosed)
{
    // A user service manager that answers and keeps the timer's command, a word a line.
    WriteShellScript(_folder / "systemctl", "exit 0");
    WriteShellScript(
        _folder / "systemd-run", "for word in \"$@\"; do printf '%s\\n' \"$word\"; done > '" + (_folder / "timer.txt").string() + "'");
    std::filesystem::create_directories(_folder / "data");
    const auto tomorrow
        = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count() + 86400;
    std::ofstream(_folder / "data" / "notifications.json")
        << R"([{"id": 7, "fireAt": )" << tomorrow << R"(, "title": "Hungry", "message": "Feed me", "handedOver": false}])";
    // No desktop to show it on: the reminder is shown to nobody, and dropped from the schedule all the same.
    const std::string noDesktop = "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (_folder / "no-bus").string();
    const Launch game { _folder,
        { "ZOFZOF_SYSTEMD_RUN=" + (_folder / "systemd-run").string(), "ZOFZOF_SYSTEMCTL=" + (_folder / "systemctl").string(), noDesktop } };
    ASSERT_EQ(
        RunProgram(
            { "--headless", "--frames", "30", "--size", "320x180", "--consent", "refuse", "--skip-launch", "--data-dir", "data" }, game),
        0);

    std::vector<std::string> words;
    std::istringstream timer(ReadText(_folder / "timer.txt"));
    for (std::string word; std::getline(timer, word);)
        words.push_back(word);
    const auto command = std::find(words.begin(), words.end(), "--");
    ASSERT_NE(command, words.end()) << "no timer was armed";
    const std::vector<std::string> armed(command + 1, words.end());
    const auto dataFolder = std::find(armed.begin(), armed.end(), "--data-dir");
    ASSERT_LT(dataFolder + 1, armed.end());
    EXPECT_EQ(std::filesystem::path(*(dataFolder + 1)), _folder / "data");

    std::filesystem::create_directories(_folder / "elsewhere");
    EXPECT_EQ(RunCommand(armed, { _folder / "elsewhere", { noDesktop } }), 0) << "the timer found no reminder";
    EXPECT_EQ(ReadText(_folder / "data" / "notifications.json").find("Feed me"), std::string::npos) << "shown once, and dropped";
}

namespace {

// A user service manager that keeps its timers as files of `units` (a unit's name holding its
// command, a word a line): systemd-run arms one, refusing a name still taken; systemctl stops them by
// name or pattern, lists them and shows each service asked about (its Id, and its command as
// `systemctl show` prints ExecStart), a block each.
Launch FakeServiceManager(const std::filesystem::path& folder, const std::filesystem::path& units, const std::string& noDesktop)
{
    std::filesystem::create_directories(units);
    const std::string kept = "units='" + units.string() + "'\n";
    WriteShellScript(folder / "systemd-run", kept + R"sh(unit=
for word in "$@"; do case "$word" in --unit=*) unit="${word#--unit=}" ;; esac; done
while [ "$1" != "--" ]; do shift; done
shift
[ -e "$units/$unit" ] && exit 1
for word in "$@"; do printf '%s\n' "$word"; done > "$units/$unit")sh");
    WriteShellScript(folder / "systemctl", kept + R"sh([ "$1" = --user ] || exit 1
shift
case "$1" in
stop)
    shift
    for pattern in "$@"; do
        for file in "$units"/${pattern%.timer}; do [ -e "$file" ] && rm "$file"; done
    done ;;
list-units)
    for file in "$units"/*; do
        [ -e "$file" ] && printf '%s loaded active waiting %s\n' "${file##*/}.timer" "$(paste -sd' ' "$file")"
    done ;;
show)
    shift 2
    for unit; do
        file="$units/${unit%.service}"
        [ -e "$file" ] && printf 'ExecStart={ path=%s ; argv[]=%s ; ignore_errors=no ; start_time=[n/a] ; stop_time=[n/a] ; pid=0 ; code=(null) ; status=0/0 }\n' "$(head -n 1 "$file")" "$(paste -sd' ' "$file")"
        printf 'Id=%s\n\n' "$unit"
    done ;;
esac
exit 0)sh");
    return { folder,
        { "ZOFZOF_SYSTEMD_RUN=" + (folder / "systemd-run").string(), "ZOFZOF_SYSTEMCTL=" + (folder / "systemctl").string(), noDesktop } };
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

// One data folder has one set of timers however it is spelled: a start stops the timers a close armed
// under another spelling of its folder (or an earlier build named after one), so the next close
// leaves one timer for the reminder, and that timer's command names the folder the game wrote in.
TEST_F(ProgramTest, OneDataFolderSpelledAnyWayHasOneSetOfTimers)
{
    struct Case {
        const char* name;
        std::vector<std::string> folders;                          // made first
        std::vector<std::pair<std::string, std::string>> symlinks; // link, target
        std::string closeWith;                                     // empty: no close before the start
        std::string startWith;
        std::string schedule; // the folder the game writes in
        bool armedByAnEarlierBuild = false;
    };
    const std::vector<Case> cases {
        { "a trailing slash, then none", { "data" }, {}, "data/", "data", "data" },
        { "a symlink, then its target", { "store" }, { { "link", "store" } }, "link", "store", "store" },
        // The kernel follows the link before "..": data/../data is store/data, not data (store/inner).
        { "data/../data through a symlink", { "store/inner", "store/data" }, { { "data", "store/inner" } }, "data/../data", "store/data",
            "store/data" },
        { "a timer an earlier build named after my data/", { "my data" }, {}, "", "my data", "my data", true },
    };
    const std::string noDesktop = "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (_folder / "no-bus").string();
    const auto tomorrow
        = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count() + 86400;
    std::filesystem::create_directories(_folder / "elsewhere");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::filesystem::path root = _folder / ("case-" + std::to_string(&test - cases.data()));
        const std::filesystem::path units = root / "units";
        const Launch game = FakeServiceManager(root, units, noDesktop);
        for (const auto& folder : test.folders)
            std::filesystem::create_directories(root / folder);
        for (const auto& [link, target] : test.symlinks)
            std::filesystem::create_directory_symlink(root / target, root / link);
        const std::filesystem::path schedule = root / test.schedule / "notifications.json";
        std::ofstream(schedule) << R"([{"id": 7, "fireAt": )" << tomorrow << R"(, "title": "Hungry", "message": "Feed me", "handedOver": )"
                                << (test.armedByAnEarlierBuild ? "true" : "false") << "}]";
        if (test.armedByAnEarlierBuild)
            std::ofstream(units / "zofzof-reminder-0badf00d-7") << ZOFZOF_PROGRAM << "\n--data-dir\n"
                                                                << (root / test.schedule).string() << "/\n--show-reminder\n7\n";
        auto play = [&](const std::string& folder) {
            return RunProgram(
                { "--headless", "--frames", "30", "--size", "320x180", "--consent", "refuse", "--skip-launch", "--data-dir", folder },
                game);
        };
        if (!test.closeWith.empty()) {
            ASSERT_EQ(play(test.closeWith), 0);
        }
        ASSERT_EQ(play(test.startWith), 0);

        std::vector<std::vector<std::string>> timers;
        for (const auto& unit : std::filesystem::directory_iterator(units))
            timers.push_back(Lines(ReadText(unit.path())));
        EXPECT_EQ(timers.size(), 1u) << "one timer for the reminder, not one per spelling";
        for (const auto& command : timers) {
            const auto folder = std::find(command.begin(), command.end(), "--data-dir");
            EXPECT_TRUE(
                folder + 1 < command.end() && std::filesystem::path(*(folder + 1)) == std::filesystem::canonical(root / test.schedule))
                << "the command names the folder the game wrote in";
        }
        if (timers.size() != 1)
            continue;
        EXPECT_EQ(RunCommand(timers[0], { _folder / "elsewhere", { noDesktop } }), 0) << "the timer found no reminder";
        EXPECT_EQ(ReadText(schedule).find("Feed me"), std::string::npos) << "shown, and dropped from the folder the game wrote in";
    }
}
