/*
 * Covers the path from JSON files to live objects: templates are read into sleeping prototypes and
 * copied with Instantiate, while scenes are created through SceneManager. Tests write their files
 * below the assets folder that SetUp points the runtime at, load them, step frames where timing
 * matters, and inspect the resulting tree. Probe ties these together, as its fields exercise
 * reading and reference remapping and its static journal shows the order of Awake and Start.
 * Faulty input is checked through captured log messages along with whatever was still loaded.
 */
#include "tests/support/RuntimeTest.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ObjectDump.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace engine;

namespace {

// Records creation and first-frame hooks across objects, with a reference to test remapping.
struct Probe : Component {
    // Shared by the probes of a test and cleared in SetUp, so entries from different objects
    // appear in the order in which their hooks ran.
    static std::vector<std::string>& Journal()
    {
        static std::vector<std::string> journal;
        return journal;
    }
    std::string label;
    int count = 0;
    // A default other than zero, so a test can tell a field left alone from one that was reset to
    // 0.
    float scale = 1.5f;
    Ref<GameObject> buddy;
    Ref<Probe> partner;
    std::vector<int> numbers;

    void Fields(FieldVisitor& visitor) override
    {
        visitor.Field("label", label);
        visitor.Field("count", count);
        visitor.Field("scale", scale);
        visitor.Field("buddy", buddy);
        visitor.Field("partner", partner);
        visitor.Field("numbers", numbers);
    }

protected:
    // The label is read from a field, so an entry such as "first.Awake" also proves that fields
    // are filled in before Awake runs.
    void Awake() override { Journal().push_back(label + ".Awake"); }
    void Start() override { Journal().push_back(label + ".Start"); }
};

} // namespace

class SceneTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        TypeRegistry::Register<Probe>("Probe");
        Probe::Journal().clear();
        _assets = dataFolder() / "assets";
        run().UseAssets(_assets);
    }
    void Write(const std::string& relative, const std::string& text)
    {
        auto file = _assets / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // Puts the build table in place on each call: index 0 is "first" and index 1 is "second". It
    // writes no files, so a test has to write the scenes it wants to find.
    SceneManager& Scenes()
    {
        auto& manager = SceneManager::Instance();
        manager.SetBuildTable({ { "Assets/Scenes/first", "Scenes/first" }, { "Assets/Scenes/second", "Scenes/second" } });
        return manager;
    }
    // Uses the label as both object name and Probe label, so "first" can be found by name and
    // appears in the journal as "first.Awake". The text is not escaped and must be fit for a JSON
    // string.
    static std::string ProbeScene(const std::string& label)
    {
        return R"({"objects": [{"name": ")" + label + R"(", "components": [{"type": "Probe", "fields": {"label": ")" + label + R"("}}]}]})";
    }

    std::filesystem::path _assets;
};

TEST_F(SceneTest, TemplatesLoadTheirTreeAndReferencesPointIntoEachCopy)
{
    // Ids 1 and 3 are objects, 2 and 4 their probes. The root refers forward to 3 and 4, which
    // come later in the file, and the child refers back to 2, so references can be resolved only
    // once the whole tree is known.
    Write("Things/Pair.template.json", R"({
        "name": "Pair", "id": 1,
        "components": [{"type": "Probe", "id": 2, "fields": {"label": "root", "buddy": {"ref": 3}, "partner": {"ref": 4}, "numbers": [1, 2, 3]}}],
        "children": [{"name": "Buddy", "id": 3, "position": [1, 2, 3],
                      "components": [{"type": "Probe", "id": 4, "fields": {"label": "child", "partner": {"ref": 2}}}]}]
    })");
    GameObject* prototype = Templates::Load("Things/Pair");
    ASSERT_NE(prototype, nullptr);
    EXPECT_TRUE(Probe::Journal().empty()); // prototypes never wake

    GameObject& first = Instantiate(*prototype);
    // With two copies of one prototype, a reference left pointing at the prototype or into the
    // other copy would fail the checks below.
    GameObject& second = Instantiate(*prototype);
    EXPECT_EQ(first.Name(), "Pair(Clone)");
    for (GameObject* copy : { &first, &second }) {
        auto* root = copy->GetComponent<Probe>();
        GameObject& child = copy->transform().GetChild(0).gameObject();
        EXPECT_EQ(root->buddy.Get(), &child);
        EXPECT_EQ(root->partner.Get(), child.GetComponent<Probe>());
        EXPECT_EQ(child.GetComponent<Probe>()->partner.Get(), root);
        EXPECT_EQ(root->numbers, (std::vector<int> { 1, 2, 3 }));
        EXPECT_EQ(child.transform().localPosition(), glm::vec3(1, 2, 3));
    }
    // Each copy wakes parent first and is finished before the next begins, hence the same pair
    // twice.
    EXPECT_EQ(Probe::Journal(), (std::vector<std::string> { "root.Awake", "child.Awake", "root.Awake", "child.Awake" }));
}

