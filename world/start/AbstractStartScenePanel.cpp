/*
 * Wraps a subclass's Routine_Play with a playing flag and a start time, and passes input on to
 * OnSkip while that flag is set.
 */
#include "world/start/AbstractStartScenePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/core/CanvasGroup.h"
#include "foundation/settings/SettingsData.h"

void AbstractStartScenePanel::OnCreated()
{
    AbstractBehaviour::OnCreated();
    _canvasGroup = engine::Ref(gameObject().GetComponent<engine::ui::CanvasGroup>());
}

bool AbstractStartScenePanel::AnyInputDown()
{
    using engine::input::Input;
    if (Input::AnyKeyDown())
        return true;
    for (const engine::input::Touch& touch : Input::Touches())
        if (touch.phase == engine::input::TouchPhase::Began)
            return true;
    return false;
}

void AbstractStartScenePanel::Play()
{
    if (_isPlaying)
        return;
    _isPlaying = true;
    _playTime = engine::Time::RealTimeSinceStart();
    StartRoutine(PlayAndEnd());
}

engine::Routine AbstractStartScenePanel::PlayAndEnd()
{
    co_await Routine_Play();
    // Whoever polls IsPlaying moves on only now, so Routine_Play must reach its end after a skip
    // too.
    _isPlaying = false;
}

void AbstractStartScenePanel::Hide() { SetAlpha(0.f); }

void AbstractStartScenePanel::SetAlpha(float alpha)
{
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get())
        group->SetAlpha(alpha);
}

void AbstractStartScenePanel::OnFrame()
{
    AbstractBehaviour::OnFrame();
    // Nothing records that a skip has happened, so OnSkip can be called again on later frames
    // while the panel still plays; overrides must tolerate that.
    if (_isPlaying && engine::Time::RealTimeSinceStart() - _playTime >= MIN_TIME && SettingsData::Data().HasSplashScreenBeenViewed()
        && AnyInputDown())
        OnSkip();
}
