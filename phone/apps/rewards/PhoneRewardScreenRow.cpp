/*
 * Shows a goal's current target and progress, and lets the player collect its reward. Setup finds
 * the goal's timeline, and SetValues draws the row from it and from what GoalManager reports. A
 * click starts Collect_cr, which wipes a mask over the row, collects the reward, redraws the row
 * with SetValues and wipes the mask away. The redraw must fall between the two wipes, so that the
 * change of target happens under the mask. _collecting is held from the click to the end of the
 * routine and turns further clicks away.
 */
#include "phone/apps/rewards/PhoneRewardScreenRow.h"

#include "phone/buttons/BasicPhoneButton.h"

#include "data/progression/GoalManager.h"
#include "data/progression/GoalTimeline.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"
#include "hud/goals/GoalTargetText.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerTextProcessor.h"

#include <algorithm>

namespace PhoneUI::Rewards {

namespace {

void SetOverlay(engine::ui::CanvasGroup* overlay, bool on)
{
    if (!overlay)
        return;
    // While on, the overlay blocks raycasts without being interactable, so taps do not reach what
    // lies beneath it.
    overlay->SetAlpha(on ? 1.f : 0.f);
    overlay->SetInteractable(false);
    overlay->SetBlocksRaycasts(on);
}

} // namespace

void PhoneRewardScreenRow::Setup(const PhoneRewardsScreen::GoalInfo& goalInfo)
{
    _goalType = goalInfo.GoalType();
    // An empty path leaves the picture the row already has.
    if (engine::ui::Image* icon = _icon.Get(); icon && !goalInfo.Icon().empty())
        icon->SetSprite(engine::Sprite::Load(goalInfo.Icon()));
    if (BasicPhoneButton* collect = _collectButton.Get(); collect && !_joined) {
        collect->OnClickEvent.Join({ this, &PhoneRewardScreenRow::OnCollectClicked });
        _joined = true;
    }
    SetOverlay(_rewardCollectedCanvasGroup.Get(), false);
    _goalTimeline = GoalManager::GetGoalTimeline(_goalType);
    SetValues();
}

void PhoneRewardScreenRow::SetValues()
{
    // Switched off before the early return, so a redrawn row never keeps an outdated complete
    // panel.
    if (engine::GameObject* complete = _completePanel.Get())
        complete->SetActive(false);
    // With no targets, the clamp below would get an upper bound of -1 under its lower bound of 0,
    // which std::clamp does not allow.
    if (!_goalTimeline || _goalTimeline->targets.empty()) {
        engine::Log::Error("[PhoneRewardScreenRow] " + EnumName(_goalType) + " has no targets", this);
        return;
    }
    const int targetCount = static_cast<int>(_goalTimeline->targets.size());
    const int rewardIndex = GoalManager::GetGoalRewardIndex(_goalType);
    // With three targets, reward index 1 shows the second one. Index 3 is past the end: it clamps
    // to 2, so the last target stays on show, and the complete panel comes on.
    _goalTargetIndex = std::clamp(rewardIndex, 0, targetCount - 1);
    if (rewardIndex >= targetCount)
        if (engine::GameObject* complete = _completePanel.Get())
            complete->SetActive(true);

    const GoalTarget& target = _goalTimeline->targets[static_cast<std::size_t>(_goalTargetIndex)];
    // Progress is capped at the target: a value of 70 towards 50 reads 50/50 with a full bar,
    // while 20 reads 20/50 with a fill of 0.4.
    const int shown = std::min(GoalManager::GetGoalValue(_goalType), target.targetValue);
    if (Localizer* text = _goalTextLocalizer.Get()) {
        text->Text().SetKey(GoalTargetText::Key(*_goalTimeline, target));
        text->Text().AddReplacement("{X}", std::to_string(target.targetValue));
    }
    if (engine::ui::Text* count = _goalCountText.Get())
        count->SetText(std::to_string(shown) + "/" + std::to_string(target.targetValue));
    // A target of 0 gives an empty bar instead of a division by zero.
    if (engine::ui::Image* bar = _progressBar.Get())
        bar->SetFillAmount(
            target.targetValue > 0 ? std::clamp(static_cast<float>(shown) / static_cast<float>(target.targetValue), 0.f, 1.f) : 0.f);
    const bool ready = GoalManager::IsGoalReadyToCollect(_goalType);
    if (engine::GameObject* enabled = _collectPanelEnabled.Get())
        enabled->SetActive(ready);
    if (engine::GameObject* disabled = _collectPanelDisabled.Get())
        disabled->SetActive(!ready);
}

// This and the next three methods read the widgets back, so they tell what the row displays, not
// what GoalManager holds now. A missing widget gives an empty string, 0 or false.
std::string PhoneRewardScreenRow::CountShown() const
{
    const engine::ui::Text* count = _goalCountText.Get();
    return count ? count->text() : std::string();
}

float PhoneRewardScreenRow::Progress() const
{
    const engine::ui::Image* bar = _progressBar.Get();
    return bar ? bar->fillAmount() : 0;
}

bool PhoneRewardScreenRow::CollectReady() const
{
    const engine::GameObject* enabled = _collectPanelEnabled.Get();
    return enabled && enabled->activeSelf();
}

bool PhoneRewardScreenRow::CompleteShown() const
{
    const engine::GameObject* complete = _completePanel.Get();
    return complete && complete->activeSelf();
}

void PhoneRewardScreenRow::OnCollectClicked()
{
    // Readiness is asked anew, because the enabled panel only reflects the last SetValues.
    if (_collecting || !GoalManager::IsGoalReadyToCollect(_goalType))
        return;
    _collecting = true;
    StartRoutine(Collect_cr());
}

engine::Routine PhoneRewardScreenRow::Collect_cr()
{
    engine::ui::CanvasGroup* overlay = _rewardCollectedCanvasGroup.Get();
    SetOverlay(overlay, true);
    engine::Ref<engine::ui::Image> mask = _rewardCollectedMask;
    // The lambda copies the Ref, so a mask destroyed between two steps of a tween is skipped.
    auto fill = [mask](float amount) {
        if (engine::ui::Image* image = mask.Get())
            image->SetFillAmount(amount);
    };
    if (engine::ui::Image* image = mask.Get()) {
        image->SetFillAmount(0);
        image->SetFillOrigin(0);
    }
    co_await TweenValue(0, 1, WIPE_TIME, Easing::Type::SineOut, fill);
    co_await WaitForSeconds(PAUSE_TIME);
    // Nothing is collected before the wipe and the pause are over, so a routine stopped earlier
    // leaves the reward uncollected.
    GoalManager::CollectReward(_goalType);
    co_await WaitForSeconds(REWARD_SHOW_TIME);
    // Reads the reward index after the collection, while the mask still covers the row.
    SetValues();
    // Moving the origin to the other end lets the shrinking mask carry on in the same direction
    // instead of running backwards.
    if (engine::ui::Image* image = mask.Get())
        image->SetFillOrigin(1);
    co_await TweenValue(1, 0, WIPE_TIME, Easing::Type::SineIn, fill);
    // Fetched again from the Ref, since the overlay may have been destroyed during the waits.
    SetOverlay(_rewardCollectedCanvasGroup.Get(), false);
    _collecting = false;
}

void PhoneRewardScreenRow::OnDestroyed()
{
    // Undoes the join made in Setup, so the button holds no handler to a destroyed row.
    if (_joined)
        if (BasicPhoneButton* collect = _collectButton.Get())
            collect->OnClickEvent.Leave({ this, &PhoneRewardScreenRow::OnCollectClicked });
    _joined = false;
    AbstractBehaviour::OnDestroyed();
}

void PhoneRewardScreenRow::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_icon", _icon);
    visitor.Field("_goalTextLocalizer", _goalTextLocalizer);
    visitor.Field("_goalCountText", _goalCountText);
    visitor.Field("_progressBar", _progressBar);
    visitor.Field("_collectButton", _collectButton);
    visitor.Field("_collectPanelEnabled", _collectPanelEnabled);
    visitor.Field("_collectPanelDisabled", _collectPanelDisabled);
    visitor.Field("_completePanel", _completePanel);
    visitor.Field("_rewardCollectedCanvasGroup", _rewardCollectedCanvasGroup);
    visitor.Field("_rewardCollectedMask", _rewardCollectedMask);
}

} // namespace PhoneUI::Rewards
