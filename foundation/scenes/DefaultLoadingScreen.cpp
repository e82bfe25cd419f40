/*
 * Drives the fades of a plain panel and reports each finished phase through CurrentState. The
 * first frame starts the fade in; the scene loader's two callbacks start the wait and the fade
 * out. Each routine sets its state last, because the loader holds its next step until that state
 * is reached.
 */
#include "foundation/scenes/DefaultLoadingScreen.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/Graphic.h"
#include "foundation/tween/Easing.h"

void DefaultLoadingScreen::OnFirstFrame()
{
    LoadingScreen::OnFirstFrame();
    if (auto* background = _background.Get())
        background->SetColor(FadeColor);
    StartRoutine(FadeIn());
}

void DefaultLoadingScreen::OnLoadingComplete()
{
    LoadingScreen::OnLoadingComplete();
    StartRoutine(Wait());
}

void DefaultLoadingScreen::OnActivationComplete()
{
    LoadingScreen::OnActivationComplete();
    StartRoutine(FadeOut());
}

void DefaultLoadingScreen::SetAlpha(float a)
{
    if (auto* group = _canvasGroup.Get())
        group->SetAlpha(a);
}

void DefaultLoadingScreen::Fields(engine::FieldVisitor& visitor)
{
    LoadingScreen::Fields(visitor);
    visitor.Field("_background", _background);
    visitor.Field("_canvasGroup", _canvasGroup);
}

engine::Routine DefaultLoadingScreen::FadeIn()
{
    // The fades go through the virtual SetAlpha, so a subclass such as DebugLoadingScreen can
    // alter their strength.
    co_await Easing::TweenValue(
        0.f, 1.f, IN_TIME, Easing::Type::Linear, [this](float a) { SetAlpha(a); }, nullptr, TimeManager::Layer::UI, false, this);
    // Set only after the fade has ended, so the load starts once the panel is fully faded in.
    CurrentState = State::Loading;
}

engine::Routine DefaultLoadingScreen::Wait()
{
    // Plain engine time: the wait must not stop with the game's time layers.
    co_await engine::WaitForScaledSeconds(WAIT_TIME);
    CurrentState = State::Ready;
}

engine::Routine DefaultLoadingScreen::FadeOut()
{
    co_await Easing::TweenValue(
        1.f, 0.f, OUT_TIME, Easing::Type::Linear, [this](float a) { SetAlpha(a); }, nullptr, TimeManager::Layer::UI, false, this);
    CurrentState = State::Complete;
}
