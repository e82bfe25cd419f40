/*
 * Plays an experience gain as one timed animation. Setup stores the values, shrinks the panels to
 * nothing and starts OpenRoutine, which pops them in, moves the bar once or, across a level, twice
 * with the overlay between, and then destroys the window. SetupWithValues computes the fills for
 * one bar segment and runs again for the second. BarMove drives the fill, numbers and pitch, while
 * OnFrame handles the tone's volume from the flag BarMove sets. A per-run count of live windows,
 * raised on the first frame and lowered on destruction, tells others when the display is over.
 */
#include "hud/modals/UIExperienceModal.h"

#include "data/progression/PlayerProgressData.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunLocal.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"
#include "foundation/math/MathUtils.h"
#include "foundation/messaging/Messenger.h"
#include "hud/modals/UIExperienceModalLevelUpPanel.h"

#include <algorithm>
#include <string>

namespace {

// The number of experience windows alive (the run's own, so that a new run starts from none).
engine::RunLocal<int> _modalCount { 0 };

int& LiveCount() { return *_modalCount; }

void SetText(const engine::Ref<engine::ui::Text>& text, int value)
{
    if (text)
        text->SetText(std::to_string(value));
}

// Keeps the fill within the bar: a progress of 1.3, which a gain across a level produces, draws as
// a full bar.
void SetFill(const engine::Ref<engine::ui::Image>& image, float fill)
{
    if (image)
        image->SetFillAmount(std::clamp(fill, 0.f, 1.f));
}

} // namespace

bool UIExperienceModal::IsModalVisible() { return LiveCount() > 0; }

int UIExperienceModal::ModalCount() { return LiveCount(); }

// Both canvas groups are looked up here and not through Fields: one on the window itself, one on
// the background for its separate fade at the end.
void UIExperienceModal::OnCreated()
{
    AbstractBehaviour::OnCreated();
    _canvasGroup = engine::Ref(gameObject().GetComponent<engine::ui::CanvasGroup>());
    if (_canvasGroup) {
        _canvasGroup->SetBlocksRaycasts(true);
        _canvasGroup->SetInteractable(false);
    }
    if (_background)
        _backgroundCanvasGroup = engine::Ref(_background->gameObject().GetComponent<engine::ui::CanvasGroup>());
    if (_levelUpPanel)
        _levelUpPanel->gameObject().SetActive(false);
}

void UIExperienceModal::OnFirstFrame()
{
    AbstractBehaviour::OnFirstFrame();
    ++LiveCount();
    _counted = true;
}

// Lowers the count only if this window raised it, and clears the mark so it cannot be lowered
// twice.
void UIExperienceModal::OnDestroyed()
{
    AbstractBehaviour::OnDestroyed();
    if (_counted) {
        --LiveCount();
        _counted = false;
    }
}

// The volume is worked out each frame from its last value and the playing flag, so the tone keeps
// fading after BarMove has finished.
void UIExperienceModal::OnFrame()
{
    AbstractBehaviour::OnFrame();
    _barSfxValue = MathUtils::FrameLerp(_barSfxValue, TONE_FADE_TIME, _barSfxIsPlaying);
    if (_barValueSfx)
        _barValueSfx->SetVolume(_barSfxValue);
}

// The three panels start at scale 0 because OpenRoutine grows them one after another. The values
// must be in place first, as the routine reads them from the members.
void UIExperienceModal::Setup(int levelStart, int experienceStart, int experienceGained)
{
    SetupWithValues(levelStart, experienceStart, experienceGained);
    SetScale(_avatarPanel, 0);
    SetScale(_modalPanel, 0);
    SetScale(_experiencePanel, 0);
    if (_background)
        _background->SetRaycastTarget(true);
    SetAnimationRoutine(OpenRoutine());
}

