#pragma once

#include "engine/core/Ref.h"
#include "foundation/scenes/Scenes.h"
#include "foundation/time/AbstractBehaviour.h"
#include "world/start/AbstractStartScenePanel.h"

#include <vector>

// The first scene of every launch: plays the splash panels one after the other, marks the splash as
// seen, asks for consent where it applies, starts the services with the answer, reports
// "game_opened" and loads the intro (on a first run) or the title.
class StartScene : public AbstractBehaviour {
public:
    // How long the consent answer is waited for while no popup asks the player (the consent service
    // does not answer), on the clocks of a wait on the network; then the launch goes on as with
    // tracking refused.
    static constexpr float CONSENT_TIMEOUT = 10.f;

    void Fields(engine::FieldVisitor& visitor) override;

    // The consent callback: starts analytics (only when tracking is allowed), ads and news.
    void OnGdprModalCompleted(bool trackingAllowed);

    AbstractStartScenePanel* CurrentPanel() const { return _currentPanel.Get(); }
    bool IsGdprComplete() const { return _gdprIsComplete; }

protected:
    void OnFirstFrame() override;

private:
    engine::Routine LaunchRoutine();

    std::vector<engine::Ref<AbstractStartScenePanel>> _panels;
    engine::Ref<AbstractStartScenePanel> _currentPanel;
    bool _gdprIsComplete = false;
};
