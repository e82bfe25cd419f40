/*
 * Routine_Play only flips the fade direction and waits, while OnFrame moves the alpha towards it.
 */
#include "world/start/StartScenePanelAlpha.h"

#include "engine/core/Time.h"
#include "foundation/math/MathUtils.h"

void StartScenePanelAlpha::OnFrame()
{
    AbstractStartScenePanel::OnFrame();
    _showingValue = MathUtils::FrameLerp(_showingValue, FADE_TIME, _isShowing);
    SetAlpha(_showingValue);
}

engine::Routine StartScenePanelAlpha::WaitOrSkip(float seconds)
{
    const double start = engine::Time::RealTimeSinceStart();
    // _skip is not cleared, so once it is set the current wait ends and those after it return at
    // once.
    while (!_skip && engine::Time::RealTimeSinceStart() - start < seconds)
        co_await engine::WaitFrame {};
}

engine::Routine StartScenePanelAlpha::Routine_Play()
{
    SetAlpha(0.f);
    _showingValue = 0;
    _isShowing = true;
    co_await WaitOrSkip(FADE_TIME);
    co_await WaitOrSkip(HOLD_TIME);
    _isShowing = false;
    co_await WaitOrSkip(FADE_TIME);
    // After a skip the fade has had no time to run, so this hides the card at once.
    SetAlpha(0.f);
    _showingValue = 0;
}

void StartScenePanelAlpha::OnSkip() { _skip = true; }
