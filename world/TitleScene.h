#pragma once

#include "engine/anim/PlayableDirector.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/AbstractTitleScene.h"
#include "pet/camera/CameraRegion.h"
#include "world/title/TitleSceneTitleShape.h"

#include <string>

// The title screen's controller: loads the main scene beneath itself, frames its logo, plays the intro
// timeline and waits for a press on the Play shape, which starts the game in the main scene, sends the
// title away and unloads its own scene. The first one created registers itself as Instance until
// destroyed.
class TitleScene : public AbstractTitleScene {
public:
    enum class State : int { Init = 0, Ready = 1, Exiting = 1000 };

    // How long the title waits for the main scene's HUD before it goes on without it.
    static constexpr float HUD_TIMEOUT = 5.f;

    static TitleScene* Instance();

    void Fields(engine::FieldVisitor& visitor) override;

    State CurrentState() const { return _state; }

    // The Play shape's press: ignored unless Ready.
    void OnPlayClicked();
    // Starts the exit; does nothing unless Ready.
    void AnimateOut();

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    engine::Routine IntroRoutine();
    engine::Routine ExitRoutine();
    engine::Routine FadeBackground();
    engine::Routine Move(engine::GameObject& target, glm::vec3 to, float seconds);

    engine::Ref<engine::PlayableDirector> _timeline;
    std::string _introPlayable;
    engine::Ref<TitleSceneTitleShape> _playButton;
    engine::Ref<engine::GameObject> _topContainer;
    engine::Ref<engine::GameObject> _bottomContainer;
    engine::Ref<engine::SpriteRenderer> _background;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<CameraRegion> _cameraRegionLogo;
    engine::Ref<engine::GameObject> _facesContainer;
    State _state = State::Init;
};

constexpr auto EnumEntries(TitleScene::State)
{
    using enum TitleScene::State;
    return std::to_array<EnumEntry<TitleScene::State>>({ { Init, "Init" }, { Ready, "Ready" }, { Exiting, "Exiting" } });
}
