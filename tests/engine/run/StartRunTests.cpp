/*
 * Checks what StartRun sets up from a RunSettings: the engine systems of each runtime, the stores
 * and folders behind the global accessors, and the loading of templates and scenes. Each test
 * fills a temporary folder, starts a run on it with in-memory stores and reads the results back
 * through the same static calls the engine offers. The Folder is declared before the run, so the
 * run ends first and its files exist for as long as it lives.
 */
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics2DWorld.h"
#include "engine/platform/CloudSave.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/FakeCloudSave.h"
#include "engine/platform/HttpPump.h"
#include "engine/platform/MemoryCredentialStore.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/run/EngineRun.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/ui/core/UISystem.h"
#include "engine/ui/events/EventSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

using namespace engine;

namespace {

// A folder of the test's own, removed afterwards.
class Folder {
public:
    // The random number in the name keeps test processes running side by side out of each other's
    // files.
    Folder()
        : path(std::filesystem::temp_directory_path() / ("zofzof-run-" + std::to_string(std::random_device {}())))
    {
        std::filesystem::create_directories(path);
    }
    ~Folder()
    {
        // With an error code remove_all reports failure without throwing a filesystem error; an
        // exception leaving a destructor would end the test program.
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    std::filesystem::path path;
};

// Each call makes new stores but the same paths for the same folder, so two runs on one folder
// share files on disk and nothing in memory. The stores are held by unique_ptr, so the settings
// can only be moved.
RunSettings Settings(const Folder& folder)
{
    RunSettings settings;
    settings.dataFolder = folder.path / "data";
    settings.resourcesRoot = folder.path / "assets";
    settings.preferences = std::make_unique<MemoryPreferences>();
    settings.cloudSave = std::make_unique<FakeCloudSave>();
    settings.credentials = std::make_unique<MemoryCredentialStore>();
    return settings;
}

TEST(StartRunTest, EveryRuntimeHasEveryEngineSystemFromTheStart)
{
    Folder folder;
    auto run = StartRun(Settings(folder));
    // The second pass starts another runtime in the same run, so systems installed only for the
    // first one would be missed here.
    for (int restart = 0; restart < 2; ++restart) {
        Runtime& runtime = run->StartRuntime();
        EXPECT_NE(input::InputSystem::Current(), nullptr);
        EXPECT_NE(runtime.GetSystem<HttpPump>(), nullptr);
        EXPECT_NE(runtime.GetSystem<SceneManager>(), nullptr);
        EXPECT_NE(ui::EventSystem::Find(), nullptr);
        EXPECT_NE(runtime.GetSystem<Physics2DWorld>(), nullptr);
        EXPECT_NE(runtime.GetSystem<AnimationSystem>(), nullptr);
        EXPECT_NE(ui::UISystem::Find(), nullptr);
        EXPECT_NE(audio::AudioSystem::Current(), nullptr);
        EXPECT_EQ(runtime.GetSystem<RenderSystem>(), nullptr) << "no drawing without a graphics context";
    }
}

TEST(StartRunTest, TheStoresAndFoldersAreTheRunsOwn)
{
    Folder folder;
    {
        RunSettings settings = Settings(folder);
        // The raw pointers are taken before the settings are moved away. Moving a unique_ptr keeps
        // the object's address, so they can be compared with what the run serves.
        auto* preferences = settings.preferences.get();
        auto* cloud = settings.cloudSave.get();
        auto run = StartRun(std::move(settings));
        EXPECT_EQ(&Platform::Prefs(), preferences);
        EXPECT_EQ(&CloudSave::Service(), cloud);
        EXPECT_EQ(Platform::DataFolder(), folder.path / "data");
        EXPECT_EQ(Resources::Root(), folder.path / "assets");
        Platform::Prefs().SetString("key", "first run");
    }
    auto run = StartRun(Settings(folder));
    EXPECT_FALSE(Platform::Prefs().GetString("key").has_value()) << "the next run has its own store";
}

TEST(StartRunTest, EndingTheRunEmptiesTheTemplateCache)
{
    Folder folder;
    std::filesystem::create_directories(folder.path / "assets" / "Things");
    auto write = [&](const char* name) {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before it is loaded. Opening it again replaces the old text: write("first") leaves {
        // "name": "first" }.
        std::ofstream(folder.path / "assets" / "Things" / "Thing.template.json") << R"({ "name": ")" << name << R"(" })";
    };
    write("first");
    {
        auto run = StartRun(Settings(folder));
        run->StartRuntime();
        ASSERT_NE(Templates::Load("Things/Thing"), nullptr);
        EXPECT_EQ(Templates::Load("Things/Thing")->Name(), "first");
        // Changes the file while the run still holds the loaded template. The old name must stay
        // until the run ends, and the next run must read the file anew to see "second".
        write("second");
        EXPECT_EQ(Templates::Load("Things/Thing")->Name(), "first") << "kept for the whole run";
    }
    auto run = StartRun(Settings(folder));
    run->StartRuntime();
    ASSERT_NE(Templates::Load("Things/Thing"), nullptr);
    EXPECT_EQ(Templates::Load("Things/Thing")->Name(), "second");
}

TEST(StartRunTest, ScenesSetTheRenderSettingsAndTemplatesPlaceModels)
{
    Folder folder;
    std::filesystem::create_directories(folder.path / "assets" / "Scenes");
    std::ofstream(folder.path / "assets" / "Scenes" / "foggy.scene.json") << R"({ "renderSettings": { "fog": true }, "objects": [] })";
    auto run = StartRun(Settings(folder));
    run->StartRuntime();
    // Fog is off before the scene loads, so finding it on afterwards can only come from the scene
    // file.
    EXPECT_FALSE(RenderSettings::fog());
    ASSERT_NE(SceneManager::Instance().LoadSceneFile("Scenes/foggy"), nullptr);
    EXPECT_TRUE(RenderSettings::fog()) << "the scene's render settings are read through the renderer";

    LogCapture log;
    // The result is null whether the model or the reader is absent, so only the log can tell the
    // two apart.
    EXPECT_EQ(Templates::LoadModel("Models/none"), nullptr);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "No model reader is installed")) << "the renderer reads the run's models";
}

} // namespace
