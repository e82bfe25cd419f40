// The title over the main scene: it loads the main scene beneath itself, waits for the HUD, then for a
// press on Play, starts the game in the press's frame, and hands the input back when it has gone.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/events/PointerEventData.h"
#include "foundation/core/MainScene.h"
#include "foundation/core/RegisterFoundationTypes.h"
#include "foundation/input/PlayerInput.h"
#include "foundation/scenes/SceneTable.h"
#include "hud/overlay/UIManager.h"
#include "tests/support/RuntimeTest.h"
#include "world/RegisterWorldTypes.h"
#include "world/TitleScene.h"

#include <filesystem>
#include <fstream>

namespace {

// Holds no HUD, so each test decides through HudComesUp when, or whether, one appears.
constexpr const char* MAIN = R"({"objects": [{"name": "MainScene", "id": 1, "components": [{"type": "MainScene", "id": 2}]}]})";

// The title's parts as its scene holds them: the camera and its logo box, the two halves (the Play
// shape below), the backdrop and three faces.
constexpr const char* TITLE = R"({"objects": [{"name": "TitleScene", "id": 1, "position": [0, 1000, 0],
  "components": [{"type": "TitleScene", "id": 2, "fields": {
     "_playButton": {"ref": 31}, "_topContainer": {"ref": 20}, "_bottomContainer": {"ref": 30},
     "_background": {"ref": 11}, "_camera": {"ref": 41}, "_cameraRegionLogo": {"ref": 51}, "_facesContainer": {"ref": 60}}}],
  "children": [
    {"name": "Background", "id": 10, "components": [{"type": "SpriteRenderer", "id": 11, "fields": {"_color": [1, 1, 1, 0.8]}}]},
    {"name": "Top", "id": 20, "position": [0, 1.3, 0]},
    {"name": "Bottom", "id": 30, "position": [0, -2.4, 0], "components": [
       {"type": "TitleSceneTitleShape", "id": 31, "fields": {"_innerSprites": [{"ref": 33}]}}],
     "children": [{"name": "body", "id": 32, "components": [{"type": "SpriteRenderer", "id": 33}]}]},
    {"name": "TitleCamera", "id": 40, "position": [0, 0, -10], "components": [{"type": "Camera", "id": 41, "fields": {"_orthographic": true}}]},
    {"name": "Region_Logo", "id": 50, "components": [{"type": "CameraRegion", "id": 51, "fields": {"_size": [16, 9]}}]},
    {"name": "Faces", "id": 60, "children": [
       {"name": "Face_0", "id": 61, "components": [{"type": "SpriteRenderer", "id": 62}]},
       {"name": "Face_1", "id": 63, "components": [{"type": "SpriteRenderer", "id": 64}]},
       {"name": "Face_2", "id": 65, "components": [{"type": "SpriteRenderer", "id": 66}]}]}]}]})";

// Writes a small main scene and title scene into the run's own assets folder, then drives the real
// scene types frame by frame at 30 frames a second. Presses go straight to the Play shape, so they
// still arrive while PlayerInput is Inactive.
class TitleSceneTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        RegisterFoundationTypes();
        RegisterWorldTypes();
        SceneTable::Install();
        const auto assets = dataFolder() / "assets";
        std::filesystem::create_directories(assets / "Scenes");
        // Load names only scene_title, but the title loads the main scene itself, so both files
        // must exist beforehand.
        std::ofstream(assets / "Scenes" / "scene_main.scene.json", std::ios::binary) << MAIN;
        std::ofstream(assets / "Scenes" / "scene_title.scene.json", std::ios::binary) << TITLE;
        run().UseAssets(assets);
        // Starting from Game makes both changes visible: to Inactive during the title and back to
        // Game after it.
        PlayerInput::SetState(PlayerInput::State::Game, "test");
    }

    // A failed ASSERT returns from this helper only, not from the test that called it, and leaves
    // the later pointers null.
    void Load()
    {
        ASSERT_NE(engine::SceneManager::Instance().LoadSceneFile("Scenes/scene_title"), nullptr);
        title = TitleScene::Instance();
        ASSERT_NE(title, nullptr);
        main = MainScene::Instance();
        ASSERT_NE(main, nullptr) << "the main scene is loaded beneath at once";
        play = engine::GameObject::Find("Bottom")->GetComponent<TitleSceneTitleShape>();
    }

    void HudComesUp() { engine::GameObject::Create("HUD").AddComponent<UIManager>(); }

    // Calls the shape's handler as the event system would; the pointer id tells one finger from
    // another.
    void Press(int pointer = 0)
    {
        engine::ui::PointerEventData data;
        data.pointerId = pointer;
        play->OnPointerDown(data);
    }

    void Release(int pointer = 0)
    {
        engine::ui::PointerEventData data;
        data.pointerId = pointer;
        play->OnPointerUp(data);
    }

    // Not owned: the scenes own these objects. Once the title's scene is unloaded, title and play
    // must not be read, so the tests ask TitleScene::Instance() instead.
    TitleScene* title = nullptr;
    MainScene* main = nullptr;
    TitleSceneTitleShape* play = nullptr;
};

} // namespace

