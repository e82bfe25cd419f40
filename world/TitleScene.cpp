/*
 * Runs the title screen from its creation to the unloading of its own scene. Creation loads the
 * main scene alongside it, and the intro routine waits for that scene's HUD, starts the timeline
 * and sets the state to Ready. A click on the play button counts only in Ready: it moves the state
 * to Exiting, starts the game in the main scene and runs the exit animation. When that ends, input
 * passes to the game and the title's scene is unloaded.
 */
#include "world/TitleScene.h"

#include "engine/anim/AnimationAssets.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/ZofZofMusicController.h"
#include "foundation/core/MainScene.h"
#include "foundation/extensions/Layers.h"
#include "foundation/extensions/SceneObjectExtensions.h"
#include "foundation/input/PlayerInput.h"
#include "foundation/scenes/SceneLoader.h"
#include "foundation/scenes/SceneUtility.h"
#include "foundation/time/TimeManager.h"
#include "foundation/utils/IListExtensions.h"
#include "hud/overlay/UIManager.h"
#include "pet/camera/CameraExtensions.h"

#include <glm/glm.hpp>

namespace {

constexpr const char* MAIN_SCENE = "scene_main";

engine::Ref<TitleScene>& Registered()
{
    static engine::RunLocal<engine::Ref<TitleScene>> instance;
    return *instance;
}

} // namespace

TitleScene* TitleScene::Instance() { return Registered().Get(); }

void TitleScene::Fields(engine::FieldVisitor& visitor)
{
    AbstractTitleScene::Fields(visitor);
    visitor.Field("_timeline", _timeline);
    visitor.Field("_introPlayable", _introPlayable);
    visitor.Field("_playButton", _playButton);
    visitor.Field("_topContainer", _topContainer);
    visitor.Field("_bottomContainer", _bottomContainer);
    visitor.Field("_background", _background);
    visitor.Field("_camera", _camera);
    visitor.Field("_cameraRegionLogo", _cameraRegionLogo);
    visitor.Field("_facesContainer", _facesContainer);
}

void TitleScene::OnCreated()
{
    AbstractTitleScene::OnCreated();
    // The first title scene keeps the registration; a later one leaves it alone, and OnDestroyed
    // clears it only for its holder.
    if (!Registered())
        Registered() = engine::Ref(this);
    SceneLoader::properties->loadingScreenKey = std::string(SceneLoader::DEFAULT_LOADING_SCREEN_KEY);
    SceneObjectExtensions::SetLayerRecursively(gameObject(), Layers::TitleScreen);

    engine::SceneManager& scenes = engine::SceneManager::Instance();
    // The main scene may already be loaded, and loading it additively again would add a second
    // copy.
    if (!scenes.GetSceneByName(MAIN_SCENE)) {
        if (engine::Scene* main = scenes.LoadScene(SceneUtility::GetIndex(Scenes::scene_main), engine::LoadSceneMode::Additive))
            // What is made from now on belongs to the main scene, which stays when the title goes.
            scenes.SetActiveScene(*main);
        else
            engine::Log::Error("[TitleScene] The main scene could not be loaded");
    }
    ZofZofMusicController::Instance().Preload();
    if (TitleSceneTitleShape* play = _playButton.Get())
        play->OnClickEvent.Join(engine::Handler<>(this, &TitleScene::OnPlayClicked));

    // Leaves one random face visible. The container's own renderer is skipped, because
    // deactivating its object would hide the chosen face too. With three faces found, all three
    // are switched off and one is switched on again.
    if (engine::GameObject* faces = _facesContainer.Get()) {
        std::vector<engine::SpriteRenderer*> shown;
        for (engine::SpriteRenderer* face : faces->GetComponentsInChildren<engine::SpriteRenderer>(false))
            if (&face->gameObject() != faces)
                shown.push_back(face);
        for (engine::SpriteRenderer* face : shown)
            face->gameObject().SetActive(false);
        if (engine::SpriteRenderer* chosen = IListExtensions::PickRandom(shown))
            chosen->gameObject().SetActive(true);
    }
}

void TitleScene::OnFirstFrame()
{
    AbstractTitleScene::OnFirstFrame();
    StartRoutine(IntroRoutine());
}

engine::Routine TitleScene::IntroRoutine()
{
    // Measured in real time, so the limit on the wait does not depend on the game's time scale.
    const double asked = engine::Time::RealTimeSinceStart();
    while (!UIManager::Instance()) {
        if (engine::Time::RealTimeSinceStart() - asked >= HUD_TIMEOUT) {
            engine::Log::Error("[TitleScene] The main scene's HUD did not come up within 5 s; the title goes on without it");
            break;
        }
        co_await engine::WaitFrame {};
    }
    PlayerInput::SetState(PlayerInput::State::Inactive, "Title Screen: BEGAN");
    if (engine::Camera* camera = _camera.Get(); camera && _cameraRegionLogo)
        CameraExtensions::RegionSet(*camera, *_cameraRegionLogo);
    co_await TimeManager::WaitForSeconds(*this, 0.5f, TimeManager::Layer::Default);
    if (engine::PlayableDirector* director = _timeline.Get()) {
        if (const engine::TimelineAsset* intro = engine::AnimationAssets::Timeline(_introPlayable))
            director->Play(intro);
        else
            engine::Log::Warning("[TitleScene] No intro timeline \"" + _introPlayable + "\"");
    }
    // Play is not awaited, so the button already works while the intro runs. A missing director or
    // timeline does not hold the title back either.
    _state = State::Ready;
}

