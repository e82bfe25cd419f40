/*
 * Loads the launch scenes and the two plain loading screens from the packaged assets and fails on
 * what the log reports while they load. The fixture first registers the game's types and installs
 * the scene table, as the tests look scenes up by index and read components back by type. Each
 * pass opens its own log capture before it loads, so a message is charged to the scene or template
 * that caused it.
 */
#include "app/RegisterGameTypes.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/FakeCloudSave.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/ui/core/RegisterTypes.h"
#include "foundation/scenes/DefaultLoadingScreen.h"
#include "foundation/scenes/SceneTable.h"
#include "foundation/scenes/SceneUtility.h"
#include "tests/support/RuntimeTest.h"

namespace {

class PackagedAssetTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        // The launch scenes hold the controllers of every subsystem, the main scene its devices.
        RegisterGameTypes();
        SceneTable::Install();
    }
};

TEST_F(PackagedAssetTest, LaunchScenesLoadWithoutErrors)
{
    for (Scenes scene :
        { Scenes::scene_start, Scenes::scene_playerIntro, Scenes::scene_titleScreen, Scenes::scene_main, Scenes::scene_dataReset }) {
        engine::LogCapture log;
        engine::Scene* loaded = engine::SceneManager::Instance().LoadScene(SceneUtility::GetIndex(scene));
        ASSERT_NE(loaded, nullptr) << EnumUtils<Scenes>::ToString(scene);
        // The loaded scene's name must match the enum's, so an index that leads to another scene
        // fails here.
        EXPECT_EQ(loaded->name(), EnumUtils<Scenes>::ToString(scene));
        EXPECT_GE(loaded->rootCount(), 1);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << EnumUtils<Scenes>::ToString(scene);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << EnumUtils<Scenes>::ToString(scene);
    }
}

TEST_F(PackagedAssetTest, PlainLoadingScreensCarryTheirParts)
{
    for (const char* path : { "SceneLoader/LoadingScreen_Default", "SceneLoader/LoadingScreen_Debug" }) {
        engine::LogCapture log;
        const engine::GameObject* prototype = engine::Templates::Load(path);
        ASSERT_NE(prototype, nullptr) << path;
        auto* screen = engine::Instantiate(*prototype).GetComponent<DefaultLoadingScreen>();
        ASSERT_NE(screen, nullptr) << path;
        // Counted before the frames below run, so this covers loading and instantiating, not the
        // fade.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << path;
        // Fades in on the UI layer and reports Loading.
        Frames(12);
        EXPECT_EQ(screen->CurrentState, LoadingScreen::State::Loading) << path;
    }
}

} // namespace
