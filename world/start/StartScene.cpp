#include "world/start/StartScene.h"

#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/platform/NetworkDeadline.h"
#include "foundation/scenes/SceneLoader.h"
#include "foundation/scenes/ZofZofLoadingScreen.h"
#include "foundation/settings/SettingsData.h"
#include "world/start/AbstractStartScenePanel.h"
#include "world/start/LaunchServices.h"

void StartScene::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_panels", _panels);
}

void StartScene::OnFirstFrame()
{
    AbstractBehaviour::OnFirstFrame();
    StartRoutine(LaunchRoutine());
}

void StartScene::OnGdprModalCompleted(bool trackingAllowed)
{
    if (_gdprIsComplete)
        return;
    _gdprIsComplete = true;
    if (*LaunchServices::StartServices)
        (*LaunchServices::StartServices)(trackingAllowed);
}

engine::Routine StartScene::LaunchRoutine()
{
    for (const engine::Ref<AbstractStartScenePanel>& panel : _panels)
        if (AbstractStartScenePanel* p = panel.Get())
            p->Hide();
    co_await engine::WaitForScaledSeconds(1.f);

    for (const engine::Ref<AbstractStartScenePanel>& panel : _panels) {
        AbstractStartScenePanel* p = panel.Get();
        if (!p)
            continue;
        _currentPanel = panel;
        p->Play();
        co_await engine::WaitWhile { [panel] { return panel && panel->IsPlaying(); } };
        co_await WaitForSeconds(1.f);
    }

    SettingsData::Data().SetHasSplashScreenBeenViewed(true);

    const bool setupCompleted = PlayerData::Data().HasSetupSceneBeenCompleted();
    const Scenes next = setupCompleted ? Scenes::scene_titleScreen : Scenes::scene_playerIntro;
    SceneLoader::properties->loadingScreenKey
        = std::string(setupCompleted ? ZofZofLoadingScreen::LOADING_SCREEN_KEY : SceneLoader::DEFAULT_LOADING_SCREEN_KEY);

    _gdprIsComplete = false;
    // A callback bound to this scene: dropped if the answer comes after the scene has gone.
    engine::Ref<StartScene> self(this);
    auto answer = [self](bool trackingAllowed) {
        if (StartScene* scene = self.Get())
            scene->OnGdprModalCompleted(trackingAllowed);
    };
    if (*LaunchServices::ShowConsentIfRequired)
        (*LaunchServices::ShowConsentIfRequired)(answer);
    else
        answer(true);

    // The limit runs only while nobody is asked: a player reading the popup is not a fault. It counts
    // as the consent request's own limit does, so that the popup its failure brings comes within it
    // also in a headless run, whose frames outrun the wall clock.
    engine::NetworkDeadline limit(CONSENT_TIMEOUT);
    while (!_gdprIsComplete) {
        const bool asking = *LaunchServices::IsConsentPopupOpen && (*LaunchServices::IsConsentPopupOpen)();
        limit.SetPaused(asking);
        if (limit.IsOver()) {
            engine::Log::Error("[StartScene] No consent answer after 10 s; going on as with tracking refused");
            OnGdprModalCompleted(false);
            break;
        }
        co_await engine::WaitFrame {};
    }

    if (*LaunchServices::GameOpened)
        (*LaunchServices::GameOpened)();
    SceneLoader::LoadScene(next);
}
