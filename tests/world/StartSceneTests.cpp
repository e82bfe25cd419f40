#include "data/save/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/render/Texture2D.h"
#include "engine/render/VideoPlayer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/core/CanvasGroup.h"
#include "foundation/scenes/SceneLoader.h"
#include "foundation/scenes/SceneTable.h"
#include "foundation/settings/SettingsData.h"
#include "tests/support/RuntimeTest.h"
#include "world/RegisterWorldTypes.h"
#include "world/start/LaunchServices.h"
#include "world/start/StartScene.h"
#include "world/start/StartScenePanelAlpha.h"
#include "world/start/StartScenePanelVideo.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// A card and a clip, as the start scene holds them.
constexpr const char* SCENE = R"({"objects": [
  {"name": "Card", "id": 10, "components": [
     {"type": "CanvasGroup", "id": 11, "fields": {"_alpha": 1}}, {"type": "StartScenePanelAlpha", "id": 12}]},
  {"name": "Clip", "id": 20, "components": [
     {"type": "CanvasGroup", "id": 21, "fields": {"_alpha": 1}},
     {"type": "VideoPlayer", "id": 22, "fields": {"_clip": "Splash/clip"}},
     {"type": "StartScenePanelVideo", "id": 23, "fields": {"_videoPlayer": {"ref": 22}}}]},
  {"name": "StartScene", "id": 30, "components": [
     {"type": "StartScene", "id": 31, "fields": {"_panels": [{"ref": 12}, {"ref": 23}]}}]}]})";

// What the launch asked of the services, in order.
struct Services {
    std::vector<std::string> calls;
    LaunchServices::ConsentCallback pending;
    bool popupOpen = false;
};

class StartSceneTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        RegisterWorldTypes();
        SceneTable::Install();
        engine::VideoPlayer::SetLockstep(true);
        input = &engine::input::ScriptedInputBackend::Install();
        const auto assets = dataFolder() / "assets";
        std::filesystem::create_directories(assets / "Scenes");
        std::filesystem::create_directories(assets / "Splash");
        std::filesystem::copy_file(std::filesystem::path(ZOFZOF_ASSETS_DIR) / "Splash" / "clip_splash_logo.apng",
            assets / "Splash" / "clip.apng", std::filesystem::copy_options::overwrite_existing);
        std::ofstream(assets / "Scenes" / "scene_launch.scene.json", std::ios::binary) << SCENE;
        run().UseAssets(assets);

        *LaunchServices::ShowConsentIfRequired = [this](LaunchServices::ConsentCallback done) {
            services.calls.push_back("ask");
            if (answer)
                done(*answer);
            else
                services.pending = std::move(done);
        };
        *LaunchServices::IsConsentPopupOpen = [this] { return services.popupOpen; };
        *LaunchServices::StartServices = [this](bool allowed) { services.calls.push_back(allowed ? "start allowed" : "start refused"); };
        *LaunchServices::GameOpened = [this] { services.calls.push_back("game_opened"); };
        loads = engine::Handler<Scenes>([this](Scenes scene) {
            services.calls.push_back("load " + EnumName(scene));
            loadingKey = SceneLoader::properties->loadingScreenKey;
        });
        SceneLoader::OnWillLoadSceneEvent.Join(loads);
    }

    void TearDown() override
    {
        SceneLoader::OnWillLoadSceneEvent.Leave(loads);
        RuntimeTest::TearDown();
    }

    void Launch(bool splashSeen, bool setupCompleted)
    {
        SettingsData::Data().SetHasSplashScreenBeenViewed(splashSeen);
        if (setupCompleted)
            PlayerData::Data().SetSetupSceneCompleted();
        ASSERT_NE(engine::SceneManager::Instance().LoadSceneFile("Scenes/scene_launch"), nullptr);
        card = engine::GameObject::Find("Card")->GetComponent<StartScenePanelAlpha>();
        clip = engine::GameObject::Find("Clip")->GetComponent<StartScenePanelVideo>();
        scene = engine::GameObject::Find("StartScene")->GetComponent<StartScene>();
    }

    void Tap()
    {
        input->PointerDown(0, { 10, 10 });
        Frame();
        input->PointerUp(0, { 10, 10 });
        Frame();
    }

    // Frames until `done` holds (checked before each frame, at most `limit` frames); the frames it took,
    // -1 when it never held.
    int FramesUntil(const std::function<bool()>& done, int limit)
    {
        for (int frame = 0; frame <= limit; ++frame) {
            if (done())
                return frame;
            Frame();
        }
        return -1;
    }

    // Frames until the launch has asked for the next scene (at most `seconds`); the frames it took.
    int FramesUntilLoad(float seconds)
    {
        for (int frame = 0; frame < static_cast<int>(seconds * 30); ++frame) {
            if (!loadingKey.empty())
                return frame;
            Frame();
        }
        return -1;
    }

    engine::input::ScriptedInputBackend* input = nullptr;
    Services services;
    std::optional<bool> answer = true;
    std::string loadingKey;
    engine::Handler<Scenes> loads;
    StartScenePanelAlpha* card = nullptr;
    StartScenePanelVideo* clip = nullptr;
    StartScene* scene = nullptr;
};

} // namespace

