/*
 * Checks that the loaded background scene follows the player's choice through plain switches,
 * choices without a usable scene, and choices that change while a load or unload is under way. The
 * fixture writes a catalogue, two bare background scenes and a manager scene into the test's data
 * folder, then loads the manager scene. A test sets the choice in PlayerData, runs frames so that
 * the manager acts on it, and usually calls Settle before it compares the loaded scenes. Scene
 * files are read on another thread, so a frame count alone does not tell when a load has arrived.
 */
#include "data/catalogues/BackgroundDatabase.h"
#include "data/save/PlayerData.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "foundation/scenes/SceneTable.h"
#include "tests/support/RuntimeTest.h"
#include "world/BackgroundManager.h"
#include "world/BackgroundScene.h"
#include "world/RegisterWorldTypes.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Two places of the real scene table, each a bare scene with its BackgroundScene root, and one
// catalogue record whose scene is no declared scene.
constexpr const char* CATALOGUE = R"({"_backgrounds": [
  {"_id": "office", "_scene": -1113823055, "_isAvailableInGame": true, "_isUnlockedByDefault": true},
  {"_id": "lodge", "_scene": 1234728917, "_isAvailableInGame": true, "_isUnlockedByDefault": true},
  {"_id": "broken", "_scene": 12345, "_isAvailableInGame": true, "_isUnlockedByDefault": true}]})";

class BackgroundLoadingTest : public RuntimeTest {
protected:
    // The order matters: the component types are registered and the files written before
    // LoadSceneFile reads a scene that names its components by type. A failed ASSERT here keeps
    // the test body from running, so the tests use manager without a null check.
    void SetUp() override
    {
        RuntimeTest::SetUp();
        RegisterWorldTypes();
        const auto assets = dataFolder() / "assets";
        // Later asset names are relative to this folder and leave out the ending:
        // "Scenes/scene_manager" is the file assets/Scenes/scene_manager.scene.json.
        run().UseAssets(assets);
        Write(assets / "background_database.json", CATALOGUE);
        // Both scenes have the same content, so only the scene's name tells which one a
        // BackgroundScene belongs to. That is why the tests compare names.
        for (const char* place : { "office", "lodge" })
            Write(assets / "Scenes" / "Backgrounds" / (std::string("scene_background_") + place + ".scene.json"),
                std::string(R"({"objects": [{"name": "Root", "id": 1, "components": [{"type": "BackgroundScene", "id": 2}]}]})"));
        Write(assets / "Scenes" / "scene_manager.scene.json",
            R"({"objects": [{"name": "BackgroundManager", "id": 1, "components": [{"type": "BackgroundManager", "id": 2}]}]})");
        SceneTable::Install();
        ASSERT_NE(engine::SceneManager::Instance().LoadSceneFile("Scenes/scene_manager"), nullptr);
        manager = BackgroundManager::Instance();
        ASSERT_NE(manager, nullptr);
    }

    static void Write(const std::filesystem::path& file, const std::string& text)
    {
        // An existing file is replaced whole, which lets a test swap the catalogue midway. The
        // temporary stream closes at the end of its statement, so the text is written out before
        // the caller goes on.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // The names of the loaded background scenes, in load order.
    static std::vector<std::string> Loaded()
    {
        std::vector<std::string> names;
        // The manager's own scene stays loaded throughout, and the name prefix keeps it out of the
        // result.
        engine::SceneManager& scenes = engine::SceneManager::Instance();
        for (int i = 0; i < scenes.sceneCount(); ++i)
            if (const engine::Scene* scene = scenes.GetSceneAt(i); scene && scene->name().starts_with("scene_background_"))
                names.push_back(scene->name());
        return names;
    }

    // Frames until every load and unload the manager started has arrived: the scenes are read on a
    // thread of their own, so this waits in real time too (at most five seconds).
    void Settle()
    {
        // Running out of time is not reported here; the comparison that the caller makes next
        // shows it. When nothing is pending on entry the loop is skipped, so callers run a Frame
        // after a choice first.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (manager->HasPendingOperations() && std::chrono::steady_clock::now() < until) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Frames(2);
    }

    // A failed ASSERT leaves only this function: the test is marked as failed but its body goes
    // on.
    static void Choose(const std::string& id) { ASSERT_TRUE(PlayerData::Data().TrySetBackground(id)) << id; }

    BackgroundManager* manager = nullptr;
};

using Names = std::vector<std::string>;

} // namespace

