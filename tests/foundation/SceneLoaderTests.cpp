/*
 * Drives the scene loader frame by frame, with scenes and a loading screen written to disk for the
 * test. LoadScene starts a load; the frames that follow take the screen from Loading through Ready
 * to Complete, and the loader activates the new scene once the screen is ready and removes the
 * screen once it is complete. RecordingLoadingScreen notes each step in static lists, which the
 * fixture empties before each test. The loader's current and last scene carry over from one test
 * to the next, so tests read them first where they matter.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "foundation/core/RegisterFoundationTypes.h"
#include "foundation/scenes/LoadingScreen.h"
#include "foundation/scenes/SceneLoader.h"
#include "foundation/scenes/SceneTable.h"
#include "foundation/scenes/SceneUtility.h"
#include "tests/support/RuntimeTest.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::LogLevel;
using State = LoadingScreen::State;

// A loading screen that moves through its states at once and records what the loader tells it.
class RecordingLoadingScreen : public LoadingScreen {
public:
    // Static because the loader creates the screen from a template and removes it at the end: the
    // tests hold no instance and read the record after it is gone.
    static inline std::vector<std::string> calls;
    static inline std::vector<float> progress;
    // Holds the screen in Loading until released, so the load can be watched mid-way.
    static inline bool holdReady = false;

    void UpdateProgress(float value) override
    {
        LoadingScreen::UpdateProgress(value);
        progress.push_back(value);
    }
    void OnSetup() override
    {
        LoadingScreen::OnSetup();
        calls.push_back("setup " + EnumUtils<Scenes>::ToString(PreviousScene) + " -> " + EnumUtils<Scenes>::ToString(NextScene));
    }
    void OnLoadingComplete() override
    {
        LoadingScreen::OnLoadingComplete();
        calls.push_back("loaded");
        // Ready is what lets the loader activate the new scene. With holdReady set, the screen
        // stays in Loading until a test changes the state itself.
        if (!holdReady)
            CurrentState = State::Ready;
    }
    void OnActivationComplete() override
    {
        LoadingScreen::OnActivationComplete();
        // The active scene is read at this very moment, so the entry proves that the new scene was
        // already active when the screen was told.
        calls.push_back("activated " + engine::SceneManager::Instance().GetActiveScene().name());
        CurrentState = State::Complete;
    }

protected:
    void OnFirstFrame() override
    {
        LoadingScreen::OnFirstFrame();
        CurrentState = State::Loading;
    }
};

// Ties the registered screen to the loader's choice of screen; both must use the same key.
constexpr const char* RECORDING_KEY = "TEST_RECORDING_LOADING_SCREEN";

class SceneLoaderTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        RegisterFoundationTypes();
        // The template below names its component by this string, so the type has to be registered
        // under it before a screen is created.
        engine::TypeRegistry::Register<RecordingLoadingScreen>("RecordingLoadingScreen");
        RecordingLoadingScreen::calls.clear();
        RecordingLoadingScreen::progress.clear();
        RecordingLoadingScreen::holdReady = false;

        // Scenes and a recording loading screen of the test's own.
        auto root = dataFolder() / "assets";
        // An output file stream does not create folders, and a failed open would pass unnoticed
        // here, so the folders come first.
        std::filesystem::create_directories(root / "Scenes");
        std::filesystem::create_directories(root / "Test");
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before anything reads it.
        std::ofstream(root / "Test" / "RecordingScreen.template.json")
            << R"({ "name": "RecordingScreen", "components": [ { "type": "RecordingLoadingScreen" } ] })";
        for (const char* scene : { "scene_playerIntro", "scene_titleScreen" })
            std::ofstream(root / "Scenes" / (std::string(scene) + ".scene.json")) << R"({ "objects": [ { "name": "Marker" } ] })";
        run().UseAssets(root);
        SceneTable::Install();
        // Each test starts from build index 0, so a scene left active by an earlier test cannot
        // satisfy a later check of the active name.
        engine::SceneManager::Instance().LoadScene(0);

        SceneLoader::AddLoadingScreen({ RECORDING_KEY, "Test/RecordingScreen" });
        SceneLoader::properties->loadingScreenKey = RECORDING_KEY;
    }

    std::string ActiveSceneName() { return engine::SceneManager::Instance().GetActiveScene().name(); }
};

TEST_F(SceneLoaderTest, LoadRunsThroughTheScreenStatesInOrder)
{
    // The loader's scenes are process-wide: the previous test's scene is this load's previous one.
    Scenes previous = SceneLoader::CurrentScene();
    engine::LogCapture log;
    SceneLoader::LoadScene(Scenes::scene_playerIntro);
    EXPECT_TRUE(log.ContainsExactly(LogLevel::Info, "[SceneLoader] Loading Scene: scene_playerIntro"));
    // The loader's own scenes change as soon as the load is requested; the engine's active scene
    // follows during the frames below.
    EXPECT_EQ(SceneLoader::LastScene(), previous);
    EXPECT_EQ(SceneLoader::CurrentScene(), Scenes::scene_playerIntro);
    EXPECT_TRUE(SceneLoader::IsLoading());
    Frames(30);
    EXPECT_FALSE(SceneLoader::IsLoading());
    EXPECT_EQ(ActiveSceneName(), "scene_playerIntro");
    ASSERT_EQ(RecordingLoadingScreen::calls.size(), 3u);
    EXPECT_EQ(RecordingLoadingScreen::calls[0], "setup " + EnumUtils<Scenes>::ToString(previous) + " -> scene_playerIntro");
    EXPECT_EQ(RecordingLoadingScreen::calls[1], "loaded");
    EXPECT_EQ(RecordingLoadingScreen::calls[2], "activated scene_playerIntro");
    // Checked for being non-empty first, since back() on an empty vector is undefined.
    ASSERT_FALSE(RecordingLoadingScreen::progress.empty());
    EXPECT_EQ(RecordingLoadingScreen::progress.back(), 1.f);
    for (float value : RecordingLoadingScreen::progress) {
        EXPECT_GE(value, 0.f);
        EXPECT_LE(value, 1.f);
    }
    // The screen is gone once it reports complete.
    EXPECT_TRUE(engine::FindObjectsOfType<RecordingLoadingScreen>(true).empty());
}

TEST_F(SceneLoaderTest, TheNewSceneWaitsForTheScreenToBeReady)
{
    // Has to be set before the load starts, or the screen could go to Ready on its own.
    RecordingLoadingScreen::holdReady = true;
    SceneLoader::LoadScene(Scenes::scene_playerIntro);
    Frames(20);
    // Twenty frames are ample for the load itself, so what keeps the scene back is the screen's
    // state. Setting Ready by hand then lets it through within five frames.
    EXPECT_NE(ActiveSceneName(), "scene_playerIntro");
    auto screens = engine::FindObjectsOfType<RecordingLoadingScreen>(true);
    ASSERT_EQ(screens.size(), 1u);
    screens[0]->CurrentState = State::Ready;
    Frames(5);
    EXPECT_EQ(ActiveSceneName(), "scene_playerIntro");
}

TEST_F(SceneLoaderTest, ASecondLoadWhileOneRunsIsRefused)
{
    SceneLoader::LoadScene(Scenes::scene_playerIntro);
    // The capture begins after the first load, so the single warning counted belongs to the
    // refused one.
    engine::LogCapture log;
    SceneLoader::LoadScene(Scenes::scene_titleScreen);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(SceneLoader::CurrentScene(), Scenes::scene_playerIntro);
    Frames(30);
    EXPECT_EQ(ActiveSceneName(), "scene_playerIntro");
    // One load makes three entries: setup, loaded and activated. A second screen would have added
    // more.
    EXPECT_EQ(RecordingLoadingScreen::calls.size(), 3u);
    // Once it has finished, the next load goes ahead and records the previous scene.
    SceneLoader::LoadScene(Scenes::scene_titleScreen);
    EXPECT_EQ(SceneLoader::LastScene(), Scenes::scene_playerIntro);
    Frames(30);
    EXPECT_EQ(ActiveSceneName(), "scene_titleScreen");
}

TEST_F(SceneLoaderTest, LoadByNameParsesTheMemberName)
{
    engine::LogCapture log;
    Scenes before = SceneLoader::CurrentScene();
    SceneLoader::LoadScene(std::string_view("Main"));
    EXPECT_TRUE(log.ContainsExactly(LogLevel::Warning, "[SceneLoader] Scene \"Main\" is not valid!"));
    EXPECT_EQ(SceneLoader::CurrentScene(), before);
    SceneLoader::LoadScene(std::string_view("scene_titleScreen"));
    EXPECT_EQ(SceneLoader::CurrentScene(), Scenes::scene_titleScreen);
    // Lets the load finish before the test ends; a load is refused while another is running.
    Frames(30);
}

TEST_F(SceneLoaderTest, WillLoadEventHearsTheScene)
{
    std::vector<Scenes> heard;
    engine::Handler<Scenes> listener([&](Scenes scene) { heard.push_back(scene); });
    SceneLoader::OnWillLoadSceneEvent.Join(listener);
    SceneLoader::LoadScene(Scenes::scene_titleScreen);
    // The event outlives this test while the listener writes to a local vector, so it leaves at
    // once. No frame has run yet, which shows that the event is raised inside LoadScene.
    SceneLoader::OnWillLoadSceneEvent.Leave(listener);
    EXPECT_EQ(heard, (std::vector<Scenes> { Scenes::scene_titleScreen }));
    Frames(30);
}

TEST_F(SceneLoaderTest, ImmediateLoadSkipsTheScreen)
{
    SceneLoader::LoadSceneImmediate(Scenes::scene_titleScreen);
    // No frames are run here: the scene is active when the call returns, and no screen was made.
    EXPECT_EQ(ActiveSceneName(), "scene_titleScreen");
    EXPECT_TRUE(RecordingLoadingScreen::calls.empty());
}

TEST_F(SceneLoaderTest, AMissingScreenTemplateStillLoadsTheScene)
{
    // The key must be removed before it is added with another path, because adding a key that is
    // already there is refused.
    SceneLoader::RemoveLoadingScreen(RECORDING_KEY);
    SceneLoader::AddLoadingScreen({ RECORDING_KEY, "Test/Nowhere" });
    engine::LogCapture log;
    SceneLoader::LoadScene(Scenes::scene_playerIntro);
    Frames(10);
    EXPECT_EQ(ActiveSceneName(), "scene_playerIntro");
    // At least one error is asked for, so the test does not depend on how many messages the
    // missing template causes.
    EXPECT_GE(log.Count(LogLevel::Error), 1);
}

// A plain test without the fixture, as it works on the registered screen properties alone and
// loads nothing.
TEST(SceneLoaderRegistry, UnknownKeysFallBackAndDuplicatesAreRefused)
{
    engine::LogCapture log;
    auto fallback = SceneLoader::GetLoadingScreenProperties("nope");
    EXPECT_TRUE(log.ContainsExactly(LogLevel::Warning, "[SceneLoader]LoadingScreen 'nope' not found! Using Default!"));
    EXPECT_EQ(fallback.templatePath, "SceneLoader/LoadingScreen_Default");
    EXPECT_EQ(SceneLoader::GetLoadingScreenProperties("SCENE_LOADER_DEBUG_LOADING_SCREEN").templatePath, "SceneLoader/LoadingScreen_Debug");

    log.Clear();
    // The refused entry carries another path, so the lookup afterwards can tell that the first
    // registration was kept and not overwritten.
    SceneLoader::AddLoadingScreen({ "SCENE_LOADER_DEFAULT_LOADING_SCREEN", "Elsewhere" });
    EXPECT_TRUE(log.ContainsExactly(
        LogLevel::Warning, "[SceneLoader] SceneLoader already contains properties for 'SCENE_LOADER_DEFAULT_LOADING_SCREEN'"));
    EXPECT_EQ(
        SceneLoader::GetLoadingScreenProperties("SCENE_LOADER_DEFAULT_LOADING_SCREEN").templatePath, "SceneLoader/LoadingScreen_Default");
    SceneLoader::RemoveLoadingScreen("absent");
    EXPECT_TRUE(log.ContainsExactly(LogLevel::Warning, "[SceneLoader] SceneLoader does not contain key 'absent'"));
}

} // namespace