TEST_F(SceneTest, PlacedModelsAreCopiedAndTheirNodesCanBeReferenced)
{
    int reads = 0;
    // Stands in for the model reader: it builds lamp/body/bulb as a prototype tree and returns
    // null for other paths, which is how a missing model is signalled.
    Templates::SetModelSource([&reads](std::string_view path) -> std::unique_ptr<GameObject> {
        ++reads;
        if (path != "Models/lamp")
            return nullptr;
        auto root = GameObject::CreatePrototype("lamp");
        auto body = GameObject::CreatePrototype("body");
        body->transform().AdoptPrototypeChild(GameObject::CreatePrototype("bulb"));
        root->transform().AdoptPrototypeChild(std::move(body));
        return root;
    });
    // The nodeIds entry gives the node at a path below the model's root an id, so "body/bulb": 7
    // lets the root's buddy name a node the template does not list itself. "Right" asks for a path
    // the model lacks, which costs only the id: the model is still placed.
    Write("Things/Lamps.template.json", R"({
        "name": "Lamps", "components": [{"type": "Probe", "fields": {"label": "root", "buddy": {"ref": 7}}}],
        "children": [
            {"name": "Left", "model": "Models/lamp", "position": [1, 0, 0], "nodeIds": {"body/bulb": 7},
             "components": [{"type": "Probe", "fields": {"label": "left"}}]},
            {"name": "Right", "model": "Models/lamp", "nodeIds": {"body/none": 8}},
            {"name": "Broken", "model": "Models/missing"}
        ]
    })");
    LogCapture log;
    GameObject* prototype = Templates::Load("Things/Lamps");
    ASSERT_NE(prototype, nullptr);
    // Three children name two different paths. The second lamp reuses the first read, and the
    // failed read of Models/missing counts as the other.
    EXPECT_EQ(reads, 2) << "each model is read once";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "uses the missing model \"Models/missing\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no node 'body/none'"));

    GameObject& copy = Instantiate(*prototype);
    ASSERT_EQ(copy.transform().childCount(), 2) << "the missing model is skipped";
    Transform* left = copy.transform().Find("Left");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->localPosition(), glm::vec3(1, 0, 0));
    EXPECT_NE(left->gameObject().GetComponent<Probe>(), nullptr) << "an entry's components join the model's root";
    // Left and Right both hold a bulb from the same model; id 7 was given in Left's entry, so the
    // reference must reach that one.
    EXPECT_EQ(copy.GetComponent<Probe>()->buddy.Get(), &left->Find("body/bulb")->gameObject());
    EXPECT_NE(copy.transform().Find("Right/body/bulb"), nullptr);
}

