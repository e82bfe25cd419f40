/*
 * Tests BackgroundScene on small scenes written for each test: its two cameras, which scene counts
 * as the current instance, the messages it sends and the render settings it applies. SceneText
 * builds the JSON, and Load writes it, loads it on top of what is there and returns the component
 * on its root. The last test is run with several cases, each pairing extra scene fields with the
 * complete settings they must produce.
 */
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "foundation/messaging/Messenger.h"
#include "tests/support/RuntimeTest.h"
#include "world/BackgroundScene.h"
#include "world/RegisterWorldTypes.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A background scene root with two cameras that start out as ordinary, enabled main cameras.
std::string SceneText(const std::string& name, const std::string& fields = "")
{
    // The extra fields are pasted in right after _backgroundCamera, inside the same JSON object. A
    // non-empty text must therefore begin with a comma, as the render settings cases do.
    return R"({"objects": [{"name": ")" + name + R"(", "id": 1,
        "components": [{"type": "BackgroundScene", "id": 2, "fields": {"_startCamera": {"ref": 11},
            "_backgroundCamera": {"ref": 21})"
        + fields + R"(}}],
        "children": [
          {"name": "StartCamera", "id": 10, "tag": "MainCamera", "components": [{"type": "Camera", "id": 11}]},
          {"name": "BackgroundCamera", "id": 20, "tag": "MainCamera", "components": [{"type": "Camera", "id": 21}]}]}]})";
}

class BackgroundSceneTest : public RuntimeTest {
protected:
    // The types must be registered before the first Load, because the scene text names
    // BackgroundScene and Camera by type.
    void SetUp() override
    {
        RuntimeTest::SetUp();
        RegisterWorldTypes();
        run().UseAssets(dataFolder() / "assets");
    }

    void Write(const std::string& relative, const std::string& text)
    {
        auto file = dataFolder() / "assets" / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // Loads a scene file additively and answers its root's BackgroundScene.
    BackgroundScene& Load(const std::string& name, const std::string& fields = "")
    {
        // One name serves as the file name and as the root object's name, and the root is then
        // found by it. Two scenes loaded at the same time need different names, or the search
        // could answer the wrong root.
        Write("Scenes/" + name + ".scene.json", SceneText(name, fields));
        engine::Scene* scene = engine::SceneManager::Instance().LoadSceneFile("Scenes/" + name);
        EXPECT_NE(scene, nullptr);
        engine::GameObject* root = engine::GameObject::Find(name);
        EXPECT_NE(root, nullptr);
        return *root->GetComponent<BackgroundScene>();
    }
};

TEST_F(BackgroundSceneTest, ItsCamerasOnlyGivePoses)
{
    BackgroundScene& scene = Load("scene_background_a");

    ASSERT_NE(scene.StartCamera(), nullptr);
    ASSERT_NE(scene.BackgroundCamera(), nullptr);
    EXPECT_EQ(scene.StartCamera()->gameObject().Name(), "StartCamera");
    EXPECT_EQ(scene.BackgroundCamera()->gameObject().Name(), "BackgroundCamera");
    // This runs before any frame, so the cameras must already be disabled and untagged when the
    // load returns. SceneText leaves both enabled and tagged MainCamera, so the change has to come
    // from the component.
    for (engine::Camera* camera : { scene.StartCamera(), scene.BackgroundCamera() }) {
        EXPECT_FALSE(camera->enabled()) << camera->gameObject().Name();
        EXPECT_EQ(camera->gameObject().tag(), "Untagged") << camera->gameObject().Name();
    }
    // A frame later there must still be no active camera, which shows that nothing has switched
    // them on again.
    Frame();
    EXPECT_EQ(engine::Camera::main(), nullptr);
    EXPECT_TRUE(engine::Camera::allCameras().empty());
}

TEST_F(BackgroundSceneTest, TheNewestSceneIsTheInstanceUntilItGoes)
{
    BackgroundScene& first = Load("scene_background_first");
    EXPECT_EQ(BackgroundScene::Instance(), &first);
    BackgroundScene& second = Load("scene_background_second");
    EXPECT_EQ(BackgroundScene::Instance(), &second);

    // The old scene unloading after the new one arrived leaves the new one registered...
    engine::Destroy(first.gameObject());
    // Destruction takes effect as the frame runs, so the instance is checked after it.
    Frame();
    EXPECT_EQ(BackgroundScene::Instance(), &second);
    // ...and the last one going leaves none.
    engine::Destroy(second.gameObject());
    Frame();
    EXPECT_EQ(BackgroundScene::Instance(), nullptr);
}

TEST_F(BackgroundSceneTest, ALeavingOlderSceneDoesNotTakeTheNewerOneWithIt)
{
    BackgroundScene& first = Load("scene_background_first");
    BackgroundScene& second = Load("scene_background_second");
    // The newer scene goes first here, the reverse of the test above. Instance does not fall back
    // to an earlier scene that is still loaded.
    engine::Destroy(second.gameObject());
    Frame();
    // The older scene is not registered again: it has been replaced.
    EXPECT_EQ(BackgroundScene::Instance(), nullptr);
    // The older scene must still be alive; otherwise the null instance above would prove nothing
    // about replacement.
    EXPECT_FALSE(first.gameObject().IsDestroyRequested());
}

TEST_F(BackgroundSceneTest, AnnouncesItselfOnItsFirstFrameAndWhenDestroyed)
{
    std::vector<BackgroundScene*> loaded;
    std::vector<BackgroundScene*> unloaded;
    // Both listeners join before the load, so an announcement made too early would be recorded as
    // well.
    Messenger::BackgroundScene_Loaded.Join([&](BackgroundScene& scene) { loaded.push_back(&scene); });
    Messenger::BackgroundScene_Unloaded.Join([&](BackgroundScene& scene) { unloaded.push_back(&scene); });

    BackgroundScene& scene = Load("scene_background_a");
    EXPECT_TRUE(loaded.empty()) << "announced before its first frame";
    // Three frames rather than one, so that a scene announcing itself on every frame would give a
    // count of three and fail.
    Frames(3);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0], &scene);
    EXPECT_TRUE(unloaded.empty());

    engine::Destroy(scene.gameObject());
    Frame();
    ASSERT_EQ(unloaded.size(), 1u);
    // Destroying the scene must not send a second loaded message.
    EXPECT_EQ(loaded.size(), 1u);
}