// Pins the order of the title's states: Init until a short wait after the HUD has passed, Ready,
// then Exiting from the accepted press.
TEST_F(TitleSceneTest, PressesBeforeReadyAreIgnoredAndTheAcceptedOneStartsTheGameAtOnce)
{
    Load();
    Frames(5);
    HudComesUp();
    Frame();
    EXPECT_EQ(PlayerInput::CurrentState(), PlayerInput::State::Inactive) << "nothing of the devices acts during the title";
    Frames(12); // 0.4 s after the HUD
    // 13 frames after the HUD, about 0.43 s, the title is still in Init; 18 frames, 0.6 s, is
    // enough for Ready.
    Press();
    Release();
    EXPECT_EQ(title->CurrentState(), TitleScene::State::Init);
    EXPECT_FALSE(main->IsStarted);
    Frames(5);
    // Ready rather than Exiting also shows that the early press was dropped, not kept for later.
    ASSERT_EQ(title->CurrentState(), TitleScene::State::Ready);

    Press();
    EXPECT_EQ(title->CurrentState(), TitleScene::State::Exiting);
    EXPECT_TRUE(main->IsStarted) << "in the press's own frame";
    EXPECT_EQ(PlayerInput::CurrentState(), PlayerInput::State::Inactive) << "until the title has gone";
    Release();

    engine::GameObject* top = engine::GameObject::Find("Top");
    ASSERT_NE(top, nullptr);
    // 8 frames after the press (0.27 s) the halves are still moving; by 20 frames (0.67 s) the
    // input is back.
    Frames(8);
    EXPECT_EQ(PlayerInput::CurrentState(), PlayerInput::State::Inactive);
    Frames(12); // the halves have moved 9 units apart
    EXPECT_EQ(PlayerInput::CurrentState(), PlayerInput::State::Game);
    // The unloading is given a few frames more than the return of the input.
    Frames(3);
    EXPECT_EQ(TitleScene::Instance(), nullptr) << "the title's scene is unloaded";
    EXPECT_NE(MainScene::Instance(), nullptr) << "and the main scene stays";
}

// The wait for the HUD has a limit, after which the title logs an error and carries on to a Play
// button that works.
TEST_F(TitleSceneTest, WithoutAHudTheTitleGivesUpWaitingAfterFiveSeconds)
{
    // Must exist before the frames in which the error is logged.
    engine::LogCapture log;
    Load();
    // 147 frames are 4.9 s, just short of the limit, and the input is still untouched; 5 more make
    // 152, just past it.
    Frames(30 * 5 - 3);
    EXPECT_EQ(PlayerInput::CurrentState(), PlayerInput::State::Game);
    Frames(5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[TitleScene] The main scene's HUD did not come up within 5 s"));
    EXPECT_EQ(PlayerInput::CurrentState(), PlayerInput::State::Inactive);
    // The wait before Ready applies after giving up too, so Ready is checked another 16 frames
    // (0.53 s) on.
    Frames(16);
    EXPECT_EQ(title->CurrentState(), TitleScene::State::Ready);
    Press();
    EXPECT_TRUE(main->IsStarted);
}

TEST_F(TitleSceneTest, OneFaceShowsAndTheCameraFramesTheLogo)
{
    Load();
    int shown = 0;
    // Find returns null for the faces that were not chosen, so the sum counts those showing. Which
    // face it is stays open.
    for (const char* name : { "Face_0", "Face_1", "Face_2" })
        shown += engine::GameObject::Find(name) != nullptr ? 1 : 0;
    EXPECT_EQ(shown, 1);
    HudComesUp();
    Frames(2);
    const engine::GameObject* camera = engine::GameObject::Find("TitleCamera");
    // The title's root sits at y 1000 and the logo box at its origin, so a camera centred on the
    // box has a world y of 1000.
    EXPECT_NEAR(camera->transform().position().y, 1000.f, 1e-3f);
    EXPECT_LT(camera->transform().position().z, 0.f) << "pulled back from the logo";
}

// Two fingers on Play: only the first press counts, and only its release springs the shape back.
TEST_F(TitleSceneTest, ASecondFingerNeitherPressesNorReleasesTheShape)
{
    Load();
    int clicks = 0;
    // The shape raises its click on the press, before any release, and does so although no HUD has
    // come up and the title is not ready.
    play->OnClickEvent.Join([&clicks] { ++clicks; });
    Press(0);
    Press(1);
    EXPECT_EQ(clicks, 1);
    Frames(4);
    EXPECT_NEAR(play->InnerTapScale(), 0.8f, 1e-3f);
    // Finger 1 never held the shape, so lifting it must leave the scale at 0.8, even 10 frames
    // later.
    Release(1);
    Frames(10);
    EXPECT_NEAR(play->InnerTapScale(), 0.8f, 1e-3f);
    Release(0);
    // The spring back takes time; a second is allowed for it to settle within 0.001 of full size.
    Frames(30);
    EXPECT_NEAR(play->InnerTapScale(), 1.f, 1e-3f);
}