// The first launch plays everything to its end whatever the player taps, then marks the splash seen,
// chooses the intro behind the plain loading screen, and only then asks for consent.
TEST_F(StartSceneTest, OnTheFirstLaunchNothingSkipsAndTheIntroComesNext)
{
    Launch(false, false);
    EXPECT_NEAR(FramesUntil([this] { return card->IsPlaying(); }, 40), 31, 1) << "after a pause of 1 s";
    for (int i = 0; i < 50; ++i)
        Tap(); // 100 frames: 3.3 s of taps
    EXPECT_TRUE(card->IsPlaying()) << "a card lasts 3.6 s unskipped";
    EXPECT_FALSE(SettingsData::Data().HasSplashScreenBeenViewed());
    EXPECT_TRUE(services.calls.empty());
    EXPECT_NEAR(FramesUntil([this] { return !card->IsPlaying(); }, 20), 8, 2) << "3.6 s from its start";
    EXPECT_EQ(card->CanvasGroup()->alpha(), 0.f);

    EXPECT_NEAR(FramesUntil([this] { return clip->IsPlaying(); }, 40), 30, 1) << "after a pause of 1 s";
    Tap();
    Tap();
    Frames(10);
    Tap();
    EXPECT_TRUE(clip->IsPlaying()) << "the clip is two seconds long";
    EXPECT_EQ(clip->CanvasGroup()->alpha(), 1.f);

    ASSERT_GE(FramesUntilLoad(4), 0);
    EXPECT_TRUE(SettingsData::Data().HasSplashScreenBeenViewed());
    EXPECT_TRUE(prefs().GetString("zofzof_settings").value_or("").find("\"_hasSplashScreenBeenViewed\":true") != std::string::npos)
        << "the flag is saved";
    EXPECT_EQ(services.calls, (std::vector<std::string> { "ask", "start allowed", "game_opened", "load scene_playerIntro" }));
    EXPECT_EQ(loadingKey, "SCENE_LOADER_DEFAULT_LOADING_SCREEN");
}

// Later launches: a tap from 0.3 s into a panel ends it at once (not before), the next panel starts a
// second later, and a player who finished the intro goes to the title behind the logo loading screen.
TEST_F(StartSceneTest, LaterLaunchesSkipByATapAfterTheMinimumTime)
{
    Launch(true, true);
    ASSERT_GE(FramesUntil([this] { return card->IsPlaying(); }, 40), 0);
    Frames(4); // 0.17 s in
    Tap();
    EXPECT_TRUE(card->IsPlaying()) << "too early to skip";
    Frames(3);
    Tap(); // 0.33 s in
    EXPECT_FALSE(card->IsPlaying()) << "ended in the tap's frames";
    EXPECT_NEAR(FramesUntil([this] { return clip->IsPlaying(); }, 40), 30, 1) << "a second after the card";
    Frames(12);
    Tap();
    EXPECT_FALSE(clip->IsPlaying());
    EXPECT_EQ(clip->CanvasGroup()->alpha(), 0.f);

    EXPECT_NEAR(FramesUntilLoad(2), 30, 2) << "the pause after the last panel is not skipped";
    EXPECT_EQ(services.calls, (std::vector<std::string> { "ask", "start allowed", "game_opened", "load scene_titleScreen" }));
    EXPECT_EQ(loadingKey, "SCENE_LOADER_DEFAULT_LOADING_SCREEN_WITH_LOGO");
}

