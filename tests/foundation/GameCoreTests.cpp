/*
 * Loads the persistent core object and checks how it starts up, stays unique and reacts to
 * application events. GameCore::Load copies a packaged template or, failing that, builds the
 * object itself, and later calls keep the instance already there. The start-up tests then read
 * what the core changed elsewhere, such as the frame rate, vibration and loading screen entries.
 * The remaining tests send pause, focus and quit events through the runtime and count the cloud
 * pushes on a recording play record.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/FakeCloudSave.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Templates.h"
#include "foundation/core/GameCore.h"
#include "foundation/core/RegisterFoundationTypes.h"
#include "foundation/core/ZofZofGameCore.h"
#include "foundation/platform/Vibrator.h"
#include "foundation/scenes/SceneLoader.h"
#include "foundation/scenes/ZofZofLoadingScreen.h"
#include "foundation/settings/SettingsData.h"
#include "tests/foundation/RecordingPlayRecord.h"
#include "tests/support/RuntimeTest.h"

#include <filesystem>
#include <fstream>

namespace {

using engine::LogLevel;

class GameCoreTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        // Templates name their components as text, so the types must be registered before any core
        // is loaded.
        RegisterFoundationTypes();
    }

    // Packaged resources in a folder of the test's own, with the given core template (none: absent).
    void UseResources(const char* coreTemplate)
    {
        auto root = dataFolder() / "assets";
        std::filesystem::create_directories(root / "Core");
        if (coreTemplate)
            std::ofstream(root / "Core" / "GameCore.template.json") << coreTemplate;
        // Replaces the assets for the running test, so this has to come before GameCore::Load.
        run().UseAssets(root);
    }
};

TEST_F(GameCoreTest, LoadCopiesThePackagedCoreAndKeepsIt)
{
    GameCore::Load();
    GameCore* core = GameCore::Instance();
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->gameObject().Name(), "GameCore");
    EXPECT_NE(core->gameObject().GetComponent<ZofZofGameCore>(), nullptr);
    EXPECT_EQ(core->gameObject().scene(), &runtime().PersistentScene());
    // A second load must neither replace the core nor add another beside it.
    GameCore::Load();
    EXPECT_EQ(GameCore::Instance(), core);
    EXPECT_EQ(engine::FindObjectsOfType<GameCore>(true).size(), 1u);
}

TEST_F(GameCoreTest, MissingResourceCreatesAnEmptyCore)
{
    UseResources(nullptr);
    engine::LogCapture log;
    GameCore::Load();
    ASSERT_NE(GameCore::Instance(), nullptr);
    EXPECT_EQ(GameCore::Instance()->gameObject().Name(), "GameCore");
    // A missing template is an expected case, reported as information and not as an error.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[GameCore] GameCore not found\r\n"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(GameCoreTest, TemplateWithoutCoreComponentGetsOne)
{
    // This template has the companion component but no GameCore. Load has to add the missing one
    // to the same object and keep what the template brought.
    UseResources(R"({ "name": "GameCore", "components": [ { "type": "ZofZofGameCore" } ] })");
    engine::LogCapture log;
    GameCore::Load();
    ASSERT_NE(GameCore::Instance(), nullptr);
    EXPECT_NE(GameCore::Instance()->gameObject().GetComponent<ZofZofGameCore>(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[GameCore] Loading GameCore"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "adding one"));
}

TEST_F(GameCoreTest, ASecondCoreDestroysItself)
{
    GameCore::Load();
    GameCore* first = GameCore::Instance();
    engine::LogCapture log;
    auto& second = engine::GameObject::Create("Another");
    // The duplicate notices the existing core while being added and logs at once, but its whole
    // object disappears only at the end of the frame. The first core must stay registered
    // throughout.
    second.AddComponent<GameCore>();
    EXPECT_TRUE(log.ContainsExactly(LogLevel::Error, "[GameCore] A GameCore already exists in the scene. Destroying this instance"));
    Frame();
    EXPECT_EQ(engine::GameObject::Find("Another"), nullptr);
    EXPECT_EQ(GameCore::Instance(), first);
}

TEST_F(GameCoreTest, CoreAppliesTheStartUpSettings)
{
    // Changed before the load, because the core applies the stored setting as it starts.
    SettingsData::Data().SetVibrationEnabled(false);
    engine::LogCapture log;
    GameCore::Load();
    EXPECT_EQ(engine::Time::TargetFrameRate(), 30);
    EXPECT_FALSE(Vibrator::IsEnabled());
    EXPECT_TRUE(log.ContainsExactly(LogLevel::Info, "Vibrator Enabled: False"));
    // Loading the core also registers this screen under its key, so scene loading can find its
    // template by that key.
    auto logo = SceneLoader::GetLoadingScreenProperties(ZofZofLoadingScreen::LOADING_SCREEN_KEY);
    EXPECT_EQ(logo.templatePath, "UI/LoadingScreen_ZofZof");
}

TEST_F(GameCoreTest, FirstPauseEventPushesNothingLaterOnesPushThePendingSave)
{
    // Nothing passes the record to the core: constructing it is enough for the core to find it. It
    // therefore has to stay in scope while events are sent.
    RecordingPlayRecord record;
    GameCore::Load();
    runtime().ApplicationPause(true);
    EXPECT_EQ(record.cloudPushes, 0);
    runtime().ApplicationPause(false);
    // Resuming counts as a pause event too. Only the very first event is skipped, so the three
    // calls give 0, 1 and 2 pushes.
    EXPECT_EQ(record.cloudPushes, 1);
    runtime().ApplicationPause(true);
    EXPECT_EQ(record.cloudPushes, 2);
}

TEST_F(GameCoreTest, FocusChangesAreNotPauseEvents)
{
    RecordingPlayRecord record;
    GameCore::Load();
    runtime().ApplicationFocus(false);
    runtime().ApplicationFocus(true);
    runtime().ApplicationFocus(false);
    EXPECT_EQ(record.cloudPushes, 0); // losing focus pushes nothing
    runtime().ApplicationPause(true);
    EXPECT_EQ(record.cloudPushes, 0); // still the first pause, whatever focus did before
    runtime().ApplicationPause(false);
    EXPECT_EQ(record.cloudPushes, 1);
}

TEST_F(GameCoreTest, QuitPushesThePendingCopy)
{
    RecordingPlayRecord record;
    GameCore::Load();
    // Quitting pushes even though no pause event came before; the skipped first event concerns
    // pausing alone.
    runtime().ApplicationQuit();
    EXPECT_EQ(record.cloudPushes, 1);
}

TEST_F(GameCoreTest, WithoutARecordPausesAndQuitDoNothing)
{
    GameCore::Load();
    runtime().ApplicationPause(true);
    runtime().ApplicationPause(false);
    runtime().ApplicationQuit();
    // Having no record must not break the handlers, so the test only asks that the component is
    // still there afterwards.
    EXPECT_EQ(engine::FindObjectsOfType<ZofZofGameCore>(true).size(), 1u);
}

} // namespace
