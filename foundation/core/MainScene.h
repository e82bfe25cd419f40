#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RunLocal.h"
#include "engine/render/Forward.h"
#include "foundation/time/AbstractBehaviour.h"

class AbstractSkyboxMatcher;

// The controller of the main scene: starts play once, counts at most one play session per run of the
// application, adds real time to the total play time every frame and refreshes the reminders.
class MainScene : public AbstractBehaviour {
public:
    static constexpr float SESSION_DELAY_SECONDS = 60.f;
    static constexpr float START_WITHOUT_TITLE_DELAY_SECONDS = 1.f;

    // The registered controller, or null.
    static MainScene* Instance();

    bool IsStarted = false;
    // Raised once when play starts, then cleared.
    engine::Event<> OnStartGameEvent;

    // Starts play: raises OnStartGameEvent, starts the music and raises Messenger::GameStart. Only the
    // first call does anything.
    void StartGame();

    // Whether this run of the application has counted its play session.
    static bool HasCurrentSessionBeenRecorded();
    // Forgets the counted session, as at the start of a new run of the application (tests).
    static void ForgetRecordedSession();

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnAppFocus(bool focusStatus) override;
    void OnAppPause(bool pauseStatus) override;
    void OnAppQuit() override;
    void OnDestroyed() override;

private:
    void StartGameInstantlyIfNoTitleScreen();
    // Makes the skybox's material the sky of the whole rendered scene.
    void OnSkyboxChanged(engine::Skybox& skybox);

    // The run's: it survives a reload of the main scene.
    static inline engine::RunLocal<bool> _hasCurrentSessionBeenRecorded { false };

    engine::Ref<AbstractSkyboxMatcher> _skyboxMatcher;
};