// Progress is a share of the experience needed for the next level. With a target of 100, a start
// of 80 and a gain of 50 give 0.8 now and 1.3 after.
void UIExperienceModal::SetupWithValues(int levelStart, int experienceStart, int experienceGained)
{
    _levelStartValue = levelStart;
    _experienceStartValue = experienceStart;
    _experienceGainedValue = experienceGained;
    _experienceLevelTargetValue = PlayerProgressData::GetExperienceNeededForLevel(levelStart + 1);
    // At least 1, so a target of 0 cannot divide by zero; the text still shows the unadjusted
    // target.
    const float target = static_cast<float>(std::max(_experienceLevelTargetValue, 1));
    _experienceProgress = static_cast<float>(experienceStart) / target;
    _experienceProgressNew = static_cast<float>(experienceStart + experienceGained) / target;
    SetText(_levelText, levelStart);
    SetText(_experienceCurrentText, experienceStart);
    SetText(_experienceTargetText, _experienceLevelTargetValue);
    SetText(_experienceGainedText, experienceGained);
    SetFill(_barCurrent, _experienceProgress);
    // The preview of the new progress is cleared here, and OpenRoutine fills it only for the first
    // segment.
    SetFill(_barTarget, 0);
}

// Stops the previous animation first, so that two routines never move the same panels.
void UIExperienceModal::SetAnimationRoutine(engine::Routine routine)
{
    StopRoutine(_animationRoutine);
    _animationRoutine = StartRoutine(std::move(routine));
}

void UIExperienceModal::SetScale(const engine::Ref<engine::ui::RectTransform>& rect, float scale)
{
    if (rect)
        rect->transform().SetLocalScale(glm::vec3(scale));
}

// Growing leaves the curve to the tween. Otherwise the tween runs evenly from 0 to 1 and the curve
// is applied between from and to, so 0 gives the start size and 1 the end size.
engine::RoutineHandle UIExperienceModal::ScaleTo(
    const engine::Ref<engine::ui::RectTransform>& rect, float from, float to, float time, Easing::Type ease)
{
    if (from < to)
        return TweenValue(from, to, time, ease, [rect](float value) { SetScale(rect, value); });
    // Shrinking eases the scale along the curve from the start to the end.
    return TweenValue(
        0, 1, time, Easing::Type::Linear, [rect, from, to, ease](float value) { SetScale(rect, Easing::Ease(ease, from, to, value)); });
}

engine::Routine UIExperienceModal::BarMove(
    float startPercent, float endPercent, int startExperience, int endExperience, int startGain, int endGain, float time)
{
    ++_barMoves;
    _lastBarTime = time;
    _barSfxIsPlaying = true;
    if (_barValueSfx) {
        // Restarts the tone from its beginning, so the second segment does not continue the first
        // one's sound.
        _barValueSfx->Stop();
        _barValueSfx->Play();
    }
    co_await TweenValue(0, 1, time, Easing::Type::Linear, [=, this](float v) {
        const float percent = std::clamp(startPercent + (endPercent - startPercent) * v, 0.f, 1.f);
        if (_barValueSfx)
            _barValueSfx->SetPitch(0.7f + 1.2f * percent);
        SetFill(_barCurrent, Easing::Ease(Easing::Type::SineOut, startPercent, endPercent, v));
        if (_experienceCurrentText)
            _experienceCurrentText->SetText(std::to_string(static_cast<int>(startExperience + (endExperience - startExperience) * v)));
        if (_experienceGainedText)
            _experienceGainedText->SetText(std::to_string(static_cast<int>(startGain + (endGain - startGain) * v)));
    });
    // Only the flag drops; the source is not stopped here, which leaves OnFrame to fade it.
    _barSfxIsPlaying = false;
}

