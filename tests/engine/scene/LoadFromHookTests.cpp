/*
 * Loads and unloads scenes from inside a component's own hooks and checks when the change takes
 * effect. A scene file creates one Loader, whose fields choose the hook and the request; it asks
 * SceneManager, keeps using itself and writes each step to a static journal. Requests that would
 * remove the caller's scene wait for the start of the next frame, while additive loads and loads
 * made between frames happen at once. The tests step frames by hand and read the journal, the
 * Loader's members and the live objects after each step.
 */
#include "tests/support/RuntimeTest.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>

using namespace engine;

namespace {

// Asks for a scene load from one of its own hooks, then goes on using itself: the load must not free
// it under that hook.
struct Loader : Component {
    // Scene files carry these values as plain numbers, so {"from": 2} picks FromRoutine.
    // Renumbering them would silently change what the JSON in the tests asks for.
    enum From { FromAwake = 0, FromUpdate = 1, FromRoutine = 2 };

    // Static so that it outlives the loader: the "destroyed" entry is written as the component
    // goes and read after it is gone.
    static std::vector<std::string>& Journal()
    {
        static std::vector<std::string> journal;
        return journal;
    }

    std::int32_t from = FromUpdate;
    std::int32_t additive = 0;
    std::int32_t unload = 0; // unload its own scene instead of loading one
    std::string file; // a scene file to load instead of the second build-table row
    bool asked = false;
    // Null both before asking and after a postponed load, so the tests check asked as well to tell
    // the two apart.
    Scene* returned = nullptr;
    std::shared_ptr<AsyncOperation> unloading;
    int stepsAfterAsking = 0;

    void Fields(FieldVisitor& visitor) override
    {
        visitor.Field("from", from);
        visitor.Field("additive", additive);
        visitor.Field("unload", unload);
        visitor.Field("file", file);
    }

    // The lines after the request touch a member, the object and its scene. They work only while
    // the loader and its scene are still alive, which is the behaviour under test.
    void Ask()
    {
        asked = true;
        Journal().push_back("ask");
        auto mode = additive ? LoadSceneMode::Additive : LoadSceneMode::Single;
        auto& scenes = SceneManager::Instance();
        if (unload)
            unloading = scenes.UnloadSceneAsync(*gameObject().scene());
        else
            returned = file.empty() ? scenes.LoadScene(1, mode) : scenes.LoadSceneFile(file, mode);
        ++stepsAfterAsking;
        Journal().push_back("after ask, in " + gameObject().scene()->name());
    }

    Routine Asking()
    {
        co_await WaitFrame {};
        Ask();
        // A loader that has asked for a Single load is destroyed while it waits here, so the two
        // lines below must not run; the test counts "routine went on" as 0.
        co_await WaitFrame {};
        ++stepsAfterAsking;
        Journal().push_back("routine went on");
    }

protected:
    void Awake() override
    {
        if (from == FromAwake)
            Ask();
    }
    void Start() override
    {
        if (from == FromRoutine)
            StartRoutine(Asking());
    }
    void Update() override
    {
        Journal().push_back("update");
        // Update runs each frame, so the flag limits a loader to one request.
        if (from == FromUpdate && !asked)
            Ask();
    }
    void OnDestroy() override { Journal().push_back("destroyed"); }
};

class LoadFromHookTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        TypeRegistry::Register<Loader>("Loader");
        Loader::Journal().clear();
        _assets = dataFolder() / "assets";
        run().UseAssets(_assets);
        Write("Scenes/second.scene.json", R"({"objects": [{"name": "second"}]})");
        Write("Scenes/other.scene.json", R"({"objects": [{"name": "other"}]})");
        SetBuildTable();
    }
    // Separate from SetUp because a test that restarts the runtime has to fill the table again.
    // Row 1 is the scene Ask loads when no file is given.
    void SetBuildTable()
    {
        SceneManager::Instance().SetBuildTable({ { "Assets/Scenes/first", "Scenes/first" }, { "Assets/Scenes/second", "Scenes/second" } });
    }
    void Write(const std::string& relative, const std::string& text)
    {
        auto path = _assets / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // Loads the first scene, holding one Loader with these fields, and returns it.
    Loader& LoadFirst(const std::string& fields)
    {
        // The fields text is spliced in unescaped, so it must be a whole JSON object such as
        // {"from": 1}.
        Write("Scenes/first.scene.json",
            R"({"objects": [{"name": "loader", "components": [{"type": "Loader", "fields": )" + fields + "}]}]}");
        EXPECT_NE(SceneManager::Instance().LoadScene(0, LoadSceneMode::Single), nullptr);
        GameObject* object = GameObject::Find("loader");
        EXPECT_NE(object, nullptr);
        return *object->GetComponent<Loader>();
    }
    static int Count(const std::string& entry)
    {
        const auto& journal = Loader::Journal();
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }

    std::filesystem::path _assets;
};

