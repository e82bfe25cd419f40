/*
 * Runs the main scene: registers the controller, starts play and feeds sessions, play time and
 * reminders to the installed PlayRecord. Play starts through the public StartGame or through the
 * title-scene check scheduled on the first frame, and IsStarted turns a later call into a no-op.
 * The session flag belongs to the run and not to this object, so a reloaded scene does not count
 * again.
 */
#include "foundation/core/MainScene.h"

#include "engine/core/RunLocal.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Skybox.h"
#include "foundation/audio/ZofZofMusicController.h"
#include "foundation/core/AbstractSkyboxMatcher.h"
#include "foundation/core/AbstractTitleScene.h"
#include "foundation/core/PlayRecord.h"
#include "foundation/messaging/Messenger.h"
#include "foundation/scenes/SceneLoader.h"

namespace {

// The save's reminders, refreshed whenever the application may be left.
void UpdateReminders()
{
    if (PlayRecord* record = PlayRecord::Installed())
        record->UpdateReminders();
}

engine::Ref<MainScene>& Registered()
{
    static engine::RunLocal<engine::Ref<MainScene>> instance;
    return *instance;
}

} // namespace

MainScene* MainScene::Instance() { return Registered().Get(); }

bool MainScene::HasCurrentSessionBeenRecorded() { return *_hasCurrentSessionBeenRecorded; }

void MainScene::ForgetRecordedSession() { *_hasCurrentSessionBeenRecorded = false; }

void MainScene::OnCreated()
{
    AbstractBehaviour::OnCreated();
    // A controller that is already registered keeps its place; this one still runs its own
    // callbacks.
    if (!Registered())
        Registered() = engine::Ref(this);
    SceneLoader::properties->loadingScreenKey = std::string(SceneLoader::DEFAULT_LOADING_SCREEN_KEY);
    IsStarted = false;
    _skyboxMatcher = engine::Ref(gameObject().GetComponent<AbstractSkyboxMatcher>());
    // The matcher is optional: without one on this object, no sky changes are received here.
    if (AbstractSkyboxMatcher* matcher = _skyboxMatcher.Get())
        matcher->OnSkyboxChangedEvent.Join(engine::Handler<engine::Skybox&>(this, &MainScene::OnSkyboxChanged));
    UpdateReminders();
}

void MainScene::OnFirstFrame()
{
    AbstractBehaviour::OnFirstFrame();
    TimeDelayedCallback(START_WITHOUT_TITLE_DELAY_SECONDS, [this] { StartGameInstantlyIfNoTitleScreen(); });
}

void MainScene::StartGameInstantlyIfNoTitleScreen()
{
    if (!engine::FindObjectOfType<AbstractTitleScene>(true))
        StartGame();
}

void MainScene::StartGame()
{
    if (IsStarted)
        return;
    // Set before the events are raised, so a listener that calls StartGame again returns at once.
    IsStarted = true;
    if (OnStartGameEvent.HasListeners()) {
        OnStartGameEvent.Raise();
        OnStartGameEvent.Clear();
    }
    ZofZofMusicController::Instance().StartBGM(0.f);
    if (Messenger::GameStart.HasListeners())
        Messenger::GameStart.Raise();
}

void MainScene::OnSkyboxChanged(engine::Skybox& skybox) { engine::RenderSettings::SetSkybox(skybox.material()); }

void MainScene::OnFrame()
{
    AbstractBehaviour::OnFrame();
    PlayRecord* data = PlayRecord::Installed();
    if (!data)
        return;
    // With no saved sessions the count goes up on the first frame that has a record. Otherwise
    // more than 60 real seconds must have passed: with 3 saved sessions, nothing happens at 59
    // seconds, and at 61 the session is counted. The flag then blocks further counts.
    if (!*_hasCurrentSessionBeenRecorded && (data->SessionCount() <= 0 || engine::Time::RealTimeSinceStart() > SESSION_DELAY_SECONDS)) {
        *_hasCurrentSessionBeenRecorded = true;
        data->IncrementSessionCount();
    }
    // Unscaled time keeps slow motion or a halted game clock from changing the recorded play time.
    data->IncrementTotalPlayTime(engine::Time::UnscaledDeltaTime());
}

void MainScene::OnAppFocus(bool focusStatus)
{
    AbstractBehaviour::OnAppFocus(focusStatus);
    UpdateReminders();
}

void MainScene::OnAppPause(bool pauseStatus)
{
    AbstractBehaviour::OnAppPause(pauseStatus);
    UpdateReminders();
}

void MainScene::OnAppQuit()
{
    AbstractBehaviour::OnAppQuit();
    UpdateReminders();
}

void MainScene::OnDestroyed()
{
    AbstractBehaviour::OnDestroyed();
    // Another controller may hold the registration, and its entry must survive the end of this
    // one.
    if (Registered().Get() == this)
        Registered().Reset();
}