TEST_F(SceneTest, ChildrenCanBePlacedInsideAModelCopyByTheirParentPath)
{
    Templates::SetModelSource([](std::string_view) {
        auto root = GameObject::CreatePrototype("lamp");
        auto body = GameObject::CreatePrototype("body");
        body->transform().AdoptPrototypeChild(GameObject::CreatePrototype("bulb"));
        root->transform().AdoptPrototypeChild(std::move(body));
        return root;
    });
    // A child's parent path starts below the model's root: Glow goes under the bulb, and Cord,
    // which names none, goes directly under the root. For Lost the path breaks at "none", and the
    // child is dropped, not hung on the root or on body, the last node that matched.
    Write("Things/Shade.template.json", R"({
        "name": "Shade", "model": "Models/lamp", "children": [
            {"name": "Glow", "parent": "body/bulb", "id": 5, "components": [{"type": "Probe", "fields": {"label": "glow"}}]},
            {"name": "Cord"},
            {"name": "Lost", "parent": "body/none"}
        ],
        "components": [{"type": "Probe", "fields": {"buddy": {"ref": 5}}}]
    })");
    LogCapture log;
    GameObject* prototype = Templates::Load("Things/Shade");
    ASSERT_NE(prototype, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "names a parent node that is not there"));
    GameObject& copy = Instantiate(*prototype);
    Transform* glow = copy.transform().Find("body/bulb/Glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(copy.GetComponent<Probe>()->buddy.Get(), &glow->gameObject());
    EXPECT_NE(copy.transform().Find("Cord"), nullptr);
    EXPECT_EQ(copy.transform().Find("Lost"), nullptr);
    EXPECT_EQ(copy.transform().Find("body/Lost"), nullptr);
}

TEST_F(SceneTest, CopyingALiveObjectRemapsInsideAndKeepsOutsideReferences)
{
    GameObject& outside = GameObject::Create("outside");
    GameObject& original = GameObject::Create("original");
    GameObject& inner = GameObject::Create("inner", original.transform());
    auto& probe = original.AddComponent<Probe>();
    probe.label = "original";
    probe.count = 5;
    // This reference leads into the tree being copied and must be redirected to the copy's child.
    // The one set on the inner probe leads out of the tree and must keep its target.
    probe.buddy = Ref<GameObject>(inner);
    auto& other = inner.AddComponent<Probe>();
    other.buddy = Ref<GameObject>(outside);

    GameObject& copy = Instantiate(original);
    auto* copied = copy.GetComponent<Probe>();
    EXPECT_EQ(copied->count, 5);
    EXPECT_EQ(copied->buddy.Get(), &copy.transform().GetChild(0).gameObject());
    EXPECT_EQ(copy.transform().GetChild(0).gameObject().GetComponent<Probe>()->buddy.Get(), &outside);

    // Copies the object holding the probe and returns the new object's Probe, so the label comes
    // across but the address differs.
    Probe& copiedProbe = Instantiate(probe);
    EXPECT_EQ(copiedProbe.label, "original");
    EXPECT_NE(&copiedProbe, &probe);
}

TEST_F(SceneTest, ADumpReadsBackAsTheSameTree)
{
    // Uses values away from the defaults, an inactive child, a rotation and a reference, because a
    // property the dump left out would otherwise read back unchanged by luck.
    Write("Things/Pair.template.json", R"({"name": "Pair", "id": 1, "layer": 5, "tag": "Player",
        "components": [{"type": "Probe", "id": 2, "fields": {"label": "x", "count": 3, "buddy": {"ref": 3}}}],
        "children": [{"name": "Child", "id": 3, "active": false, "rotation": [0, 90, 0]}]})");
    GameObject* prototype = Templates::Load("Things/Pair");
    ASSERT_NE(prototype, nullptr);
    auto dump = DumpObject(*prototype);
    Write("Things/Again.template.json", dump.dump());
    GameObject* again = Templates::Load("Things/Again");
    ASSERT_NE(again, nullptr);
    // Compares dump with dump, so the dump need not spell ids or rotations like the file above. A
    // property lost in both would still compare equal, which is why the layer and the active flag
    // are checked separately.
    EXPECT_EQ(DumpObject(*again), dump);
    EXPECT_EQ(again->layer(), 5);
    EXPECT_FALSE(again->transform().GetChild(0).gameObject().activeSelf());
}