TEST_F(BackgroundLoadingTest, TheSavedBackgroundLoadsOnTheFirstFrameAndAChangeReplacesIt)
{
    EXPECT_EQ(PlayerData::Data().CurrentBackgroundID(), "office");
    // The capture starts before the first frame because the change from no background ('') to the
    // office is logged while that background is being loaded.
    engine::LogCapture log;
    Frame();
    Settle();
    EXPECT_EQ(Loaded(), Names { "scene_background_office" });
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[BackgroundSceneManager] Background has changed!\r\nFrom '' to 'office' "));
    ASSERT_NE(BackgroundScene::Instance(), nullptr);
    EXPECT_EQ(BackgroundScene::Instance()->gameObject().scene()->name(), "scene_background_office");
    EXPECT_TRUE(manager->IsSceneLoaded(Scenes::scene_background_office));

    // Nothing changed: nothing is loaded twice.
    Frames(4);
    // Four idle frames must start no new operation, and the list must still hold a single office.
    EXPECT_FALSE(manager->HasPendingOperations());
    EXPECT_EQ(Loaded(), Names { "scene_background_office" });

    Choose("lodge");
    Frame();
    Settle();
    EXPECT_EQ(Loaded(), Names { "scene_background_lodge" });
    // The instance must now be the lodge's, although the office's BackgroundScene held that place
    // until its scene was unloaded.
    EXPECT_EQ(BackgroundScene::Instance()->gameObject().scene()->name(), "scene_background_lodge");
    EXPECT_FALSE(manager->IsSceneLoaded(Scenes::scene_background_office));
}

TEST_F(BackgroundLoadingTest, AChoiceWithoutASceneUnloadsTheOldOneAndLoadsNothing)
{
    // Both cases start with the office loaded and end with no background scene; they differ in
    // whether an error is logged.
    struct Case {
        const char* name;
        const char* id;
        bool removedFromCatalogue;
        const char* error; // empty: silently
    };
    const Case cases[] = {
        { "an id the catalogue no longer knows", "lodge", true, "" },
        { "a record whose scene value is no scene", "broken", false, "Scene '12345' does not exist!" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Choose("office");
        Frame();
        Settle();
        ASSERT_EQ(Loaded(), Names { "scene_background_office" });
        // The choice is made while the record is still in the catalogue, since Choose asserts that
        // the id is accepted. The record is then removed before the next frame, so that frame
        // already meets an id without a record.
        Choose(c.id);
        if (c.removedFromCatalogue) {
            Write(dataFolder() / "assets" / "background_database.json",
                R"({"_backgrounds": [{"_id": "office", "_scene": -1113823055, "_isAvailableInGame": true, "_isUnlockedByDefault": true}]})");
            // Drops the records already read, so that the rewritten file counts from the next
            // lookup on.
            BackgroundDatabase::Unload();
        }
        // Captured only from here, so messages from loading the office are not counted.
        engine::LogCapture log;
        Frame();
        Settle();
        // An empty text means that no error at all may be logged; otherwise the message must match
        // exactly, with the 12345 that the "broken" record carries as its scene.
        if (*c.error) {
            EXPECT_TRUE(log.ContainsExactly(engine::LogLevel::Error, c.error));
            EXPECT_EQ(Loaded(), Names {});
        } else {
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        }
        EXPECT_FALSE(manager->IsSceneLoaded(Scenes::scene_background_office));
        if (c.removedFromCatalogue) {
            EXPECT_EQ(Loaded(), Names {});
            // Puts the full catalogue back for the next case, which needs the "broken" record.
            Write(dataFolder() / "assets" / "background_database.json", CATALOGUE);
            BackgroundDatabase::Unload();
        }
    }
}

TEST_F(BackgroundLoadingTest, SwitchingAwayAndBackBeforeTheUnloadEndsWithTheFirstSceneLoaded)
{
    Frame();
    Settle();
    ASSERT_EQ(Loaded(), Names { "scene_background_office" });
    // Away and back within one frame: the office is on its way out when it is chosen again.
    Choose("lodge");
    Frame();
    Choose("office");
    Frame();
    Settle();
    // The whole list is compared, so a lodge left behind or a second copy of the office would fail
    // here.
    EXPECT_EQ(Loaded(), Names { "scene_background_office" });
    ASSERT_NE(BackgroundScene::Instance(), nullptr);
    EXPECT_EQ(BackgroundScene::Instance()->gameObject().scene()->name(), "scene_background_office");
    EXPECT_TRUE(manager->IsSceneLoaded(Scenes::scene_background_office));
}

TEST_F(BackgroundLoadingTest, ASceneThatArrivesAfterTheChoiceMovedOnGoesAgain)
{
    Frame();
    Settle();
    Choose("lodge");
    Frames(2); // the office is gone, the lodge still on its way
    // Guards the premise: had the lodge already arrived, the rest would test only an ordinary
    // switch. For the same reason two plain frames run above instead of Settle, which would wait
    // for the lodge.
    ASSERT_TRUE(manager->HasPendingOperations());
    Choose("office");
    Frame();
    Settle();
    // The lodge's load may still finish after the office was chosen again, and its scene must not
    // stay.
    EXPECT_EQ(Loaded(), Names { "scene_background_office" });
    EXPECT_EQ(BackgroundScene::Instance()->gameObject().scene()->name(), "scene_background_office");

    // A choice that changes every frame still settles on the last one.
    for (const char* id : { "lodge", "office", "lodge", "office", "lodge" }) {
        // Only one frame runs per choice, so a new choice can come while earlier operations are
        // still pending. Whatever those bring in, just the last choice may remain.
        Choose(id);
        Frame();
    }
    Settle();
    EXPECT_EQ(Loaded(), Names { "scene_background_lodge" });
}
