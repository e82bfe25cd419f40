/*
 * Drives one checklist row from a polled goal counter to its struck-through state. Setup binds the
 * row to a goal and target, and OnValueChanged turns them into texts, then places the description
 * and fits the height. OnFrame follows language and layout changes every frame but reads the
 * counter only at intervals, and hands over to OnCompleted when the target is met. The flags
 * _isReady, _isCompleting and _isKilled decide which of these steps may still act, so a row
 * strikes once and a folding row is not resized.
 */
#include "hud/goals/UIGoalListRow.h"

#include "data/progression/GoalManager.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"
#include "hud/goals/GoalTargetText.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerAlignmentProcessor.h"
#include "localisation/LocalizerTextProcessor.h"

#include <algorithm>
#include <string>

namespace {

// Mirrors the element's place in its parent about the parent's vertical middle line.
void MirrorHorizontally(engine::ui::RectTransform& element)
{
    const glm::vec2 min = element.anchorMin();
    const glm::vec2 max = element.anchorMax();
    const glm::vec2 position = element.anchoredPosition();
    // The anchors swap roles so that min stays below max: a span of 0 to 0.25 becomes 0.75 to 1.
    // Pivot and position flip with them, so mirroring twice gives back the first layout.
    element.SetAnchors({ 1 - max.x, min.y }, { 1 - min.x, max.y });
    element.SetPivot({ 1 - element.pivot().x, element.pivot().y });
    element.SetAnchoredPosition({ -position.x, position.y });
}

} // namespace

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
    // Comes before OnValueChanged, because PlaceDescription reads edges according to _mirrored and
    // the parts must already stand that way.
    FollowLanguageDirection();
    if (_barImage)
        _barImage->SetFillAmount(0);
    ShowBox(false);
    // Set before OnValueChanged, which clears it again when the goal has no such target.
    _isReady = true;
    OnValueChanged();
    // The first poll therefore comes a full CHECK_INTERVAL after setup, even for a target already
    // reached.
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
        // Without this, a new row's values of 0 and 0 would pass the reached test in OnFrame and
        // the row would strike itself through.
        _isReady = false;
        return;
    }
    const GoalTarget& target = timeline->targets[static_cast<std::size_t>(_rewardIndex)];
    _targetGoalValue = target.targetValue;
    _currentGoalValue = GoalManager::GetGoalValue(_goalType);
    if (_goalTextLocalizer) {
        _goalTextLocalizer->Text().SetKey(GoalTargetText::Key(*timeline, target));
        _goalTextLocalizer->Text().AddReplacement("{X}", std::to_string(_targetGoalValue));
    }
    // std::clamp needs an upper bound no lower than its lower one, so a negative target is raised
    // to 0 for the bound. A target of 1 or less hides the count.
    if (_goalCountText) {
        // A counter past its target reads as the target reached ("10/10", not "13/10").
        const std::int32_t shown = std::clamp(_currentGoalValue, std::int32_t { 0 }, std::max(_targetGoalValue, std::int32_t { 0 }));
        _goalCountText->SetText(std::to_string(shown) + "/" + std::to_string(_targetGoalValue));
        _goalCountText->SetEnabled(_targetGoalValue > 1);
    }
    // Placing comes first, since it sets the width that FitHeight measures the text at.
    PlaceDescription(_targetGoalValue > 1);
    FitHeight();
}

void UIGoalListRow::PlaceDescription(bool countShown)
{
    auto* text = _goalTextLocalizer ? _goalTextLocalizer->gameObject().GetComponent<engine::ui::Text>() : nullptr;
    if (!text)
        return;
    engine::ui::RectTransform& box = text->rectTransform();
    // Edges as authored: in a mirrored row the edge beside the count is the left one, mirrored.
    auto countSide
        = [this](const engine::ui::RectTransform& element) { return _mirrored ? -element.offsetMin().x : element.offsetMax().x; };
    // Kept from the first call only, because later calls may find the box already widened. With an
    // authored edge of -80 and a count ending at -10, the box ends at -80 while the count shows
    // and at -10 when it does not.
    if (!_descriptionRight)
        _descriptionRight = countSide(box);
    float right = *_descriptionRight;
    if (!countShown && _goalCountText)
        right = countSide(_goalCountText->rectTransform());
    if (_mirrored)
        box.SetOffsetMin({ -right, box.offsetMin().y });
    else
        box.SetOffsetMax({ right, box.offsetMax().y });
}