TEST_F(SceneTest, MalformedTemplatesAreReportedWithTheirFileAndSkipped)
{
    struct Case {
        const char* text;
        const char* logged;
        bool loads;
    };
    // The last column separates two outcomes: a file whose text or overall shape is wrong gives no
    // prototype, while a bad component, field, reference or child costs just that part and the
    // rest loads.
    const Case cases[] = {
        { "{ not json", "is not valid JSON", false },
        { R"({"name": "A", "components": 5})", "\"components\" that is not a list", false },
        { R"({"name": "A", "components": [{"type": "Nope"}]})", "unknown component type \"Nope\"", true },
        { R"({"name": "A", "components": [{"type": "Probe", "fields": {"count": "many"}}]})",
            "field 'count' of Probe on object 'A' should be an integer", true },
        { R"({"name": "A", "components": [{"type": "Probe", "fields": {"buddy": {"ref": 99}}}]})", "names id 99", true },
        { R"({"name": "A", "children": [7]})", "is not a JSON object", true },
    };
    int index = 0;
    for (const auto& entry : cases) {
        // Each case has a path of its own, so the template loaded and the file name looked for in
        // the log belong to this case.
        std::string path = "Broken/Case" + std::to_string(index++);
        Write(path + ".template.json", entry.text);
        LogCapture log;
        GameObject* loaded = Templates::Load(path);
        EXPECT_EQ(loaded != nullptr, entry.loads) << entry.text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, entry.logged)) << entry.text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, path)) << "the message names the file: " << entry.text;
    }
    LogCapture log;
    EXPECT_EQ(Templates::Load("Missing/Thing"), nullptr);
    // A file that is not there is a warning, unlike the malformed files above, which are errors.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Template not found: Missing/Thing"));
}

// A number its field cannot hold is reported and leaves the field as it was: never wrapped into
// range, never an infinity or an undefined conversion.
TEST_F(SceneTest, NumbersBeyondTheirFieldsAreReportedAndKeepTheDefault)
{
    struct Case {
        const char* text;
        const char* logged;
    };
    // Wrapping would show as follows: 18446744073709551615 cut to 32 bits is -1, and layer
    // 4294967299 is 2^32 + 3, so it would pass as layer 3. The lowest 64-bit integer would wrap to
    // 0, the same as the default, so there the log message is what proves the refusal. 1e39 is
    // past the largest float, about 3.4e38, and would become infinity.
    const Case cases[] = {
        { R"({"name": "A", "components": [{"type": "Probe", "fields": {"count": 18446744073709551615}}]})", "should be a 32-bit integer" },
        { R"({"name": "A", "components": [{"type": "Probe", "fields": {"count": -9223372036854775808}}]})", "should be a 32-bit integer" },
        { R"({"name": "A", "components": [{"type": "Probe", "fields": {"scale": 1e300}}]})", "field 'scale' of Probe" },
        { R"({"name": "A", "components": [{"type": "Probe", "fields": {"scale": -1e39}}]})", "field 'scale' of Probe" },
        { R"({"name": "A", "position": [1e300, 0, 0]})", "has a pose that is not three numbers" },
        { R"({"name": "A", "layer": 4294967299})", "has a layer outside 0..31" },
        { R"({"name": "A", "rotationQuat": [0, 0, 1e39, 1]})", "has a rotationQuat that is not [x, y, z, w]" },
    };
    int index = 0;
    for (const auto& entry : cases) {
        std::string path = "Ranges/Case" + std::to_string(index++);
        Write(path + ".template.json", entry.text);
        LogCapture log;
        GameObject* loaded = Templates::Load(path);
        ASSERT_NE(loaded, nullptr) << entry.text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, entry.logged)) << entry.text;
        EXPECT_EQ(loaded->layer(), 0) << entry.text;
        EXPECT_EQ(loaded->transform().localPosition(), glm::vec3(0)) << entry.text;
        // glm takes w first, so this is the identity rotation, whereas the file's rotationQuat
        // puts w last.
        EXPECT_EQ(loaded->transform().localRotation(), glm::quat(1, 0, 0, 0)) << entry.text;
        // The pose and layer cases have no Probe, so the field checks apply only to the others.
        if (const Probe* probe = loaded->GetComponent<Probe>()) {
            EXPECT_EQ(probe->count, 0) << entry.text;
            EXPECT_EQ(probe->scale, 1.5f) << entry.text;
        }
    }
}