// Tweens started without co_await overlap with what follows, and the waits between them set the
// rhythm: the second panel starts 0.2 s after the first and the bar panel 0.75 s later.
engine::Routine UIExperienceModal::OpenRoutine()
{
    auto showClip = [this] {
        if (_showSfx)
            _showSfx->PlayOneShot();
    };
    if (_canvasGroup) {
        _canvasGroup->SetBlocksRaycasts(true);
        _canvasGroup->SetAlpha(0);
    }
    TweenValue(0, 1, 0.1f, Easing::Type::Linear, [this](float value) {
        if (_canvasGroup)
            _canvasGroup->SetAlpha(value);
    });
    showClip();
    ScaleTo(_avatarPanel, 0, 1, 1.1f, Easing::Type::ElasticOut);
    co_await WaitForSeconds(0.2f);
    showClip();
    ScaleTo(_modalPanel, 0, 1, 1.1f, Easing::Type::ElasticOut);
    co_await WaitForSeconds(0.75f);
    SetFill(_barTarget, _experienceProgressNew);
    ScaleTo(_experiencePanel, 0, 1, 1.1f, Easing::Type::ElasticOut);
    co_await WaitForSeconds(1);

    // Copied to locals because SetupWithValues overwrites these members before the second segment.
    const int levelStart = _levelStartValue;
    const int start = _experienceStartValue;
    const int gain = _experienceGainedValue;
    const int target = _experienceLevelTargetValue;
    // At the top level there is no next level to reach: the bar only moves.
    const bool atLevelCap = levelStart >= PlayerProgressData::LEVEL_MAX;
    // Reaching the target exactly counts as a level: 80 + 20 of 100 takes the other branch with
    // nothing remaining, while 80 + 15 makes a single move to 0.95.
    if (start + gain < target || atLevelCap) {
        co_await StartRoutine(BarMove(_experienceProgress, _experienceProgressNew, start, start + gain, gain, 0, BAR_TIME));
    } else {
        // Splits BAR_TIME by the gain spent on each side of the level. For 80 + 50 of 100, 30
        // remain: the first move takes 20/50 of 1.2 s, or 0.48 s, and the second 0.72 s. The first
        // never drops below 0.4 s, so a level one step away still shows a visible move.
        const int remaining = start + gain - target;
        // No gain at all (an experience already at its target) leaves no share to divide.
        const float share = gain > 0 ? static_cast<float>(remaining) / static_cast<float>(gain) : 0.f;
        const float firstTime
            = gain > 0 ? std::max(static_cast<float>(gain - remaining) / static_cast<float>(gain) * BAR_TIME, BAR_TIME_MIN) : BAR_TIME_MIN;
        co_await StartRoutine(BarMove(_experienceProgress, 1, start, target, gain, remaining, firstTime));
        if (_levelUpPanel) {
            _levelUpPanel->Play(levelStart, levelStart + 1);
            // The reference is tested on every frame too, so an overlay that disappears ends the
            // wait instead of blocking the close.
            while (_levelUpPanel && !_levelUpPanel->IsComplete())
                co_await engine::WaitFrame {};
        }
        // The record grants one level per gain: the next level's bar shows the rest and stops full.
        SetupWithValues(levelStart + 1, 0, remaining);
        const float newTarget = static_cast<float>(std::max(_experienceLevelTargetValue, 1));
        co_await StartRoutine(BarMove(0, static_cast<float>(remaining) / newTarget, 0, remaining, remaining, 0, share * BAR_TIME));
    }

    // Raised on both paths after the last bar move, while the window is still open.
    Messenger::UI_UpdateLevel.Raise();
    co_await WaitForSeconds(1);
    co_await ScaleTo(_experiencePanel, 1, 0, 0.3f, Easing::Type::BackIn);
    if (_background)
        _background->SetRaycastTarget(true);
    if (_canvasGroup) {
        _canvasGroup->SetBlocksRaycasts(true);
        _canvasGroup->SetInteractable(false);
    }
    TweenValue(1, 0, 0.2f, Easing::Type::Linear, [this](float value) {
        if (_backgroundCanvasGroup)
            _backgroundCanvasGroup->SetAlpha(value);
    });
    ScaleTo(_modalPanel, 1, 0, 0.3f, Easing::Type::BackIn);
    // The window and avatar panels shrink over the same 0.3 s, so waiting for the avatar covers
    // both.
    co_await ScaleTo(_avatarPanel, 1, 0, 0.3f, Easing::Type::BackIn);
    co_await WaitForSeconds(0.2f);
    if (_background)
        _background->SetRaycastTarget(false);
    // Comes last because the routine runs on this object; its destruction is what lowers the live
    // count.
    engine::Destroy(gameObject());
}

void UIExperienceModal::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_modalPanel", _modalPanel);
    visitor.Field("_avatarPanel", _avatarPanel);
    visitor.Field("_experiencePanel", _experiencePanel);
    visitor.Field("_background", _background);
    visitor.Field("_barCurrent", _barCurrent);
    visitor.Field("_barTarget", _barTarget);
    visitor.Field("_levelText", _levelText);
    visitor.Field("_experienceCurrentText", _experienceCurrentText);
    visitor.Field("_experienceTargetText", _experienceTargetText);
    visitor.Field("_experienceGainedText", _experienceGainedText);
    visitor.Field("_barValueSfx", _barValueSfx);
    visitor.Field("_showSfx", _showSfx);
    visitor.Field("_levelUpPanel", _levelUpPanel);
}
