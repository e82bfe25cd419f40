/*
 * Fades the picture and the master volume together and shows the load as a moving bar. The loader
 * sets a target through UpdateProgress, and OnFrame moves the bar towards it. Ready is reported
 * only when the bar itself has caught up, so activation waits for what the player sees and not
 * just for the load.
 */
#include "foundation/scenes/ZofZofLoadingScreen.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/Graphic.h"
#include "engine/ui/core/RectTransform.h"
#include "foundation/audio/ZofZofAudioManager.h"
#include "foundation/tween/Easing.h"
#include "foundation/ui/RectTransformExtension.h"

#include <algorithm>

void ZofZofLoadingScreen::OnFirstFrame()
{
    LoadingScreen::OnFirstFrame();
    if (auto* background = _background.Get())
        background->SetColor(FadeColor);
    StartRoutine(FadeIn());
}

void ZofZofLoadingScreen::UpdateProgress(float progress)
{
    LoadingScreen::UpdateProgress(progress);
    _targetProgress = progress;
}

void ZofZofLoadingScreen::OnFrame()
{
    LoadingScreen::OnFrame();
    // The clamp to 1 makes a long frame land on the target instead of overshooting it.
    float step = std::clamp(engine::Time::UnscaledDeltaTime() * BAR_FOLLOW_SPEED, 0.f, 1.f);
    // Closes a share of the remaining gap: from 0.5 towards 1 with a step of 0.2, the bar moves to
    // 0.6.
    _barProgress += (_targetProgress - _barProgress) * step;
    if (auto* bar = _bar.Get()) {
        float width = 0.f;
        if (auto* frame = bar->parentRectTransform())
            width = RektTransform::RectTransformExtension::GetWidth(*frame);
        // The offset is a share of the parent's width: 400 wide at 0.25 gives x = 100. Without a
        // parent it stays at 0.
        bar->SetAnchoredPosition({ width * _barProgress, 0.f });
    }
}

void ZofZofLoadingScreen::OnLoadingComplete()
{
    LoadingScreen::OnLoadingComplete();
    StartRoutine(WaitForFullBar());
}

void ZofZofLoadingScreen::OnActivationComplete()
{
    LoadingScreen::OnActivationComplete();
    StartRoutine(FadeOut());
}

float ZofZofLoadingScreen::UnfadedMasterVolume() const
{
    return ZofZofAudioManager::MasterVolumeLevel().value_or(ZofZofAudioManager::VALUE_FULL);
}

void ZofZofLoadingScreen::SetFade(float a)
{
    if (auto* group = _canvasGroup.Get())
        group->SetAlpha(a);
    if (auto* mixer = engine::audio::AudioMixer::Load(_audioMixer)) {
        // Read on each call, so a level changed during the fade is followed.
        float level = UnfadedMasterVolume();
        // Blends linearly: a = 0 gives the player's level, a = 1 the faded one, and 0.5 the
        // midpoint.
        mixer->SetFloat(ZofZofAudioManager::VOLUME_MASTER_NAME, level + (FADED_MASTER_VOLUME - level) * a);
    }
}

void ZofZofLoadingScreen::Fields(engine::FieldVisitor& visitor)
{
    LoadingScreen::Fields(visitor);
    visitor.Field("_background", _background);
    visitor.Field("_canvasGroup", _canvasGroup);
    visitor.Field("_audioMixer", _audioMixer);
    visitor.Field("_bar", _bar);
}

engine::Routine ZofZofLoadingScreen::FadeIn()
{
    co_await Easing::TweenValue(
        0.f, 1.f, IN_TIME, Easing::Type::Linear, [this](float a) { SetFade(a); }, nullptr, TimeManager::Layer::UI, false, this);
    CurrentState = State::Loading;
}

engine::Routine ZofZofLoadingScreen::WaitForFullBar()
{
    // Plain engine time: the wait must not stop with the game's time layers.
    co_await engine::WaitForScaledSeconds(WAIT_TIME);
    // The bar approaches its target gradually, so it is compared with a threshold. The loader has
    // already reported progress 1 by now, so OnFrame can bring it there.
    co_await engine::WaitUntil { [this] { return _barProgress >= BAR_FULL; } };
    co_await engine::WaitFrame {};
    CurrentState = State::Ready;
}

engine::Routine ZofZofLoadingScreen::FadeOut()
{
    co_await Easing::TweenValue(
        1.f, 0.f, OUT_TIME, Easing::Type::Linear, [this](float a) { SetFade(a); }, nullptr, TimeManager::Layer::UI, false, this);
    // The fade ends on the audio manager's own level, not on 0 dB, so a mute stays a mute.
    if (!ZofZofAudioManager::RestoreMasterVolume())
        SetFade(0.f);
    CurrentState = State::Complete;
}