TEST_F(SceneTest, ASceneLoadWakesAllObjectsBeforeAnyStart)
{
    Write("Scenes/first.scene.json", R"({"objects": [
        {"name": "a", "components": [{"type": "Probe", "fields": {"label": "a"}}]},
        {"name": "b", "components": [{"type": "Probe", "fields": {"label": "b"}}]}]})");
    auto& manager = Scenes();
    // The table row is "Scenes/first", yet the scene is found by its last path segment alone.
    Scene* scene = manager.LoadScene("first");
    ASSERT_NE(scene, nullptr);
    Frame();
    // One Awake and one Start per object, grouped by hook and not by object. Code in Start can
    // therefore count on the other objects of the scene having woken.
    EXPECT_EQ(Probe::Journal(), (std::vector<std::string> { "a.Awake", "b.Awake", "a.Start", "b.Start" }));
    EXPECT_EQ(scene->rootCount(), 2);
    EXPECT_EQ(&manager.GetActiveScene(), scene);
}

TEST_F(SceneTest, SingleLoadsReplaceScenesButKeepPersistentObjects)
{
    Write("Scenes/first.scene.json", ProbeScene("first"));
    Write("Scenes/second.scene.json", ProbeScene("second"));
    auto& manager = Scenes();
    manager.LoadScene(0);
    GameObject& kept = GameObject::Create("kept");
    DontDestroyOnLoad(kept);
    Ref<GameObject> firstObject(GameObject::Find("first"));

    int loadedEvents = 0;
    // Joined after the first load, so the count of 2 below covers the additive and the single
    // load.
    manager.sceneLoaded.Join([&](Scene&, LoadSceneMode) { ++loadedEvents; });
    manager.LoadScene(1, LoadSceneMode::Additive);
    EXPECT_EQ(manager.sceneCount(), 2);
    EXPECT_TRUE(firstObject);

    // "second" is already loaded additively at this point. A count of 1 afterwards means that both
    // "first" and the earlier "second" were replaced by the new one.
    manager.LoadScene(1, LoadSceneMode::Single);
    EXPECT_EQ(manager.sceneCount(), 1);
    EXPECT_FALSE(firstObject);
    EXPECT_NE(GameObject::Find("kept"), nullptr);
    EXPECT_EQ(loadedEvents, 2);
}

TEST_F(SceneTest, HeldActivationKeepsProgressAtNinetyPercent)
{
    Write("Scenes/second.scene.json", ProbeScene("second"));
    auto& manager = Scenes();
    auto operation = manager.LoadSceneAsync(1, LoadSceneMode::Single);
    ASSERT_TRUE(operation);
    // Set before any frame has run, so the load cannot activate before it is held back.
    operation->allowSceneActivation = false;
    EXPECT_EQ(operation->progress(), 0.0f);
    Frames(5);
    // 0.9 means that everything except activation is done. Further frames do not move it, and no
    // object of the scene exists yet.
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    EXPECT_FALSE(operation->isDone());
    EXPECT_EQ(GameObject::Find("second"), nullptr);

    operation->allowSceneActivation = true;
    Frame();
    EXPECT_TRUE(operation->isDone());
    EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
    EXPECT_NE(GameObject::Find("second"), nullptr);
    // The frame that activates the scene runs Awake but not yet Start, which follows in the next
    // frame.
    EXPECT_EQ(Probe::Journal(), (std::vector<std::string> { "second.Awake" }));
    Frame();
    EXPECT_EQ(Probe::Journal().back(), "second.Start");
}

