/*
 * Checks the background scenes the game ships, using the real asset folder and a headless graphics
 * context shared by the suite. One test compares the catalogue's scene names with the list of
 * places here. The other runs once per place: it loads the scene, checks its log, sky and cameras,
 * then draws it with and without the place's objects and compares the two pictures. It also writes
 * the full picture to the output folder for a person to look at.
 */
#include "data/catalogues/BackgroundDatabase.h"
#include "data/vocabulary/EnumText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "foundation/EnumUtils.h"
#include "foundation/scenes/SceneTable.h"
#include "foundation/scenes/SceneUtility.h"
#include "tests/support/RuntimeTest.h"
#include "tests/support/SharedHeadlessContext.h"
#include "world/BackgroundScene.h"
#include "world/RegisterWorldTypes.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace {

// The places of the background catalogue, by the scene each names.
const char* const PLACES[] = { "office", "beach_house", "space_rock", "zen_garden", "candy_shop", "lodge", "picnic", "space_station",
    "tropical", "underwater", "patio", "antique" };

// The size is used to open the context and again to walk the pixels, so both must come from these
// constants.
constexpr int FRAME_WIDTH = 320;
constexpr int FRAME_HEIGHT = 180;

// Serves both the plain catalogue test and the test run per place. A TEST_F on it must not call
// GetParam, which has a value only inside a TEST_P.
class BackgroundSceneFiles : public RuntimeTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The context is opened once for the suite rather than for each place. A failure to open shows
    // up in the drawing test, which asserts that the context exists.
    static void SetUpTestSuite() { SharedHeadlessContext::Open(FRAME_WIDTH, FRAME_HEIGHT); }
    static void TearDownTestSuite() { SharedHeadlessContext::Close(); }

    void SetUp() override
    {
        RuntimeTest::SetUp();
        run().UseAssets(ZOFZOF_ASSETS_DIR);
        RegisterWorldTypes();
        SceneTable::Install();
    }

    // Joins the prefix to a place: "lodge" becomes "scene_background_lodge", the form both the
    // catalogue and the scene table use.
    static std::string SceneName(const std::string& place) { return "scene_background_" + place; }
};

TEST_F(BackgroundSceneFiles, TheCatalogueNamesExactlyThesePlaces)
{
    const BackgroundDatabase* catalogue = BackgroundDatabase::Instance();
    ASSERT_NE(catalogue, nullptr);
    std::set<std::string> named;
    for (int i = 0; i < catalogue->Count(); ++i)
        named.insert(EnumName(catalogue->GetBackgroundFromIndex(i)->Scene()));
    std::set<std::string> tested;
    for (const char* place : PLACES)
        tested.insert(SceneName(place));
    // Comparing whole sets fails in both directions: for a catalogue entry not listed in PLACES
    // and for a listed place the catalogue lacks. A new background must therefore be added to
    // PLACES, which also gives it a drawing test.
    EXPECT_EQ(named, tested);
}

TEST_P(BackgroundSceneFiles, LoadsCleanlyAndShowsThePlaceFromItsBackgroundCamera)
{
    ASSERT_TRUE(SharedHeadlessContext::Get()) << "headless EGL context could not be opened: " << SharedHeadlessContext::Error();
    const std::string place = GetParam();
    const int index = engine::SceneManager::Instance().IndexOf(SceneName(place));
    ASSERT_GE(index, 0) << SceneName(place) << " is not in the scene table";

    // Capturing starts before the load and goes on through the first frame, so messages from
    // loading and from starting up are both seen. Anything other than Info fails, warnings
    // included.
    engine::LogCapture log;
    engine::Scene* loaded = engine::SceneManager::Instance().LoadScene(index, engine::LoadSceneMode::Additive);
    ASSERT_NE(loaded, nullptr);
    Frame();
    for (const auto& entry : log.Entries())
        EXPECT_EQ(entry.level, engine::LogLevel::Info) << entry.message;

    BackgroundScene* scene = BackgroundScene::Instance();
    ASSERT_NE(scene, nullptr) << "no BackgroundScene registered itself";
    EXPECT_EQ(scene->gameObject().transform().parent(), nullptr) << "BackgroundScene is not on a root object";
    engine::Material* sky = scene->SkyboxMaterial();
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->shaderName(), "Skybox/Panoramic");
    ASSERT_NE(sky->mainTexture(), nullptr) << "the sky has no picture";
    ASSERT_NE(scene->StartCamera(), nullptr);
    ASSERT_NE(scene->BackgroundCamera(), nullptr);
    EXPECT_NE(scene->StartCamera(), scene->BackgroundCamera());
    EXPECT_EQ(engine::Camera::main(), nullptr) << "a background scene camera would draw the world";

    // The sky alone first (the place's objects hidden), then the whole scene.
    scene->SetSceneRenderSettings();
    engine::Camera& camera = *scene->BackgroundCamera();
    engine::GameObject* placeObject = nullptr;
    // Looks at direct children of the root only, so the place's objects must sit under a child
    // named exactly "Place".
    for (const auto& child : scene->gameObject().transform().Children())
        if (child->Name() == "Place")
            placeObject = child.get();
    ASSERT_NE(placeObject, nullptr);
    placeObject->SetActive(false);
    camera.Render();
    // The screen is read back before the second render, which draws over the same target.
    const engine::Image skyOnly = SharedHeadlessContext::Get()->ReadScreen();
    placeObject->SetActive(true);
    camera.Render();
    const engine::Image frame = SharedHeadlessContext::Get()->ReadScreen();
    ASSERT_EQ(frame.width(), FRAME_WIDTH);
    ASSERT_EQ(frame.height(), FRAME_HEIGHT);

    // The picture is saved before the pixel checks, so a place that fails them can still be looked
    // at.
    std::filesystem::create_directories(WORLD_TEST_OUTPUT);
    engine::PngCodec::WriteFile(std::filesystem::path(WORLD_TEST_OUTPUT) / (place + ".png"), frame);

    // The sky drew: not one flat clear colour.
    const auto& skyPixels = skyOnly.pixels();
    EXPECT_TRUE(std::any_of(skyPixels.begin(), skyPixels.end(), [&](const engine::Color32& p) {
        return p.r != skyPixels[0].r || p.g != skyPixels[0].g || p.b != skyPixels[0].b;
    })) << "the sky is one colour";
    // The place drew over it across the lower half of the view, where the floor and props stand.
    int covered = 0;
    int lowerHalf = 0;
    // Rows are counted from the bottom, so the first 90 of 180 are the lower half: 320 x 90 =
    // 28800 pixels, of which more than 14400 must be covered.
    for (int y = 0; y < FRAME_HEIGHT / 2; ++y)
        for (int x = 0; x < FRAME_WIDTH; ++x, ++lowerHalf) {
            // A pixel counts as covered when its channel differences add up to more than 12. A
            // change of 4 in each of red, green and blue gives 12 and is not counted, so slight
            // shifts in colour do not pass for an object.
            const engine::Color32 a = frame.GetPixel(x, y);
            const engine::Color32 b = skyOnly.GetPixel(x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 12)
                ++covered;
        }
    EXPECT_GT(covered, lowerHalf / 2) << "the floor and props cover little of the view; see " << WORLD_TEST_OUTPUT;
}

// Names each run after its place. GoogleTest accepts only letters, digits and underscores there,
// so an entry in PLACES must keep to them.
INSTANTIATE_TEST_SUITE_P(
    Places, BackgroundSceneFiles, ::testing::ValuesIn(PLACES), [](const auto& info) { return std::string(info.param); });

} // namespace