void UIGoalListRow::FollowLanguageDirection()
{
    const bool rightToLeft = Localizer::GetTextDirection() == engine::ui::TextDirection::RightToLeft;
    // Called every frame, so it does work only when the direction has changed; switching back
    // mirrors the parts once more into their first places.
    if (rightToLeft == _mirrored)
        return;
    _mirrored = rightToLeft;
    // The box stays beside the description's first word, and the count and the strike follow.
    for (const auto& child : transform().Children()) {
        if (auto* element = child->GetComponent<engine::ui::RectTransform>())
            MirrorHorizontally(*element);
    }
    if (engine::ui::Text* count = _goalCountText.Get())
        count->SetAlignment(Brackle::Localisation::LocalizerAlignmentProcessor::GetFlippedAlignment(count->alignment()));
    // A horizontal fill has origin 0 or 1, so 1 minus it makes the strike start from the opposite
    // side.
    if (engine::ui::Image* bar = _barImage.Get(); bar && bar->fillMethod() == engine::ui::Image::FillMethod::Horizontal)
        bar->SetFillOrigin(1 - bar->fillOrigin());
}

void UIGoalListRow::ShowBox(bool done)
{
    if (_boxImage)
        _boxImage->SetSprite(engine::Sprite::Load(done ? BOX_DONE_SPRITE : BOX_OPEN_SPRITE));
}

void UIGoalListRow::FitHeight()
{
    // A killed row is left alone because Kill's tween is driving the same preferred height down to
    // 0.
    if (_isKilled || !_layoutElement || !_rectTransform || !_goalTextLocalizer)
        return;
    auto* text = _goalTextLocalizer->gameObject().GetComponent<engine::ui::Text>();
    if (!text)
        return;
    const float width = text->rectTransform().rect().width;
    // Measures again only when the text or the width changed; the starting width of -1 lets the
    // first call through.
    if (text->text() == _fittedText && width == _fittedWidth)
        return;
    _fittedText = text->text();
    _fittedWidth = width;
    // The description's box stretches with the row, so what the row has besides it stays fixed.
    const float besides = _rectTransform->rect().height - text->rectTransform().rect().height;
    // For example, a row 64 high with a 40 high description box has 24 besides; text needing 70
    // gives 94, while text needing 30 gives 54, raised to MIN_HEIGHT.
    _layoutElement->SetPreferredHeight(std::max(MIN_HEIGHT, text->preferredHeight() + besides));
}

void UIGoalListRow::OnFrame()
{
    AbstractBehaviour::OnFrame();
    FollowLanguageDirection();
    // The description arrives once its localiser has started, and the row's width once laid out.
    FitHeight();
    if (!_isReady || _isCompleting)
        return;
    const double now = engine::Time::TimeSinceStart();
    if (now - _previousCheckTime < CHECK_INTERVAL)
        return;
    _previousCheckTime = now;
    if (GoalManager::GetGoalValue(_goalType) != _currentGoalValue)
        OnValueChanged();
    // Tested on every poll, not just after a change, so a target already met at Setup still
    // completes.
    if (_currentGoalValue >= _targetGoalValue)
        OnCompleted();
}

void UIGoalListRow::OnCompleted()
{
    if (_isCompleting)
        return;
    // Nothing here clears this flag again, so the row raises its event at most once. The event
    // waits for the strike's end, which is what holds back the list's next row.
    _isCompleting = true;
    TweenValue(
        0, 1, STRIKE_TIME, Easing::Type::SineOut,
        [this](float fill) {
            if (_barImage)
                _barImage->SetFillAmount(fill);
        },
        [this] {
            ShowBox(true);
            OnCompleteEvent.Raise(*this);
        });
}

void UIGoalListRow::ShowCompleted()
{
    // Keeps OnFrame from starting the strike later. Call this after Setup, which empties the bar
    // and opens the box.
    _isCompleting = true;
    if (_barImage)
        _barImage->SetFillAmount(1);
    ShowBox(true);
}

void UIGoalListRow::Kill()
{
    _isReady = false;
    _isKilled = true;
    // Taken once at the start, so each step scales the original height: 94 becomes 47 at a value
    // of 0.5.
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
    // The last three references may be left unset, as Setup looks them up on the row's own object.
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_goalTextLocalizer", _goalTextLocalizer);
    visitor.Field("_goalCountText", _goalCountText);
    visitor.Field("_barImage", _barImage);
    visitor.Field("_boxImage", _boxImage);
    visitor.Field("_rectTransform", _rectTransform);
    visitor.Field("_canvasGroup", _canvasGroup);
    visitor.Field("_layoutElement", _layoutElement);
}