// What SetSceneRenderSettings must leave in the global settings, whatever was there before.
struct RenderSettingsCase {
    // Describes the case in failure output; the test's own name comes from its index.
    const char* name;
    // JSON appended to the scene's fields, with its leading comma, or empty to test the defaults.
    const char* fields;
    // True when the sky material is expected, false when the skybox must be cleared to null.
    bool sky;
    glm::vec4 ambient;
    bool fog;
    glm::vec4 fogColor;
    engine::FogMode mode;
    float start;
    float end;
    float density;
};

// GoogleTest finds this function by its name and prints the case's description instead of the raw
// bytes of the struct.
void PrintTo(const RenderSettingsCase& value, std::ostream* out) { *out << value.name; }

class BackgroundSceneRenderSettings : public BackgroundSceneTest, public ::testing::WithParamInterface<RenderSettingsCase> { };

TEST_P(BackgroundSceneRenderSettings, AreWrittenWhole)
{
    const RenderSettingsCase& c = GetParam();
    // Written for every case, though only the one that names a sky refers to it.
    Write("Sky/mat_sky.material.json", R"({"shader": "Skybox/Gradient"})");
    BackgroundScene& scene = Load("scene_background_a", c.fields);

    // Settings of another scene, all unlike either case.
    engine::Material other("Skybox/Gradient");
    // Each setting is first given a value the case does not expect, so one that is not written
    // shows up as a leftover. For example, a start distance of 77 would remain where 0 or 12 is
    // expected.
    engine::RenderSettings::SetSkybox(&other);
    engine::RenderSettings::SetAmbientMode(engine::AmbientMode::Trilight);
    engine::RenderSettings::SetAmbientLight({ 0.1f, 0.2f, 0.3f, 1 });
    // The opposite of the expected value, since a fixed one would already match some of the cases.
    engine::RenderSettings::SetFog(!c.fog);
    engine::RenderSettings::SetFogColor({ 0.5f, 0.1f, 0.1f, 1 });
    engine::RenderSettings::SetFogMode(engine::FogMode::ExponentialSquared);
    engine::RenderSettings::SetFogStartDistance(77);
    engine::RenderSettings::SetFogEndDistance(88);
    engine::RenderSettings::SetFogDensity(0.5f);

    scene.SetSceneRenderSettings();

    if (c.sky) {
        ASSERT_NE(engine::RenderSettings::skybox(), nullptr);
        // The resource path leaves out the ".material.json" ending of the file written above.
        EXPECT_EQ(engine::RenderSettings::skybox()->resourcePath(), "Sky/mat_sky");
    } else {
        EXPECT_EQ(engine::RenderSettings::skybox(), nullptr);
    }
    // No case sets the ambient mode, yet it must come out Flat: the scene writes it itself over
    // the Trilight set above.
    EXPECT_EQ(engine::RenderSettings::ambientMode(), engine::AmbientMode::Flat);
    EXPECT_EQ(engine::RenderSettings::ambientLight(), c.ambient);
    EXPECT_EQ(engine::RenderSettings::fog(), c.fog);
    EXPECT_EQ(engine::RenderSettings::fogColor(), c.fogColor);
    EXPECT_EQ(engine::RenderSettings::fogMode(), c.mode);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogStartDistance(), c.start);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogEndDistance(), c.end);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogDensity(), c.density);
}

// The first case gives the defaults: distances 0 and 200, density 0.01. The linear case changes
// the distances to 12 and 340 and keeps that density; the exponential case changes the density to
// 0.03 and keeps the default distances. The expected values are complete, so a changed default has
// to be updated in each case that leans on it. Runs are named case0, case1 and so on because the
// descriptions contain spaces, which GoogleTest does not allow in names.
INSTANTIATE_TEST_SUITE_P(Cases, BackgroundSceneRenderSettings,
    ::testing::Values(RenderSettingsCase { "an unset scene: no sky, white light, no fog", "", false, { 1, 1, 1, 1 }, false, { 1, 1, 1, 1 },
                          engine::FogMode::Exponential, 0, 200, 0.01f },
        RenderSettingsCase { "linear fog", R"(, "_skyboxMaterial": "Sky/mat_sky", "_ambientLight": [0.4, 0.5, 0.6, 1],
        "_fog": {"_useFog": true, "_color": [0.2, 0.3, 0.4, 1], "_mode": 1, "_linearStartDistance": 12, "_linearEndDistance": 340})",
            true, { 0.4f, 0.5f, 0.6f, 1 }, true, { 0.2f, 0.3f, 0.4f, 1 }, engine::FogMode::Linear, 12, 340, 0.01f },
        RenderSettingsCase { "exponential fog keeps the other distances", R"(, "_fog": {"_useFog": true, "_expDensity": 0.03})", false,
            { 1, 1, 1, 1 }, true, { 1, 1, 1, 1 }, engine::FogMode::Exponential, 0, 200, 0.03f }),
    [](const auto& info) { return std::string("case") + std::to_string(info.index); });

} // namespace
