#pragma once

#include "foundation/scenes/LoadingScreen.h"

#include "engine/ui/Forward.h"

#include <glm/vec4.hpp>

#include <string>
#include <string_view>

// The logo loading screen: fades in while it silences the game's master channel, fills a progress bar
// and stays until the bar has visibly filled, then fades out and gives the master channel back the
// level the audio manager keeps (so a player's mute or an advert's mute survives the load).
class ZofZofLoadingScreen : public LoadingScreen {
public:
    static constexpr std::string_view LOADING_SCREEN_KEY = "SCENE_LOADER_DEFAULT_LOADING_SCREEN_WITH_LOGO";
    static constexpr std::string_view LOADING_SCREEN_PATH = "UI/LoadingScreen_ZofZof";
    static constexpr float IN_TIME = 0.3f;
    static constexpr float WAIT_TIME = 0.5f;
    static constexpr float OUT_TIME = 0.3f;
    static constexpr glm::vec4 FadeColor { 0.f, 0.f, 0.f, 1.f };
    // The master level while the screen fully covers the view.
    static constexpr float FADED_MASTER_VOLUME = -88.f;
    static constexpr float BAR_FOLLOW_SPEED = 3.f;
    static constexpr float BAR_FULL = 0.99999f;

    void UpdateProgress(float progress) override;
    void OnLoadingComplete() override;
    void OnActivationComplete() override;
    // The screen's opacity, and the master level from the audio manager's level (a = 0) down to -88 dB
    // (a = 1).
    virtual void SetFade(float a);

    float BarProgress() const { return _barProgress; }
    float TargetProgress() const { return _targetProgress; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

    engine::Ref<engine::ui::Graphic> _background;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    // The resource path of the game's audio mixer.
    std::string _audioMixer = "Audio/GameMixer";
    engine::Ref<engine::ui::RectTransform> _bar;
    float _targetProgress = 0.f;
    float _barProgress = 0.f;

private:
    float UnfadedMasterVolume() const;
    engine::Routine FadeIn();
    engine::Routine WaitForFullBar();
    engine::Routine FadeOut();
};