// Seen the splash but quit during the intro: the panels skip, and the intro comes again.
TEST_F(StartSceneTest, ASplashSeenBeforeTheIntroWasFinishedLeadsToTheIntroAgain)
{
    Launch(true, false);
    Frames(40);
    Tap();
    Frame();
    EXPECT_FALSE(card->IsPlaying());
    ASSERT_GE(FramesUntilLoad(6), 0);
    EXPECT_EQ(services.calls.back(), "load scene_playerIntro");
    EXPECT_EQ(loadingKey, "SCENE_LOADER_DEFAULT_LOADING_SCREEN");
}

// The answer decides only what the services are started with: "game_opened" is asked for either way,
// right after the answer (the analytics wrapper drops it while tracking is refused).
TEST_F(StartSceneTest, ARefusalStartsTheServicesWithFalseAndStillReportsTheOpening)
{
    answer.reset();
    Launch(true, true);
    for (int i = 0; i < 400 && services.calls.empty(); ++i)
        Frame();
    ASSERT_EQ(services.calls, std::vector<std::string> { "ask" });
    services.popupOpen = true;
    Frames(30 * 20);
    EXPECT_EQ(services.calls.size(), 1u) << "a popup on the screen is waited for as long as the player reads";
    services.pending(false);
    services.popupOpen = false;
    EXPECT_EQ(services.calls, (std::vector<std::string> { "ask", "start refused" }));
    Frame();
    EXPECT_EQ(services.calls, (std::vector<std::string> { "ask", "start refused", "game_opened", "load scene_titleScreen" }))
        << "at most a frame after the answer";
}

// A consent service that never answers (and shows no popup) holds the launch at most 10 s, then the
// launch goes on as with tracking refused, with an error; a late answer changes nothing.
TEST_F(StartSceneTest, AConsentServiceThatNeverAnswersIsGivenUpAfterTenSeconds)
{
    answer.reset();
    engine::LogCapture log;
    Launch(true, true);
    for (int i = 0; i < 400 && services.calls.empty(); ++i)
        Frame();
    ASSERT_EQ(services.calls, std::vector<std::string> { "ask" });
    Frames(30 * 10 - 5);
    EXPECT_EQ(services.calls.size(), 1u);
    Frames(10);
    EXPECT_EQ(services.calls, (std::vector<std::string> { "ask", "start refused", "game_opened", "load scene_titleScreen" }));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[StartScene] No consent answer after 10 s"));
    services.pending(true);
    EXPECT_EQ(services.calls.size(), 4u);
}

// A clip that does not decode takes the error path: logged, no picture, and the launch goes on.
TEST_F(StartSceneTest, AClipThatFailsToDecodeIsPassedOverWithoutAPicture)
{
    std::ofstream(dataFolder() / "assets" / "Splash" / "clip.apng", std::ios::binary | std::ios::trunc) << "\x89PNG\r\n\x1a\nnot a clip";
    engine::LogCapture log;
    Launch(true, true);
    Frames(40);
    Tap(); // past the card
    Frames(40);
    EXPECT_FALSE(clip->IsPlaying());
    EXPECT_TRUE(clip->videoPlayerErrorFlag);
    EXPECT_EQ(clip->CanvasGroup()->alpha(), 0.f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[Startup] VideoPlayer error: "));
    EXPECT_GE(FramesUntilLoad(2), 0);
}

// The clip itself: prepared, its frames reach the texture as they come due, and it ends on its own.
TEST_F(StartSceneTest, TheLogoClipPlaysThroughItsFramesAndEnds)
{
    engine::GameObject& object = engine::GameObject::Create("Player");
    engine::VideoPlayer& player = object.AddComponent<engine::VideoPlayer>();
    player.SetClip("Splash/clip");
    player.Prepare();
    Frames(2);
    ASSERT_TRUE(player.isPrepared());
    ASSERT_NE(player.texture(), nullptr);
    EXPECT_EQ(player.texture()->width(), 192);
    EXPECT_EQ(player.texture()->height(), 108);
    player.Play();
    Frames(15);
    const std::vector<engine::Color32> early = player.texture()->GetPixels32();
    Frames(15);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_NE(player.texture()->GetPixels32(), early) << "the letters have dropped in";
    int ended = -1;
    for (int frame = 0; frame < 60 && ended < 0; ++frame) {
        Frame();
        if (!player.isPlaying())
            ended = frame;
    }
    EXPECT_NEAR(ended, 30, 2) << "two seconds of clip";
}
