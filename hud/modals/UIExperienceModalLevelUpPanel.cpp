/*
 * Plays the level-up overlay as one coroutine that Play starts: it fades and scales the panels in,
 * adds a row per reward, waits for a tap, hides the rows, shrinks the panels and switches its own
 * object off. Callers follow the run through two flags, one for the tap wait and one for
 * completion. The turning backgrounds are driven separately, frame by frame. Each run ends by
 * restoring the hidden starting values, so the same object can be played again.
 */
#include "hud/modals/UIExperienceModalLevelUpPanel.h"

#include "data/progression/PlayerProgressData.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "foundation/messaging/Messenger.h"
#include "hud/modals/TapWait.h"

#include <string>

void UIExperienceModalLevelUpPanel::OnCreated()
{
    AbstractBehaviour::OnCreated();
    SetInitialValues();
}

// Used at both ends of the overlay's life: on creation, and after each run, just before the object
// is switched off.
void UIExperienceModalLevelUpPanel::SetInitialValues()
{
    if (_background)
        _background->SetAlpha(0);
    SetPanelScale(_levelPanel, 0);
    SetPanelScale(_headerPanel, 0);
}

void UIExperienceModalLevelUpPanel::SetPanelScale(const engine::Ref<engine::ui::CanvasGroup>& panel, float scale)
{
    if (panel)
        panel->transform().SetLocalScale(glm::vec3(scale));
}

void UIExperienceModalLevelUpPanel::OnFrame()
{
    AbstractBehaviour::OnFrame();
    // Unscaled: the rays keep turning while game time is slowed or paused.
    _rotation -= RAYS_DEGREES_PER_SECOND * engine::Time::UnscaledDeltaTime();
    // All backgrounds share one accumulated angle and so stay aligned. At 15 degrees per second a
    // full turn takes 24 seconds.
    for (const auto& background : _rotatingBackgrounds)
        if (background)
            background->transform().SetLocalEulerAngles({ 0, 0, _rotation });
}

void UIExperienceModalLevelUpPanel::Play(int levelStart, int levelEnd)
{
    _levelStart = levelStart;
    _levelEnd = levelEnd;
    // Cleared before the routine starts, so a caller polling IsComplete can't mistake the previous
    // run's end for this one's.
    _isComplete = false;
    // The previous run left the object inactive, so it is switched on again before the routine
    // starts.
    gameObject().SetActive(true);
    StartRoutine(PlayRoutine());
}

engine::Routine UIExperienceModalLevelUpPanel::PlayRoutine()
{
    if (_sfxDing)
        _sfxDing->Play();
    if (_levelText)
        _levelText->SetText(std::to_string(_levelEnd));
    // Shared by the opening fade from 0 to 1 and the closing fade from 1 to 0.
    auto fade = [this](float value) {
        if (_background)
            _background->SetAlpha(value);
    };
    // None of these tweens is awaited, so they run side by side while the routine goes on.
    TweenValue(0, 1, 0.1f, Easing::Type::Linear, fade);
    TweenValue(1.3f, 1, 1.1f, Easing::Type::ElasticOut, [this](float value) { SetPanelScale(_levelPanel, value); });
    // The header comes in as the level panel does, from nothing.
    TweenValue(0, 1, 1.1f, Easing::Type::ElasticOut, [this](float value) { SetPanelScale(_headerPanel, value); });
    // Shorter than the 1.1 s springs: the first row can appear while the panels still have about
    // 0.7 s of settling left.
    co_await WaitForSeconds(0.4f);

    _rows.clear();
    for (const ItemReceipt& receipt : PlayerProgressData::GetItemReceiptsForLevel(_levelEnd)) {
        // Without a rewards panel there are no rows, but the currency update, the tap and the exit
        // still follow.
        if (!_rewardsPanel)
            break;
        UIItemRow* row = UIItemRow::CreateRow(receipt, _rewardsPanel->transform());
        // A receipt without a row is skipped before the wait, so it leaves no gap: three receipts
        // with one skipped take 0.6 s, not 0.9 s.
        if (!row)
            continue;
        _rows.emplace_back(row);
        co_await WaitForSeconds(ROW_INTERVAL);
    }
    // Raised once, after the last row is in, and also when the level gave no rows.
    Messenger::UI_UpdateCurrency.Raise(false);

    _waitingForTap = true;
    co_await TapWait {};
    _waitingForTap = false;
    for (const auto& row : _rows) {
        // Rows are held by Ref and may be gone by now. A missing row still takes its 0.3 s turn.
        if (row)
            row->Hide();
        co_await WaitForSeconds(ROW_INTERVAL);
    }

    TweenValue(1, 0, 0.1f, Easing::Type::Linear, fade);
    TweenValue(0, 1, 0.3f, Easing::Type::Linear, [this](float value) {
        // The tween itself runs linearly from 0 to 1 and is remapped here from scale 1 to 0.
        // BackIn first pulls the other way, so the panels swell slightly before they shrink.
        const float scale = Easing::Ease(Easing::Type::BackIn, 1, 0, value);
        SetPanelScale(_levelPanel, scale);
        SetPanelScale(_headerPanel, scale);
    });
    // Matches the length of the shrink tween above; change the two together, or the reset below
    // cuts the shrink short.
    co_await WaitForSeconds(0.3f);
    _isComplete = true;
    // Leaves one frame in which the flag is already true while the object is still active.
    co_await engine::WaitFrame {};
    SetInitialValues();
    gameObject().SetActive(false);
}

void UIExperienceModalLevelUpPanel::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_rotatingBackgrounds", _rotatingBackgrounds);
    visitor.Field("_levelPanel", _levelPanel);
    visitor.Field("_headerPanel", _headerPanel);
    visitor.Field("_background", _background);
    visitor.Field("_levelText", _levelText);
    visitor.Field("_rewardsPanel", _rewardsPanel);
    visitor.Field("_sfxDing", _sfxDing);
}