TEST_F(SceneTest, ALoadReadOffTheFrameLoopHandsTheParsedFileToTheReaderAheadAndActivatesAfterIt)
{
    Write("Scenes/second.scene.json", ProbeScene("second"));
    auto& manager = Scenes();
    // Atomic because the preloader writes it from the reading thread. It starts as true so that a
    // preloader that was never called fails the check below.
    std::atomic<bool> onFrameLoop { true };
    std::string seen;
    bool finished = false;
    const std::thread::id frameLoop = std::this_thread::get_id();
    // Works in two stages: this part gets the parsed scene on the reading thread, and the function
    // it returns runs later on the frame loop, before the scene's objects exist. Lookups of live
    // objects belong in the second stage.
    SceneManager::SetPreloader([&](const nlohmann::json& scene, const std::filesystem::path& assets) -> std::function<void()> {
        onFrameLoop = std::this_thread::get_id() == frameLoop;
        seen = scene.at("objects").at(0).at("name").get<std::string>() + " in " + assets.filename().string();
        return [&] {
            // Left for the frame loop, just before the scene's objects are made.
            finished = GameObject::Find("second") == nullptr;
        };
    });
    auto operation = manager.LoadSceneAsync(1, LoadSceneMode::Additive, SceneManager::ReadAhead::OffFrameLoop);
    ASSERT_TRUE(operation);
    // The reading thread finishes at a time the test cannot predict, so frames are stepped until
    // the operation is done. The limit of 1000 turns a load that never ends into a failed
    // assertion and not a hang.
    for (int frame = 0; frame < 1000 && !operation->isDone(); ++frame) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(operation->isDone());
    EXPECT_FALSE(onFrameLoop) << "the file is read ahead on a thread of its own";
    EXPECT_EQ(seen, "second in assets");
    EXPECT_TRUE(finished);
    EXPECT_NE(GameObject::Find("second"), nullptr);
    EXPECT_EQ(Probe::Journal(), (std::vector<std::string> { "second.Awake" }));
    // The preloader is held statically and captures this test's locals by reference, so it is
    // removed before they go out of scope.
    SceneManager::SetPreloader({});

    // A missing file loads as an empty scene, as on the frame loop.
    manager.SetBuildTable({ { "Assets/Scenes/first", "Scenes/first" }, { "Assets/Scenes/none", "Scenes/none" } });
    auto missing = manager.LoadSceneAsync(1, LoadSceneMode::Additive, SceneManager::ReadAhead::OffFrameLoop);
    for (int frame = 0; frame < 1000 && !missing->isDone(); ++frame) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(missing->isDone());
    EXPECT_NE(manager.GetSceneByName("none"), nullptr);
}

TEST_F(SceneTest, AsyncUnloadDestroysTheScenesObjects)
{
    Write("Scenes/first.scene.json", ProbeScene("first"));
    auto& manager = Scenes();
    Scene* scene = manager.LoadScene(0, LoadSceneMode::Additive);
    Ref<GameObject> object(GameObject::Find("first"));
    auto operation = manager.UnloadSceneAsync(*scene);
    // Asking for the unload destroys nothing by itself; the object goes in the next frame,
    // together with the operation being marked done.
    EXPECT_TRUE(object);
    Frame();
    EXPECT_TRUE(operation->isDone());
    EXPECT_FALSE(object);
}

TEST_F(SceneTest, UnknownScenesAndMissingFilesFallBack)
{
    auto& manager = Scenes();
    LogCapture log;
    // The table has two rows, so 7 is past its end and -1 before its start. Both loads give null,
    // unlike a valid row whose file is missing, which gives an empty scene and a warning.
    EXPECT_EQ(manager.LoadScene(7), nullptr);
    EXPECT_EQ(manager.LoadSceneAsync(-1), nullptr);
    Scene* empty = manager.LoadScene(0); // its file does not exist
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->rootCount(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Scene file not found"));
}

TEST_F(SceneTest, StartupHooksRunAroundTheFirstScene)
{
    Write("Scenes/first.scene.json", ProbeScene("first"));
    std::vector<std::string> order;
    // Registered ahead of the BeforeSceneLoad hook, so the expected order can come only from the
    // phases and not from the order of registration. Each hook also notes whether "first" exists,
    // which places it before or after the load.
    SceneManager::RegisterStartupHook(
        StartupPhase::AfterSceneLoad, [&] { order.push_back(GameObject::Find("first") ? "after, scene loaded" : "after, no scene"); });
    SceneManager::RegisterStartupHook(
        StartupPhase::BeforeSceneLoad, [&] { order.push_back(GameObject::Find("first") ? "before, scene loaded" : "before, no scene"); });
    Scenes().Start(0);
    EXPECT_EQ(order, (std::vector<std::string> { "before, no scene", "after, scene loaded" }));
}
