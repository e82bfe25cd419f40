#include "hud/goals/UIGoalListRow.h"

#include "data/progression/GoalManager.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerTextProcessor.h"

#include <string>

void UIGoalListRow::Setup(GoalType goalType, int rewardIndex)
{
    if (!_rectTransform)
        _rectTransform = engine::Ref(gameObject().GetComponent<engine::ui::RectTransform>());
    if (!_canvasGroup)
        _canvasGroup = engine::Ref(gameObject().GetComponent<engine::ui::CanvasGroup>());
    if (!_layoutElement)
        _layoutElement = engine::Ref(gameObject().GetComponent<engine::ui::LayoutElement>());
    _goalType = goalType;
    _rewardIndex = rewardIndex;
    if (_barImage)
        _barImage->SetFillAmount(0);
    _isReady = true;
    OnValueChanged();
    _previousCheckTime = engine::Time::TimeSinceStart();
    if (_canvasGroup)
        _canvasGroup->SetAlpha(0);
    TweenValue(0, 1, FADE_IN_TIME, Easing::Type::Linear, [this](float alpha) {
        if (_canvasGroup)
            _canvasGroup->SetAlpha(alpha);
    });
}

void UIGoalListRow::OnValueChanged()
{
    const GoalTimeline* timeline = GoalManager::GetGoalTimeline(_goalType);
    if (!timeline || _rewardIndex < 0 || _rewardIndex >= static_cast<int>(timeline->targets.size())) {
        // A row without a target to count towards waits for nothing.
        engine::Log::Error("[UIGoalListRow] " + EnumName(_goalType) + " has no target " + std::to_string(_rewardIndex));
        _isReady = false;
        return;
    }
    const GoalTarget& target = timeline->targets[static_cast<std::size_t>(_rewardIndex)];
    _targetGoalValue = target.targetValue;
    _currentGoalValue = GoalManager::GetGoalValue(_goalType);
    if (_goalTextLocalizer) {
        const bool ownKey = target.descriptionLocalizationKey && !target.descriptionLocalizationKey->empty();
        _goalTextLocalizer->Text().SetKey(ownKey ? *target.descriptionLocalizationKey : timeline->DefaultLocalizationKey());
        _goalTextLocalizer->Text().AddReplacement("{X}", std::to_string(_targetGoalValue));
    }
    if (_goalCountText) {
        _goalCountText->SetText(std::to_string(_currentGoalValue) + "/" + std::to_string(_targetGoalValue));
        _goalCountText->SetEnabled(_targetGoalValue > 1);
    }
}

void UIGoalListRow::OnFrame()
{
    AbstractBehaviour::OnFrame();
    if (!_isReady || _isCompleting)
        return;
    const double now = engine::Time::TimeSinceStart();
    if (now - _previousCheckTime < CHECK_INTERVAL)
        return;
    _previousCheckTime = now;
    if (GoalManager::GetGoalValue(_goalType) != _currentGoalValue)
        OnValueChanged();
    if (_currentGoalValue >= _targetGoalValue)
        OnCompleted();
}

void UIGoalListRow::OnCompleted()
{
    if (_isCompleting)
        return;
    _isCompleting = true;
    TweenValue(
        0, 1, STRIKE_TIME, Easing::Type::SineOut,
        [this](float fill) {
            if (_barImage)
                _barImage->SetFillAmount(fill);
        },
        [this] { OnCompleteEvent.Raise(*this); });
}

void UIGoalListRow::Kill()
{
    _isReady = false;
    const float height = _layoutElement ? _layoutElement->preferredHeight() : 0;
    TweenValue(
        1, 0, KILL_TIME, Easing::Type::SineOut,
        [this, height](float value) {
            if (_canvasGroup)
                _canvasGroup->SetAlpha(value);
            if (_layoutElement)
                _layoutElement->SetPreferredHeight(height * value);
        },
        [this] { engine::Destroy(gameObject()); });
}

void UIGoalListRow::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_goalTextLocalizer", _goalTextLocalizer);
    visitor.Field("_goalCountText", _goalCountText);
    visitor.Field("_barImage", _barImage);
    visitor.Field("_rectTransform", _rectTransform);
    visitor.Field("_canvasGroup", _canvasGroup);
    visitor.Field("_layoutElement", _layoutElement);
}