TEST_F(LoadFromHookTest, ASingleLoadFromAHookWaitsForTheStartOfTheNextFrame)
{
    struct Case {
        const char* name;
        std::string fields;
        int framesToAsk; // frames after the first scene's load until the loader has asked
        const char* loaded;
    };
    // Update asks in the first frame. The routine needs two: Start begins it in the first frame,
    // it stops at its WaitFrame, and it asks when resumed in the second.
    const Case cases[] = {
        { "from Update", R"({"from": 1})", 1, "second" },
        { "from a routine step", R"({"from": 2})", 2, "second" },
        { "a scene file, from Update", R"({"from": 1, "file": "Scenes/other"})", 1, "other" },
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        RestartRuntime();
        SetBuildTable();
        // Cleared after the restart, so entries from the previous case cannot add to the counts of
        // "update" and "destroyed" below.
        Loader::Journal().clear();
        // A Ref tests false once its component is destroyed, so it can be checked after the load,
        // when the plain reference would dangle.
        Ref<Loader> loader(LoadFirst(entry.fields));
        Frames(entry.framesToAsk);
        ASSERT_TRUE(loader);
        EXPECT_TRUE(loader->asked);
        EXPECT_EQ(loader->returned, nullptr);
        // The caller finished its hook in its own scene, which stays until the next frame.
        EXPECT_EQ(loader->stepsAfterAsking, 1);
        // Being the last entry also shows that routines resume after Update: in the routine case
        // the same frame's "update" comes before it.
        EXPECT_EQ(Loader::Journal().back(), "after ask, in first");
        EXPECT_EQ(GameObject::Find(entry.loaded), nullptr);
        int updates = Count("update");

        Frame();
        EXPECT_FALSE(loader);
        EXPECT_NE(GameObject::Find(entry.loaded), nullptr);
        EXPECT_EQ(SceneManager::Instance().sceneCount(), 1);
        EXPECT_EQ(Count("destroyed"), 1);
        EXPECT_EQ(Count("update"), updates) << "the old scene is gone before the frame's hooks";
        EXPECT_EQ(Count("routine went on"), 0);
    }
}

TEST_F(LoadFromHookTest, AnUnloadOfTheCallersOwnSceneWaitsForTheStartOfTheNextFrame)
{
    Ref<Loader> loader(LoadFirst(R"({"from": 1, "unload": 1})"));
    Frame();
    ASSERT_TRUE(loader);
    ASSERT_TRUE(loader->unloading);
    EXPECT_FALSE(loader->unloading->isDone());
    EXPECT_EQ(Loader::Journal().back(), "after ask, in first");
    Frame();
    EXPECT_FALSE(loader);
    EXPECT_EQ(SceneManager::Instance().sceneCount(), 0);
    EXPECT_EQ(Count("update"), 1) << "the scene is gone before the frame's hooks";
}

TEST_F(LoadFromHookTest, ASingleLoadFromACreationHookOfALoadWaitsToo)
{
    // The loader asks in its Awake, while LoadScene(0) is still creating the first scene.
    // LoadFirst can still return it because the nested load is put off.
    Ref<Loader> loader(LoadFirst(R"({"from": 0})"));
    ASSERT_TRUE(loader);
    EXPECT_EQ(loader->returned, nullptr);
    EXPECT_EQ(Loader::Journal(), (std::vector<std::string> { "ask", "after ask, in first" }));
    Frame();
    EXPECT_FALSE(loader);
    EXPECT_NE(GameObject::Find("second"), nullptr);
    EXPECT_EQ(GameObject::Find("loader"), nullptr);
}

TEST_F(LoadFromHookTest, AnAdditiveLoadFromAHookIsCarriedOutAtOnce)
{
    Ref<Loader> loader(LoadFirst(R"({"from": 1, "additive": 1})"));
    Frame();
    ASSERT_TRUE(loader);
    // The additive load removes nothing, so Ask gets the new scene straight back within the frame
    // and the caller lives on beside it.
    ASSERT_NE(loader->returned, nullptr);
    EXPECT_EQ(loader->returned->name(), "second");
    EXPECT_NE(GameObject::Find("second"), nullptr);
    EXPECT_EQ(SceneManager::Instance().sceneCount(), 2);
}

TEST_F(LoadFromHookTest, ALoadBetweenFramesIsCarriedOutAtOnce)
{
    LoadFirst(R"({"from": 1})");
    // Called from the test body with no hook running. No frame has passed either, so the loader
    // has not made a request of its own.
    Scene* second = SceneManager::Instance().LoadScene(1, LoadSceneMode::Single);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(GameObject::Find("second"), nullptr);
    EXPECT_EQ(GameObject::Find("loader"), nullptr);
}

} // namespace