void TitleScene::OnPlayClicked()
{
    if (_state != State::Ready)
        return;
    AudioManager::PlaySFX("title_button_click");
    if (TitleSceneTitleShape* play = _playButton.Get())
        play->OnClickEvent.Leave(engine::Handler<>(this, &TitleScene::OnPlayClicked));
    AnimateOut();
}

void TitleScene::AnimateOut()
{
    // Checked here as well as in OnPlayClicked, so a repeated call cannot start a second exit or
    // start the game twice.
    if (_state != State::Ready)
        return;
    _state = State::Exiting;
    // Has to come before the exit routine is started, or it would stop that one too.
    StopAllRoutines();
    StartRoutine(ExitRoutine());
    if (MainScene* main = MainScene::Instance())
        main->StartGame();
    else
        engine::Log::Error("[TitleScene] There is no main scene to start");
}

// Eases x and y from the current local position to the target and sets z to 0, whatever z the
// target had. The object is held through a Ref and tested after each wait, since it may be
// destroyed between frames.
engine::Routine TitleScene::Move(engine::GameObject& target, glm::vec3 to, float seconds)
{
    engine::Ref<engine::GameObject> moved(&target);
    const glm::vec2 from(target.transform().localPosition());
    float t = 0;
    while (t < seconds) {
        if (!moved)
            co_return;
        const glm::vec2 at = Easing::Vector2Ease(Easing::Type::BackIn, from, glm::vec2(to), t / seconds);
        moved->transform().SetLocalPosition({ at.x, at.y, 0.f });
        co_await engine::WaitFrame {};
        t += engine::Time::UnscaledDeltaTime();
    }
    // The loop ends without drawing t = seconds: after a step at 0.49 of 0.5 s the next t is past
    // the end. This write puts the object exactly on the target.
    if (moved)
        moved->transform().SetLocalPosition({ to.x, to.y, 0.f });
}

engine::Routine TitleScene::FadeBackground()
{
    engine::SpriteRenderer* background = _background.Get();
    if (!background)
        co_return;
    const glm::vec4 from = background->color();
    const glm::vec4 to(from.r, from.g, from.b, 0.f);
    // Slightly shorter than the 0.5 s move in ExitRoutine, which does not await the fade before it
    // unloads the scene, so the two durations should be changed together.
    constexpr float FADE = 0.48f;
    for (float t = 0; t < FADE; t += engine::Time::UnscaledDeltaTime()) {
        if (!_background)
            co_return;
        // Only alpha changes, as both colours share their RGB. At t = 0.24 of 0.48 s the alpha is
        // half its starting value.
        _background->SetColor(glm::mix(from, to, t / FADE));
        co_await engine::WaitFrame {};
    }
    if (_background)
        _background->SetColor(to);
}

engine::Routine TitleScene::ExitRoutine()
{
    co_await engine::WaitFrame {};
    AudioManager::PlaySFX("title_yay");

    // The backdrop fades while the halves move apart.
    StartRoutine(FadeBackground());

    constexpr float MOVE = 0.5f;
    engine::RoutineHandle top;
    // Started but not yet awaited, so both halves move at once. From y = 0 the top ends at 9 and
    // the bottom at -9. The handle is awaited after the bottom's move, which also covers a missing
    // bottom container.
    if (engine::GameObject* container = _topContainer.Get())
        top = StartRoutine(Move(*container, container->transform().localPosition() + glm::vec3(0, 9, 0), MOVE));
    if (engine::GameObject* container = _bottomContainer.Get())
        co_await StartRoutine(Move(*container, container->transform().localPosition() + glm::vec3(0, -9, 0), MOVE));
    if (top)
        co_await top;
    co_await engine::WaitFrame {};

    // Input is handed over before the unload, because the unload takes this component with it.
    PlayerInput::SetState(PlayerInput::State::Game, "Title Screen: continuing to Game");
    // If the title sits in the main scene itself, nothing is unloaded, since that would remove the
    // running game.
    if (engine::Scene* own = gameObject().scene(); own && own->name() != MAIN_SCENE)
        engine::SceneManager::Instance().UnloadSceneAsync(*own);
}

void TitleScene::OnDestroyed()
{
    AbstractTitleScene::OnDestroyed();
    if (Registered().Get() == this)
        Registered().Reset();
}
