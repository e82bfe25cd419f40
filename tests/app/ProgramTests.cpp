#include "engine/render/Image.h"
#include "engine/render/PngCodec.h"
#include "tests/app/PngFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

// Runs the game program with the arguments; its exit status, or -1 when it had to be killed.
int RunProgram(std::vector<std::string> arguments, std::chrono::seconds limit = std::chrono::seconds(120))
{
    arguments.insert(arguments.begin(), ZOFZOF_PROGRAM);
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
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

TEST_F(ProgramTest, TheGameStartsHeadlessAndKeepsItsSaveInTheDataFolder)
{
    ASSERT_EQ(RunProgram({ "--headless", "--frames", "90", "--size", "320x180", "--data-dir", _folder.string() }), 0);
    EXPECT_TRUE(std::filesystem::exists(_folder / "preferences.db"));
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
